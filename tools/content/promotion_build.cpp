/*
 * Copies the two promotion lists and draws the SVG pictures into one uncompressed zip archive.
 * Every picture is drawn on each run, but the archive is made again only if it is missing or the
 * recorded names and hashes of the sources differ. The first exception ends the work and becomes
 * the only error returned.
 */
#include "content/promotion_build.h"

#include <fmt/format.h>
#include <utime.h>

#include <algorithm>

#include "content/system.h"
#include "engine/assets/svg_document.h"

namespace tolv::content {
namespace {

namespace fs = std::filesystem;

// The size of every promotion picture.
constexpr int kWidth = 800;
constexpr int kHeight = 450;
constexpr utimbuf kPackedTime{946684800, 946684800};

}  // namespace

std::vector<std::string> BuildPromotion(const fs::path& source, const fs::path& output) {
  try {
    for (const char* list : {"game_lists.xml", "promotion_data.xml"}) WriteFile(output / list, ReadFile(source / list));
    std::vector<fs::path> pictures;
    for (const fs::directory_entry& file : fs::directory_iterator(source)) {
      if (file.path().extension() == ".svg") pictures.push_back(file.path());
    }
    // Directory order is not specified, and both the stamp and the order inside the archive follow
    // this list.
    std::ranges::sort(pictures);
    const fs::path stage = output / "pictures";
    std::string names;
    std::string stamp;
    for (const fs::path& picture : pictures) {
      const std::string svg = ReadFile(picture);
      const fs::path png = stage / picture.stem().replace_extension(".png");
      stamp += fmt::format("{} {}\n", picture.filename().string(), std::hash<std::string>{}(svg));
      names += png.filename().string() + '\n';
      const engine::SvgDocument document(picture.string(), svg);
      WriteFile(png, document.Rasterize(0, {}, document.ViewBox(), kWidth, kHeight).ToPng());
      // Set even when the PNG was left unchanged, so the archive gets the same time for each
      // picture.
      utime(png.c_str(), &kPackedTime);
    }
    const fs::path archive = output / "fullpromotionimages";
    const fs::path stampFile = stage / "contents";
    if (fs::exists(archive) && fs::exists(stampFile) && ReadFile(stampFile) == stamp) return {};
    const fs::path list = stage / "names";
    WriteFile(list, names);
    const fs::path temporary = TemporaryBeside(archive);
    // TZ matters because zip stores local time: west of Greenwich the fixed time would fall on 31
    // December 1999. With -0 the pictures are only stored, since PNG is compressed already.
    if (!Run({"env", "-C", stage.string(), "TZ=UTC", "zip", "-q", "-X", "-0", temporary.string(), "-@"}, list)) {
      throw std::runtime_error(fmt::format("{}: zip failed", archive.string()));
    }
    fs::rename(temporary, archive);
    // Recorded only once the archive is in place, so a failed zip is tried again next time.
    WriteFile(stampFile, stamp);
  } catch (const std::exception& failure) {
    return {fmt::format("promotion: {}", failure.what())};
  }
  return {};
}

}  // namespace tolv::content
