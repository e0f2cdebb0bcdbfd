/*
 * Converts between PNG bytes and pixels by way of SDL surfaces, which are freed when their holders
 * leave scope. A failed step yields nullopt, an empty string or false.
 */
#include "engine/assets/bitmap.h"

#include <SDL_image.h>

#include <memory>

#include "engine/core/files.h"

namespace tolv::engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

constexpr int kBytesPerPixel = 4;

}  // namespace

std::optional<Bitmap> Bitmap::FromPng(std::string_view bytes) {
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!stream) return std::nullopt;
  const Surface decoded(IMG_LoadPNG_RW(stream), SDL_FreeSurface);
  SDL_RWclose(stream);
  if (!decoded) return std::nullopt;
  const Surface surface(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
  if (!surface) return std::nullopt;

  Bitmap bitmap{surface->w, surface->h, std::vector<std::uint32_t>(static_cast<std::size_t>(surface->w) * surface->h)};
  // SDL may pad a surface's rows up to `pitch`. Copying with a target pitch of width * 4 packs
  // them, as At() needs for its index.
  SDL_ConvertPixels(bitmap.width, bitmap.height, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch,
                    SDL_PIXELFORMAT_ARGB8888, bitmap.pixels.data(), bitmap.width * kBytesPerPixel);
  return bitmap;
}

std::string Bitmap::ToPng() const {
  // Borrows the pixels without copying them, so the surface mustn't outlive this bitmap.
  const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pixels.data()), width, height, 32,
                                                           width * kBytesPerPixel, SDL_PIXELFORMAT_ARGB8888),
                        SDL_FreeSurface);
  if (!surface) return {};

  std::string bytes;
  SDL_RWops stream{};
  stream.hidden.unknown.data1 = &bytes;
  stream.write = [](SDL_RWops* self, const void* data, std::size_t size, std::size_t count) {
    static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    // SDL expects the number of items, not of bytes.
    return count;
  };
  // The stream lives on the stack and has no close callback, so SDL_image must not close it.
  if (IMG_SavePNG_RW(surface.get(), &stream, /*freedst=*/0) != 0) return {};
  return bytes;
}

bool Bitmap::SavePng(const std::filesystem::path& file) const {
  const std::string bytes = ToPng();
  return !bytes.empty() && ReplaceFile(file, bytes);
}

}  // namespace tolv::engine
