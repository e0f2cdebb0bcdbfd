/*
 * Turns one SVG into a set of desktop icons, as bitmaps and as the vector source itself. The text
 * is read once and serves both the parsed document and the scalable copy. An exception ends the
 * work with one message naming the SVG.
 */
#include "content/icons.h"

#include <fmt/format.h>

#include "content/system.h"
#include "engine/assets/svg_document.h"

namespace tolv::content {

std::vector<std::string> DrawIcons(const std::filesystem::path& source, const std::filesystem::path& output,
                                   const std::string& name) {
  const std::filesystem::path file = source / "kit/ui/window_icon.svg";
  std::vector<std::string> errors;
  try {
    const std::string text = ReadFile(file);
    const engine::SvgDocument svg(file.string(), text);
    for (const int size : kIconSizes) {
      const std::filesystem::path png = output / fmt::format("hicolor/{0}x{0}/apps/{1}.png", size, name);
      std::filesystem::create_directories(png.parent_path());
      // A failed save is noted and the remaining sizes are still drawn, as is the scalable copy
      // afterwards.
      if (!svg.Rasterize(0, {}, svg.ViewBox(), size, size).SavePng(png)) {
        errors.push_back(fmt::format("cannot write {}", png.string()));
      }
    }
    const std::filesystem::path scalable = output / fmt::format("hicolor/scalable/apps/{}.svg", name);
    std::filesystem::create_directories(scalable.parent_path());
    WriteFile(scalable, text);
  } catch (const std::exception& failure) {
    errors.push_back(fmt::format("{}: {}", file.string(), failure.what()));
  }
  return errors;
}

}  // namespace tolv::content
