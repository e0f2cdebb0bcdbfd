#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolv::engine {

// Pixels in memory, top row first, each 0xAARRGGBB with alpha not multiplied in.
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }

  static std::optional<Bitmap> FromPng(std::string_view bytes);
  std::string ToPng() const;
  [[nodiscard]] bool SavePng(const std::filesystem::path& file) const;
};

}  // namespace tolv::engine
