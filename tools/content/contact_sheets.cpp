#include "content/contact_sheets.h"

#include <cairo.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <span>

#include "content/system.h"
#include "engine/assets/painter.h"
#include "engine/assets/svg_document.h"
#include "engine/core/value.h"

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
constexpr int kTimedRuns = 5;
// What a picture may take at full screen, so that a room is ready in a few frames.
constexpr double kBudgetMilliseconds = 80;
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

// The part of `box` in which `drawn`, a rasterisation of all of it, is not transparent, with a small margin.
std::optional<engine::SvgDocument::Box> DrawnPart(const engine::Bitmap& drawn, const engine::SvgDocument::Box& box) {
  int left = drawn.width, top = drawn.height, right = -1, bottom = -1;
  for (int y = 0; y < drawn.height; ++y) {
    for (int x = 0; x < drawn.width; ++x) {
      if (drawn.At(x, y) >> 24 == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return std::nullopt;
  const float unit = box.width / static_cast<float>(drawn.width);
  const float margin = 4 * unit;
  return engine::SvgDocument::Box{box.x + static_cast<float>(left) * unit - margin,
                                  box.y + static_cast<float>(top) * unit - margin,
                                  static_cast<float>(right - left + 1) * unit + 2 * margin,
                                  static_cast<float>(bottom - top + 1) * unit + 2 * margin};
}

void Fill(Cell& cell, const fs::path& file) {
  const engine::SvgDocument svg(file.string(), ReadFile(file));
  const engine::SvgDocument::Box& box = svg.ViewBox();
  const auto draw = [&](float scale) {
    return svg.Rasterize(0, {}, box, std::ceil(box.width * scale), std::ceil(box.height * scale));
  };
  cell.thumbnail = draw(std::min(kPictureWidth / box.width, kPictureHeight / box.height));
  cell.size = fmt::format("{} x {}", box.width, box.height);
  // A layer of a figure fills a small part of its tall view box, so its thumbnail shows only what it draws.
  if (const std::optional<engine::SvgDocument::Box> drawn = DrawnPart(cell.thumbnail, box);
      drawn && file.parent_path().parent_path().filename() == "people" && file.parent_path().filename() != "other") {
    const float scale = std::min(kPictureWidth / drawn->width, kPictureHeight / drawn->height);
    cell.thumbnail = svg.Rasterize(0, {}, *drawn, std::ceil(drawn->width * scale), std::ceil(drawn->height * scale));
  }
  const auto time = [&] {
    const double start = ThreadMilliseconds();
    draw(std::min(kScreenWidth / box.width, kScreenHeight / box.height));
    return ThreadMilliseconds() - start;
  };
  // The quickest of a few runs: the first may also pay for fresh memory, and others' work on the machine only ever
  // adds to a run.
  cell.milliseconds = time();
  for (int run = 1; run < kTimedRuns; ++run) cell.milliseconds = std::min(cell.milliseconds, time());
}

// Cairo's own text, in the game's face: captions are for the people who judge the pictures.
void Caption(cairo_t* context, double x, double y, const std::string& text) {
  cairo_select_font_face(context, "Manrope", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(context, 14);
  cairo_set_source_rgb(context, 1, 1, 1);
  cairo_move_to(context, x, y);
  cairo_show_text(context, text.c_str());
}

void Background(cairo_t* context) {
  cairo_set_source_rgb(context, 0.36, 0.39, 0.44);
  cairo_paint(context);
}

// Draws `picture` fitted into the box x, y, width, height, centred in it.
void PaintFitted(engine::Painter& painter, const engine::SvgDocument& picture, double x, double y, double width,
                 double height) {
  const engine::SvgDocument::Box& box = picture.ViewBox();
  const double scale = std::min(width / box.width, height / box.height);
  const int w = static_cast<int>(std::ceil(box.width * scale));
  const int h = static_cast<int>(std::ceil(box.height * scale));
  cairo_t* context = painter.Context();
  cairo_save(context);
  cairo_translate(context, std::round(x + (width - w) / 2), std::round(y + (height - h) / 2));
  painter.Paint(picture.Rasterize(0, {}, box, w, h));
  cairo_restore(context);
}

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
  const double slot = std::round(kSlotUnits * kSmallestWindow);
  const double item = std::round(kItemUnits * kSmallestWindow);
  const double pitch = slot + 10;
  const int rows = static_cast<int>((items.size() + kSlotColumns - 1) / kSlotColumns);
  engine::Painter painter(static_cast<int>(kSlotColumns * pitch + 10), static_cast<int>(rows * pitch + 10));
  Background(painter.Context());
  const engine::SvgDocument frame("slot", ReadFile(content / "kit/ui/slot.svg"));
  for (std::size_t i = 0; i < items.size(); ++i) {
    const double x = 10 + static_cast<double>(i % kSlotColumns) * pitch;
    const double y = 10 + static_cast<double>(i / kSlotColumns) * pitch;
    PaintFitted(painter, frame, x, y, slot, slot);
    const engine::SvgDocument picture(items[i].string(), ReadFile(items[i]));
    PaintFitted(painter, picture, x + (slot - item) / 2, y + (slot - item) / 2, item, item);
  }
  return painter.Finish();
}

// Props as large as a close-up shows them, four to a sheet.
constexpr int kCloseUpWidth = 940;
constexpr int kCloseUpHeight = 540;

engine::Bitmap DrawCloseUpSheet(std::span<const fs::path> props) {
  engine::Painter painter(2 * kCloseUpWidth, 2 * kCloseUpHeight);
  Background(painter.Context());
  for (std::size_t i = 0; i < props.size(); ++i) {
    const double x = static_cast<double>(i % 2) * kCloseUpWidth + kMargin;
    const double y = static_cast<double>(i / 2) * kCloseUpHeight + kMargin;
    const engine::SvgDocument picture(props[i].string(), ReadFile(props[i]));
    PaintFitted(painter, picture, x, y, kCloseUpWidth - 2 * kMargin, kCloseUpHeight - 2 * kMargin - kCaptionLine);
    Caption(painter.Context(), x, y + kCloseUpHeight - 2 * kMargin, props[i].stem().string());
  }
  return painter.Finish();
}

// The cast, put together from kit/people by the rules of its README: each character standing and as a portrait, a few
// in every expression and pose.
constexpr float kHumanHeight = 900;
constexpr float kLyingFloor = 160;

struct Look {
  std::string expression = "neutral";
  std::string pose = "neutral";
  bool eyesClosed = false;
  bool talking = false;
};

// A layer's name, and its source with the pieces measured.
struct Layer {
  std::string name;
  std::shared_ptr<const std::string> source;
};

struct Character {
  std::string id;
  std::vector<Layer> layers;
  engine::SvgDocument::Box box;
  engine::SvgDocument::Recoloring colors;
  float build = 1;
  float height = 1;
  engine::SvgDocument::Box portrait{114, 4, 252, 252};
};

std::uint32_t ParseRgb(const std::string& text) {
  if (text.size() != 7 || text[0] != '#') throw std::runtime_error(fmt::format("'{}' is no colour", text));
  return static_cast<std::uint32_t>(std::stoul(text.substr(1), nullptr, 16));
}

// The layer's source with one piece of each group shown: the wanted state's if the layer has it, else the neutral one.
std::string WithStates(std::string source, const Look& look) {
  const std::map<std::string, std::string> wanted{
      {"brows", look.expression},
      {"eyes", look.eyesClosed || look.pose == "lie" ? "closed" : look.expression},
      {"mouth", look.talking ? "talk" : look.expression},
      {"arms", look.pose},
      {"legs", look.pose}};
  for (const auto& [group, state] : wanted) {
    const std::string prefix = fmt::format("<g id=\"{}_", group);
    if (source.find(prefix) == std::string::npos) continue;
    const std::string shown =
        source.find(fmt::format("{}{}\"", prefix, state)) != std::string::npos ? state : "neutral";
    for (std::size_t at = 0; (at = source.find(prefix, at)) != std::string::npos; ++at) {
      const std::size_t end = source.find('>', at);
      std::string tag = source.substr(at, end - at);
      for (std::size_t hidden; (hidden = tag.find(" display=\"none\"")) != std::string::npos;) tag.erase(hidden, 15);
      if (!tag.starts_with(fmt::format("{}{}\"", prefix, shown))) tag += " display=\"none\"";
      source.replace(at, end - at, tag);
    }
  }
  return source;
}

// Draws `region` of the character's view box into a bitmap of width x height.
engine::Bitmap DrawCharacter(const Character& who, const Look& look, const engine::SvgDocument::Box& region, int width,
                             int height) {
  engine::Painter painter(width, height);
  const float middle = who.box.x + who.box.width / 2;
  for (const auto& [name, source] : who.layers) {
    const bool widened = name.starts_with("body/") || name.starts_with("clothes/");
    const float build = widened ? who.build : 1;
    const engine::SvgDocument::Box part{middle - (middle - region.x) / build, region.y, region.width / build,
                                        region.height};
    const engine::SvgDocument posed(name, WithStates(*source, look));
    painter.Paint(posed.Rasterize(0, who.colors, part, width, height));
  }
  return painter.Finish();
}

std::vector<Character> ReadCast(const fs::path& content) {
  const fs::path people = content / "kit/people";
  engine::Problems problems;
  const std::string castFile = (people / "cast.yaml").string();
  const engine::Value cast = engine::Value::ParseYaml(ReadFile(people / "cast.yaml"), castFile, problems);
  if (!problems.IsEmpty()) throw std::runtime_error(problems.Text());
  std::vector<Character> characters;
  std::map<std::string, Layer> measured;
  for (const auto& [id, entry] : cast.Members()) {
    Character& who = characters.emplace_back(Character{id});
    for (const engine::Value& layer : entry["layers"].Items()) {
      auto [known, isNew] = measured.try_emplace(layer.Text(), Layer{layer.Text()});
      if (isNew) {
        const fs::path file = people / (layer.Text() + ".svg");
        known->second.source =
            std::make_shared<const std::string>(engine::SvgDocument(file.string(), ReadFile(file)).WithMeasurements());
      }
      who.layers.push_back(known->second);
    }
    if (who.layers.empty()) throw std::runtime_error(fmt::format("{}: '{}' has no layers", castFile, id));
    who.box = engine::SvgDocument(who.layers.front().name, *who.layers.front().source).ViewBox();
    for (const auto& [name, color] : entry["colors"].Members()) who.colors[name] = ParseRgb(color.Text());
    who.build = entry["build"].AsFloat(1);
    who.height = entry["height"].AsFloat(1);
    if (const auto& square = entry["portrait"].Items(); square.size() == 4) {
      who.portrait = {square[0].AsFloat(), square[1].AsFloat(), square[2].AsFloat(), square[3].AsFloat()};
    }
  }
  return characters;
}

void PaintPortrait(engine::Painter& painter, const fs::path& content, const Character& who, const Look& look, double x,
                   double y, int size) {
  static const engine::SvgDocument back("portrait_back", ReadFile(content / "kit/ui/portrait_back.svg"));
  static const engine::SvgDocument rim("portrait_rim", ReadFile(content / "kit/ui/portrait_rim.svg"));
  PaintFitted(painter, back, x, y, size, size);
  cairo_save(painter.Context());
  cairo_translate(painter.Context(), x, y);
  painter.Paint(DrawCharacter(who, look, who.portrait, size, size));
  cairo_restore(painter.Context());
  PaintFitted(painter, rim, x, y, size, size);
}

// Draws the character standing with its feet at (x, feet), as tall as `unit` pixels a view-box unit make it.
void PaintStanding(engine::Painter& painter, const Character& who, const Look& look, double x, double feet,
                   double unit) {
  const engine::SvgDocument::Box& box = who.box;
  const double scale = unit * who.height;
  const int w = static_cast<int>(std::ceil(box.width * scale));
  const int h = static_cast<int>(std::ceil(box.height * scale));
  // Human layers keep 20 units below the feet; the others stand on their lower edge.
  const double below = box.height == kHumanHeight ? 20 * scale : 0;
  cairo_t* context = painter.Context();
  cairo_save(context);
  if (look.pose == "lie") {
    // Turned a quarter anticlockwise, head to the left of x and the line x = 160 of the view box on the floor.
    cairo_translate(context, x, feet);
    cairo_rotate(context, -std::numbers::pi / 2);
    cairo_translate(context, -kLyingFloor * scale, 0);
  } else {
    cairo_translate(context, std::round(x - w / 2.0), std::round(feet - h + below));
  }
  painter.Paint(DrawCharacter(who, look, box, w, h));
  cairo_restore(context);
}

constexpr int kCastColumns = 7;
constexpr int kCastRows = 3;
constexpr int kCastCellWidth = 300;
constexpr int kCastCellHeight = 440;
constexpr double kCastUnit = 0.42;

engine::Bitmap DrawCastSheet(const fs::path& content, std::span<const Character> cast) {
  const int rows = static_cast<int>((cast.size() + kCastColumns - 1) / kCastColumns);
  engine::Painter painter(kCastColumns * kCastCellWidth, rows * kCastCellHeight);
  Background(painter.Context());
  for (std::size_t i = 0; i < cast.size(); ++i) {
    const double x = static_cast<double>(i % kCastColumns) * kCastCellWidth;
    const double y = static_cast<double>(i / kCastColumns) * kCastCellHeight;
    PaintStanding(painter, cast[i], {}, x + 110, y + kCastCellHeight - 2 * kCaptionLine, kCastUnit);
    PaintPortrait(painter, content, cast[i], {}, x + 190, y + kMargin, 100);
    Caption(painter.Context(), x + kMargin, y + kCastCellHeight - kMargin, cast[i].id);
  }
  return painter.Finish();
}

const Character* Find(std::span<const Character> cast, std::string_view id) {
  const auto found = std::ranges::find(cast, id, &Character::id);
  return found == cast.end() ? nullptr : &*found;
}

engine::Bitmap DrawFacesSheet(const fs::path& content, std::span<const Character* const> faces) {
  const std::vector<std::pair<std::string, Look>> looks{{"neutral", {}},
                                                        {"happy", {"happy"}},
                                                        {"worried", {"worried"}},
                                                        {"angry", {"angry"}},
                                                        {"surprised", {"surprised"}},
                                                        {"eyes closed", {.eyesClosed = true}},
                                                        {"talking", {.talking = true}}};
  constexpr int kSize = 150;
  constexpr int kPitch = kSize + 16;
  constexpr int kLeft = 130;
  engine::Painter painter(kLeft + static_cast<int>(looks.size()) * kPitch,
                          static_cast<int>(faces.size()) * (kPitch + kCaptionLine) + kCaptionLine + kMargin);
  Background(painter.Context());
  for (std::size_t column = 0; column < looks.size(); ++column) {
    Caption(painter.Context(), kLeft + static_cast<double>(column) * kPitch, kCaptionLine, looks[column].first);
  }
  for (std::size_t row = 0; row < faces.size(); ++row) {
    const double y = kCaptionLine + kMargin + static_cast<double>(row) * (kPitch + kCaptionLine);
    Caption(painter.Context(), kMargin, y + kSize / 2.0, faces[row]->id);
    for (std::size_t column = 0; column < looks.size(); ++column) {
      PaintPortrait(painter, content, *faces[row], looks[column].second, kLeft + static_cast<double>(column) * kPitch,
                    y, kSize);
    }
  }
  return painter.Finish();
}

engine::Bitmap DrawPosesSheet(std::span<const Character> cast) {
  const std::vector<std::string> poses{"neutral", "explain", "point", "hips", "crossed", "phone", "hands_up", "lie"};
  std::vector<const Character*> figures;
  for (const char* id : {"juno", "voss", "anders", "clara", "liv", "morrow"}) {
    if (const Character* who = Find(cast, id)) figures.push_back(who);
  }
  // A cast without them shows its first people instead.
  for (const Character& who : cast) {
    if (figures.empty() && who.box.height == kHumanHeight) figures.push_back(&who);
  }
  constexpr int kCellWidth = 230;
  constexpr int kCellHeight = 420;
  constexpr double kUnit = 0.4;
  // The last pose lies down, and needs the room of a figure's height.
  const int standing = static_cast<int>(poses.size()) - 1;
  const int width = standing * kCellWidth + static_cast<int>(kHumanHeight * kUnit) + 2 * kMargin;
  engine::Painter painter(width, static_cast<int>(figures.size()) * kCellHeight + kCaptionLine + kMargin);
  Background(painter.Context());
  for (std::size_t column = 0; column < poses.size(); ++column) {
    Caption(painter.Context(), static_cast<double>(column) * kCellWidth + kMargin, kCaptionLine, poses[column]);
  }
  for (std::size_t row = 0; row < figures.size(); ++row) {
    const double feet = kCaptionLine + static_cast<double>(row + 1) * kCellHeight - kMargin;
    for (std::size_t column = 0; column < poses.size(); ++column) {
      const Look look{.pose = poses[column]};
      const double left = static_cast<double>(column) * kCellWidth;
      PaintStanding(painter, *figures[row], look, look.pose == "lie" ? left + kMargin : left + kCellWidth / 2.0, feet,
                    kUnit);
    }
  }
  return painter.Finish();
}

// Whether the sheets of `series` belong to a run asked to draw only `folder`.
bool Wanted(const std::string& folder, std::string_view series) {
  return folder.empty() || series.starts_with(fs::path(folder).lexically_normal().generic_string());
}

// The sheets that show pictures in use rather than one by one.
std::vector<std::pair<std::string, std::function<engine::Bitmap()>>> SheetsInUse(const fs::path& content,
                                                                                 const std::string& folder) {
  std::vector<std::pair<std::string, std::function<engine::Bitmap()>>> sheets;
  if (Wanted(folder, "kit/items")) {
    auto items = std::make_shared<std::vector<fs::path>>(PicturesIn(content / "kit/items"));
    if (!items->empty()) {
      sheets.emplace_back("kit-items-in-slots.png", [=] { return DrawSlotSheet(content, *items); });
    }
  }
  if (Wanted(folder, "kit/props")) {
    auto props = std::make_shared<std::vector<fs::path>>(PicturesIn(content / "kit/props"));
    for (std::size_t first = 0; first < props->size(); first += 4) {
      sheets.emplace_back(fmt::format("kit-props-close-up-{}.png", first / 4 + 1), [=] {
        return DrawCloseUpSheet(std::span(*props).subspan(first, std::min<std::size_t>(4, props->size() - first)));
      });
    }
  }
  if (Wanted(folder, "kit/people") && fs::exists(content / "kit/people/cast.yaml")) {
    auto cast = std::make_shared<std::vector<Character>>(ReadCast(content));
    constexpr std::size_t kPerSheet = kCastColumns * kCastRows;
    for (std::size_t first = 0; first < cast->size(); first += kPerSheet) {
      sheets.emplace_back(fmt::format("kit-people-cast-{}.png", first / kPerSheet + 1), [=] {
        return DrawCastSheet(content, std::span(*cast).subspan(first, std::min(kPerSheet, cast->size() - first)));
      });
    }
    // Those with the human face parts, which change with the expression.
    auto faces = std::make_shared<std::vector<const Character*>>();
    for (const Character& who : *cast) {
      if (who.box.height == kHumanHeight && who.layers.size() > 1) faces->push_back(&who);
    }
    constexpr std::size_t kFacesPerSheet = 8;
    for (std::size_t first = 0; first < faces->size(); first += kFacesPerSheet) {
      sheets.emplace_back(fmt::format("kit-people-faces-{}.png", first / kFacesPerSheet + 1), [=] {
        return DrawFacesSheet(content,
                              std::span(*faces).subspan(first, std::min(kFacesPerSheet, faces->size() - first)));
      });
    }
    sheets.emplace_back("kit-people-poses.png", [=] { return DrawPosesSheet(*cast); });
  }
  return sheets;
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
  std::vector<std::pair<std::string, std::function<engine::Bitmap()>>> inUse;
  try {
    inUse = SheetsInUse(content, folder);
  } catch (const std::exception& error) {
    return {error.what()};
  }
  errors = ForEachInParallel(
      inUse.size(), [&](std::size_t index) { WriteFile(output / inUse[index].first, inUse[index].second().ToPng()); });
  if (!errors.empty()) return errors;

  std::ranges::sort(cells, std::greater(), &Cell::milliseconds);
  std::string times;
  for (const Cell& cell : cells) times += fmt::format("{:7.1f} ms  {}\n", cell.milliseconds, cell.name.string());
  WriteFile(output / "times.txt", times);
  fmt::print("{} pictures on {} sheets in {}\n", cells.size(), sheets.size() + inUse.size(), output.string());
  fmt::print("the slowest, {}, takes {:.1f} ms at full screen\n", cells.front().name.string(),
             cells.front().milliseconds);
  for (const Cell& cell : cells) {
    if (cell.milliseconds > kBudgetMilliseconds) {
      fmt::print("warning: {} takes more than {:.0f} ms\n", cell.name.string(), kBudgetMilliseconds);
    }
  }
  return {};
}

}  // namespace tolv::content
