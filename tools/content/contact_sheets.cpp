/*
 * Draws every SVG picture below a folder on contact sheets, times each at full screen and writes
 * the times to a text file. DrawContactSheets leads the run: it lists the pictures, lets Fill make
 * thumbnails and times in parallel, groups the cells by folder and draws the sheets, again in
 * parallel. After these come the sheets that show items, props and the cast in use, listed first
 * as functions and drawn later. Each stage has to finish without errors before the next begins.
 */
#include "content/contact_sheets.h"

#include <cairo.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>

#include "content/cast_sheets.h"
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
// Pictures are timed as large as they fit on a screen, which is what a close-up asks of them.
constexpr float kScreenWidth = 1920;
constexpr float kScreenHeight = 1080;
constexpr int kTimedRuns = 5;
// What a picture may take at full screen, so that a room is ready in a few frames.
constexpr double kBudgetMilliseconds = 80;
// What a cell leaves for the picture once its margins and two caption lines, the name and the size
// with the time, are taken off.
constexpr float kPictureWidth = kCellWidth - 2 * kMargin;
constexpr float kPictureHeight = kCellHeight - 2 * kMargin - 2 * kCaptionLine;

// The name is the path relative to the content folder, which serves for sorting, for grouping by
// folder and for the caption.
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

// The part of `box` in which `drawn`, a rasterisation of all of it, is not transparent, with a small margin.
std::optional<engine::SvgDocument::Box> DrawnPart(const engine::Bitmap& drawn, const engine::SvgDocument::Box& box) {
  // The edges start the wrong way round, so that the first visible pixel sets all four. If there
  // is none, right stays at -1 and the result is empty.
  int left = drawn.width, top = drawn.height, right = -1, bottom = -1;
  for (int y = 0; y < drawn.height; ++y) {
    for (int x = 0; x < drawn.width; ++x) {
      // The top byte of a pixel is its opacity.
      if (drawn.At(x, y) >> 24 == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return std::nullopt;
  // Box units per pixel, taken from the width and used for the height too, as the drawing has one
  // scale. A box 300 wide from x = 0, drawn on 100 pixels, gives 3 units a pixel and a margin of
  // 12; visible columns 20 to 39 then become x = 48 and a width of 84.
  const float unit = box.width / static_cast<float>(drawn.width);
  const float margin = 4 * unit;
  return engine::SvgDocument::Box{box.x + static_cast<float>(left) * unit - margin,
                                  box.y + static_cast<float>(top) * unit - margin,
                                  static_cast<float>(right - left + 1) * unit + 2 * margin,
                                  static_cast<float>(bottom - top + 1) * unit + 2 * margin};
}

// Runs for many cells at once and writes to its own cell alone.
void Fill(Cell& cell, const fs::path& file) {
  const engine::SvgDocument svg(file.string(), ReadFile(file));
  const engine::SvgDocument::Box& box = svg.ViewBox();
  const auto draw = [&](float scale) {
    return svg.Rasterize(0, {}, box, std::ceil(box.width * scale), std::ceil(box.height * scale));
  };
  // The smaller ratio makes the picture fit both ways.
  cell.thumbnail = draw(std::min(kPictureWidth / box.width, kPictureHeight / box.height));
  cell.size = fmt::format("{} x {}", box.width, box.height);
  // A layer of a figure fills a small part of its tall view box, so its thumbnail shows only what it draws.
  if (const std::optional<engine::SvgDocument::Box> drawn = DrawnPart(cell.thumbnail, box);
      drawn && file.parent_path().parent_path().filename() == "people" && file.parent_path().filename() != "other") {
    // Reached for files in a subfolder of people other than "other": people/body/a.svg is drawn
    // again around its visible part, people/other/a.svg is not. The size in the caption stays that
    // of the full view box.
    const float scale = std::min(kPictureWidth / drawn->width, kPictureHeight / drawn->height);
    cell.thumbnail = svg.Rasterize(0, {}, *drawn, std::ceil(drawn->width * scale), std::ceil(drawn->height * scale));
  }
  const auto time = [&] {
    const double start = ThreadMilliseconds();
    // The bitmap is dropped, as just the time counts. A box of 300 x 900 is scaled by min(6.4,
    // 1.2) = 1.2 and so timed at about 360 x 1080.
    draw(std::min(kScreenWidth / box.width, kScreenHeight / box.height));
    return ThreadMilliseconds() - start;
  };
  // The quickest of a few runs: the first may also pay for fresh memory, and others' work on the machine only ever
  // adds to a run.
  cell.milliseconds = time();
  for (int run = 1; run < kTimedRuns; ++run) cell.milliseconds = std::min(cell.milliseconds, time());
}

// A folder that cannot be opened gives an empty list instead of an exception. Sorting is needed
// because a directory is listed in no fixed order.
std::vector<fs::path> PicturesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ignored;
  for (const fs::directory_entry& file : fs::directory_iterator(folder, ignored)) {
    if (file.path().extension() == ".svg") files.push_back(file.path());
  }
  std::ranges::sort(files);
  return files;
}

// Items as a player meets them: in the bar's slots, at the size of the smallest window, without their names.
constexpr double kSmallestWindow = 1280.0 / 1920;
constexpr double kSlotUnits = 128;
constexpr double kItemUnits = 108;
constexpr int kSlotColumns = 16;

engine::Bitmap DrawSlotSheet(const fs::path& content, std::span<const fs::path> items) {
  // With a window scale of 2/3 a slot is 85 pixels, an item 72 and the pitch 95, so the sheet is
  // 16 * 95 + 10 = 1530 wide.
  const double slot = std::round(kSlotUnits * kSmallestWindow);
  const double item = std::round(kItemUnits * kSmallestWindow);
  const double pitch = slot + 10;
  const int rows = static_cast<int>((items.size() + kSlotColumns - 1) / kSlotColumns);
  engine::Painter painter(static_cast<int>(kSlotColumns * pitch + 10), static_cast<int>(rows * pitch + 10));
  Background(painter);
  const engine::SvgDocument frame("slot", ReadFile(content / "kit/ui/slot.svg"));
  for (std::size_t i = 0; i < items.size(); ++i) {
    const double x = 10 + static_cast<double>(i % kSlotColumns) * pitch;
    const double y = 10 + static_cast<double>(i / kSlotColumns) * pitch;
    PaintFitted(painter, frame, x, y, slot, slot);
    const engine::SvgDocument picture(items[i].string(), ReadFile(items[i]));
    // Half the difference on each side centres the item in its slot.
    PaintFitted(painter, picture, x + (slot - item) / 2, y + (slot - item) / 2, item, item);
  }
  return painter.Finish();
}

// Props as large as a close-up shows them, four to a sheet.
constexpr int kCloseUpWidth = 940;
constexpr int kCloseUpHeight = 540;

// Takes at most four props: the sheet has room for two rows of two, and a fifth would fall below
// its edge.
engine::Bitmap DrawCloseUpSheet(std::span<const fs::path> props) {
  engine::Painter painter(2 * kCloseUpWidth, 2 * kCloseUpHeight);
  Background(painter);
  for (std::size_t i = 0; i < props.size(); ++i) {
    const double x = static_cast<double>(i % 2) * kCloseUpWidth + kMargin;
    const double y = static_cast<double>(i / 2) * kCloseUpHeight + kMargin;
    const engine::SvgDocument picture(props[i].string(), ReadFile(props[i]));
    PaintFitted(painter, picture, x, y, kCloseUpWidth - 2 * kMargin, kCloseUpHeight - 2 * kMargin - kCaptionLine);
    Caption(painter, x, y + kCloseUpHeight - 2 * kMargin, props[i].stem().string());
  }
  return painter.Finish();
}

// Whether the sheets of `series` belong to a run asked to draw only `folder`.
bool Wanted(const std::string& folder, std::string_view series) {
  // The folder has to be a beginning of the series: "kit" or nothing wants all of them,
  // "kit/items" just the items, and a deeper folder such as "kit/people/body" wants none.
  return folder.empty() || series.starts_with(fs::path(folder).lexically_normal().generic_string());
}

// The sheets that show pictures in use rather than one by one.
std::vector<SheetToDraw> SheetsInUse(const fs::path& content, const std::string& folder) {
  std::vector<SheetToDraw> sheets;
  if (Wanted(folder, "kit/items")) {
    // Shared with the function below, which draws after this call has returned.
    auto items = std::make_shared<std::vector<fs::path>>(PicturesIn(content / "kit/items"));
    if (!items->empty()) {
      sheets.emplace_back("kit-items-in-slots.png", [=] { return DrawSlotSheet(content, *items); });
    }
  }
  if (Wanted(folder, "kit/props")) {
    auto props = std::make_shared<std::vector<fs::path>>(PicturesIn(content / "kit/props"));
    // Nine props give three sheets, the last with a single prop; no props give none.
    for (std::size_t first = 0; first < props->size(); first += 4) {
      sheets.emplace_back(fmt::format("kit-props-close-up-{}.png", first / 4 + 1), [=] {
        return DrawCloseUpSheet(std::span(*props).subspan(first, std::min<std::size_t>(4, props->size() - first)));
      });
    }
  }
  // Without a cast file the cast sheets are left out and the run goes on.
  if (Wanted(folder, "kit/people") && fs::exists(content / "kit/people/cast.yaml")) {
    std::ranges::move(CastSheets(content), std::back_inserter(sheets));
  }
  return sheets;
}

engine::Bitmap DrawSheet(std::span<const Cell> cells) {
  const int count = static_cast<int>(cells.size());
  // The division comes before the multiplication and rounds up to whole rows: 10 cells take 2
  // rows, 500 pixels.
  engine::Painter painter(kColumns * kCellWidth, (count + kColumns - 1) / kColumns * kCellHeight);
  Background(painter);
  for (int i = 0; i < count; ++i) {
    const Cell& cell = cells[i];
    // Cell 10 stands in column 3 of row 1, at 840 and 250 before the margin.
    const double x = i % kColumns * kCellWidth + kMargin;
    const double y = i / kColumns * kCellHeight + kMargin;
    Caption(painter, x, y + kPictureHeight + kCaptionLine, cell.name.stem().string());
    Caption(painter, x, y + kPictureHeight + 2 * kCaptionLine,
            fmt::format("{}, {:.1f} ms", cell.size, cell.milliseconds));
    cairo_save(painter.Context());
    // Thumbnails stand on a common lower edge just above the captions, whatever their height.
    cairo_translate(painter.Context(), x, y + kPictureHeight - cell.thumbnail.height);
    painter.Paint(cell.thumbnail);
    cairo_restore(painter.Context());
  }
  return painter.Finish();
}

}  // namespace

// Returns the errors of the first stage that had some, or an empty list on success. Sheets written
// before a failure stay in the output folder.
std::vector<std::string> DrawContactSheets(const fs::path& content, const std::string& folder, const fs::path& output) {
  std::vector<Cell> cells;
  std::error_code ignored;
  for (const fs::directory_entry& file : fs::recursive_directory_iterator(content / folder, ignored)) {
    if (file.path().extension() == ".svg") cells.push_back({file.path().lexically_relative(content)});
  }
  // Also catches a folder that does not exist, since the error of listing it is ignored above.
  // Past this line there is at least one cell, which the summary at the end relies on.
  if (cells.empty()) return {fmt::format("there are no pictures in {}", (content / folder).string())};
  // Gives the sheets the same order on each run. It has to be done before the parallel work, which
  // finds its cells by index.
  std::ranges::sort(cells, {}, &Cell::name);
  std::vector<std::string> errors =
      ForEachInParallel(cells.size(), [&](std::size_t index) { Fill(cells[index], content / cells[index].name); });
  if (!errors.empty()) return errors;

  std::map<std::string, std::vector<Cell>> byFolder;
  // The spans in `sheets` point into these lists, so nothing may be added to them until the sheets
  // are drawn.
  for (const Cell& cell : cells) byFolder[cell.name.parent_path().generic_string()].push_back(cell);
  std::vector<std::pair<std::string, std::span<const Cell>>> sheets;
  constexpr std::size_t kCellsPerSheet = kColumns * kRows;
  for (const auto& [path, members] : byFolder) {
    std::string series = path;
    // The path becomes part of a flat file name: the first sheet of kit/people/body is
    // kit-people-body-1.png.
    std::ranges::replace(series, '/', '-');
    // Eighty pictures in a folder make sheets of 35, 35 and 10.
    for (std::size_t first = 0; first < members.size(); first += kCellsPerSheet) {
      sheets.emplace_back(fmt::format("{}-{}.png", series, first / kCellsPerSheet + 1),
                          std::span(members).subspan(first, std::min(kCellsPerSheet, members.size() - first)));
    }
  }
  errors = ForEachInParallel(sheets.size(), [&](std::size_t index) {
    WriteFile(output / sheets[index].first, DrawSheet(sheets[index].second).ToPng());
  });
  if (!errors.empty()) return errors;
  std::vector<SheetToDraw> inUse;
  // Listing these sheets reads the cast file, which throws if it is faulty. That happens outside
  // the parallel work, so it is turned into an error here.
  try {
    inUse = SheetsInUse(content, folder);
  } catch (const std::exception& error) {
    return {error.what()};
  }
  errors = ForEachInParallel(
      inUse.size(), [&](std::size_t index) { WriteFile(output / inUse[index].first, inUse[index].second().ToPng()); });
  if (!errors.empty()) return errors;

  // Slowest first, for the text file, for the front cell named in the summary and for the
  // warnings. The sheets are finished by now, so the new order does not touch them.
  std::ranges::sort(cells, std::greater(), &Cell::milliseconds);
  std::string times;
  for (const Cell& cell : cells) times += fmt::format("{:7.1f} ms  {}\n", cell.milliseconds, cell.name.string());
  WriteFile(output / "times.txt", times);
  fmt::print("{} pictures on {} sheets in {}\n", cells.size(), sheets.size() + inUse.size(), output.string());
  fmt::print("the slowest, {}, takes {:.1f} ms at full screen\n", cells.front().name.string(),
             cells.front().milliseconds);
  for (const Cell& cell : cells) {
    // A picture over the budget is just reported; the run still counts as a success.
    if (cell.milliseconds > kBudgetMilliseconds) {
      fmt::print("warning: {} takes more than {:.0f} ms\n", cell.name.string(), kBudgetMilliseconds);
    }
  }
  return {};
}

}  // namespace tolv::content
