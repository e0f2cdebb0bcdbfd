#include "content/contact_sheets.h"

#include <cairo.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <map>
#include <span>

#include "content/system.h"
#include "engine/assets/painter.h"
#include "engine/assets/svg_document.h"

namespace tolv::content {
namespace {

namespace fs = std::filesystem;

constexpr int kColumns = 7;
constexpr int kRows = 5;
constexpr int kCellWidth = 280;
constexpr int kCellHeight = 250;
constexpr int kMargin = 8;
constexpr int kCaptionLine = 17;
// Pictures are timed as large as they fit on a screen, which is what a close-up asks of them.
constexpr float kScreenWidth = 1920;
constexpr float kScreenHeight = 1080;
constexpr float kPictureWidth = kCellWidth - 2 * kMargin;
constexpr float kPictureHeight = kCellHeight - 2 * kMargin - 2 * kCaptionLine;

struct Cell {
  fs::path name;
  engine::Bitmap thumbnail;
  std::string size;
  double milliseconds = 0;
};

// The processor time of this thread, which other work on the machine does not inflate.
double ThreadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

void Fill(Cell& cell, const fs::path& file) {
  const engine::SvgDocument svg(file.string(), ReadFile(file));
  const engine::SvgDocument::Box& box = svg.ViewBox();
  const auto draw = [&](float scale) {
    return svg.Rasterize(0, {}, box, std::ceil(box.width * scale), std::ceil(box.height * scale));
  };
  cell.thumbnail = draw(std::min(kPictureWidth / box.width, kPictureHeight / box.height));
  cell.size = fmt::format("{} x {}", box.width, box.height);
  const auto time = [&] {
    const double start = ThreadMilliseconds();
    draw(std::min(kScreenWidth / box.width, kScreenHeight / box.height));
    return ThreadMilliseconds() - start;
  };
  // The first run may also pay for fresh memory.
  cell.milliseconds = std::min(time(), time());
}

engine::Bitmap DrawSheet(std::span<const Cell> cells) {
  const int count = static_cast<int>(cells.size());
  engine::Painter painter(kColumns * kCellWidth, (count + kColumns - 1) / kColumns * kCellHeight);
  cairo_t* context = painter.Context();
  cairo_set_source_rgb(context, 0.36, 0.39, 0.44);
  cairo_paint(context);
  cairo_select_font_face(context, "Manrope", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(context, 14);
  cairo_set_source_rgb(context, 1, 1, 1);

  for (int i = 0; i < count; ++i) {
    const Cell& cell = cells[i];
    cairo_identity_matrix(context);
    cairo_translate(context, i % kColumns * kCellWidth + kMargin, i / kColumns * kCellHeight + kMargin);
    cairo_move_to(context, 0, kPictureHeight + kCaptionLine);
    cairo_show_text(context, cell.name.stem().c_str());
    cairo_move_to(context, 0, kPictureHeight + 2 * kCaptionLine);
    cairo_show_text(context, fmt::format("{}, {:.1f} ms", cell.size, cell.milliseconds).c_str());
    cairo_translate(context, 0, kPictureHeight - cell.thumbnail.height);
    painter.Paint(cell.thumbnail);
  }
  return painter.Finish();
}

}  // namespace

std::vector<std::string> DrawContactSheets(const fs::path& content, const std::string& folder, const fs::path& output) {
  std::vector<Cell> cells;
  std::error_code ignored;
  for (const fs::directory_entry& file : fs::recursive_directory_iterator(content / folder, ignored)) {
    if (file.path().extension() == ".svg") cells.push_back({file.path().lexically_relative(content)});
  }
  if (cells.empty()) return {fmt::format("there are no pictures in {}", (content / folder).string())};
  std::ranges::sort(cells, {}, &Cell::name);
  std::vector<std::string> errors =
      ForEachInParallel(cells.size(), [&](std::size_t index) { Fill(cells[index], content / cells[index].name); });
  if (!errors.empty()) return errors;

  std::map<std::string, std::vector<Cell>> byFolder;
  for (const Cell& cell : cells) byFolder[cell.name.parent_path().generic_string()].push_back(cell);
  std::vector<std::pair<std::string, std::span<const Cell>>> sheets;
  constexpr std::size_t kCellsPerSheet = kColumns * kRows;
  for (const auto& [path, members] : byFolder) {
    std::string series = path;
    std::ranges::replace(series, '/', '-');
    for (std::size_t first = 0; first < members.size(); first += kCellsPerSheet) {
      sheets.emplace_back(fmt::format("{}-{}.png", series, first / kCellsPerSheet + 1),
                          std::span(members).subspan(first, std::min(kCellsPerSheet, members.size() - first)));
    }
  }
  errors = ForEachInParallel(sheets.size(), [&](std::size_t index) {
    WriteFile(output / sheets[index].first, DrawSheet(sheets[index].second).ToPng());
  });
  if (!errors.empty()) return errors;

  std::ranges::sort(cells, std::greater(), &Cell::milliseconds);
  std::string times;
  for (const Cell& cell : cells) times += fmt::format("{:7.1f} ms  {}\n", cell.milliseconds, cell.name.string());
  WriteFile(output / "times.txt", times);
  fmt::print("{} pictures on {} sheets in {}\n", cells.size(), sheets.size(), output.string());
  return {};
}

}  // namespace tolv::content
