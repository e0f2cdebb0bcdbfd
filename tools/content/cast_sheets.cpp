/*
 * Draws figures from stacked SVG layers and lays them out on sheets of the whole cast, of faces
 * and of poses. ReadCast loads the characters once; CastSheets then pairs each file name with a
 * function that draws that sheet later, so the characters have to outlive the call and are held by
 * shared pointers. The drawing of a figure runs through DrawCharacter, which picks the pieces that
 * fit a Look, widens the body and stacks the layers into one bitmap. PaintPortrait and
 * PaintStanding place that bitmap for the three sheets.
 */
#include "content/cast_sheets.h"

#include <cairo.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <span>

#include "content/system.h"
#include "engine/core/value.h"

namespace tolv::content {
namespace {

namespace fs = std::filesystem;

constexpr float kHumanHeight = 900;
constexpr float kLyingFloor = 160;

// The words are the endings of piece ids in the layers, so a new expression or pose needs pieces
// of the same name; a layer without them shows its neutral piece.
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

// The box is the view box of the first layer and serves for all layers. The build widens body and
// clothes, while the height scales the standing figure and leaves the portrait as it is. The
// portrait is a square of the view box, used when the cast file gives none.
struct Character {
  std::string id;
  std::vector<Layer> layers;
  engine::SvgDocument::Box box;
  engine::SvgDocument::Recoloring colors;
  float build = 1;
  float height = 1;
  engine::SvgDocument::Box portrait{114, 4, 252, 252};
};

// Takes a hash sign and six digits: "#ff8000" becomes 0xff8000. Text of another length, or without
// the sign, throws.
std::uint32_t ParseRgb(const std::string& text) {
  if (text.size() != 7 || text[0] != '#') throw std::runtime_error(fmt::format("'{}' is no colour", text));
  return static_cast<std::uint32_t>(std::stoul(text.substr(1), nullptr, 16));
}

// The layer's source with one piece of each group shown: the wanted state's if the layer has it, else the neutral one.
std::string WithStates(std::string source, const Look& look) {
  // Closed eyes win over the expression, and a lying figure has them closed too. Talking replaces
  // the mouth alone, so the brows still follow the expression.
  const std::map<std::string, std::string> wanted{
      {"brows", look.expression},
      {"eyes", look.eyesClosed || look.pose == "lie" ? "closed" : look.expression},
      {"mouth", look.talking ? "talk" : look.expression},
      {"arms", look.pose},
      {"legs", look.pose}};
  for (const auto& [group, state] : wanted) {
    const std::string prefix = fmt::format("<g id=\"{}_", group);
    // A layer that lacks the group, such as clothes without a mouth, is left as it is.
    if (source.find(prefix) == std::string::npos) continue;
    // The closing quote belongs to the search, so that a state is not taken for a longer one that
    // begins with the same letters.
    const std::string shown =
        source.find(fmt::format("{}{}\"", prefix, state)) != std::string::npos ? state : "neutral";
    // The tag still starts at the same place after the replacement, so stepping on by one is
    // enough to find the next piece and not this one again.
    for (std::size_t at = 0; (at = source.find(prefix, at)) != std::string::npos; ++at) {
      const std::size_t end = source.find('>', at);
      std::string tag = source.substr(at, end - at);
      // The old attribute, 15 characters long, goes first. A piece hidden in the file can thus be
      // shown, and one that stays hidden does not get the attribute twice.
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
  // Widening happens around the middle of the whole view box, even when a portrait shows a part of
  // it, so body and head stay in line.
  const float middle = who.box.x + who.box.width / 2;
  for (const auto& [name, source] : who.layers) {
    const bool widened = name.starts_with("body/") || name.starts_with("clothes/");
    const float build = widened ? who.build : 1;
    // A narrower region drawn into the same width comes out wider. With the middle at 150, a
    // region from 0 to 300 and a build of 1.2, the part starts at 150 - 150 / 1.2 = 25 and is 250
    // wide, which fills the space of 300.
    const engine::SvgDocument::Box part{middle - (middle - region.x) / build, region.y, region.width / build,
                                        region.height};
    // WithStates works on its own copy, so the shared source stays fit for the next look.
    const engine::SvgDocument posed(name, WithStates(*source, look));
    painter.Paint(posed.Rasterize(0, who.colors, part, width, height));
  }
  return painter.Finish();
}

// Throws on a faulty cast file, a character without layers or a malformed colour, so a cast that
// is returned has at least one layer for each character.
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
      // Characters share layers by name: the first to use one has its file read and measured, and
      // later ones get the same source through the shared pointer.
      auto [known, isNew] = measured.try_emplace(layer.Text(), Layer{layer.Text()});
      if (isNew) {
        const fs::path file = people / (layer.Text() + ".svg");
        known->second.source =
            std::make_shared<const std::string>(engine::SvgDocument(file.string(), ReadFile(file)).WithMeasurements());
      }
      who.layers.push_back(known->second);
    }
    // Has to come before the next line, which reads the first layer.
    if (who.layers.empty()) throw std::runtime_error(fmt::format("{}: '{}' has no layers", castFile, id));
    who.box = engine::SvgDocument(who.layers.front().name, *who.layers.front().source).ViewBox();
    for (const auto& [name, color] : entry["colors"].Members()) who.colors[name] = ParseRgb(color.Text());
    who.build = entry["build"].AsFloat(1);
    who.height = entry["height"].AsFloat(1);
    // Any other count of numbers leaves the default square in place.
    if (const auto& square = entry["portrait"].Items(); square.size() == 4) {
      who.portrait = {square[0].AsFloat(), square[1].AsFloat(), square[2].AsFloat(), square[3].AsFloat()};
    }
  }
  return characters;
}

void PaintPortrait(engine::Painter& painter, const fs::path& content, const Character& who, const Look& look, double x,
                   double y, int size) {
  // Both pictures are read on the first call and kept, so later calls use them whatever content
  // folder they pass.
  static const engine::SvgDocument back("portrait_back", ReadFile(content / "kit/ui/portrait_back.svg"));
  static const engine::SvgDocument rim("portrait_rim", ReadFile(content / "kit/ui/portrait_rim.svg"));
  PaintFitted(painter, back, x, y, size, size);
  // The bitmap is painted at the origin of the context, hence the shift to x and y. It is undone
  // before the rim, which is given x and y itself and goes on last to cover the figure's edge.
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
  // Rounded up so that no part of a pixel is cut off. A human box of 900 at a unit of 0.42 and
  // height 1 is about 378 pixels high, and its 20 units below the feet are 8.4 pixels.
  const int h = static_cast<int>(std::ceil(box.height * scale));
  // Human layers keep 20 units below the feet; the others stand on their lower edge.
  const double below = box.height == kHumanHeight ? 20 * scale : 0;
  cairo_t* context = painter.Context();
  cairo_save(context);
  if (look.pose == "lie") {
    // Turned a quarter anticlockwise, head to the left of x and the line x = 160 of the view box on the floor.
    cairo_translate(context, x, feet);
    cairo_rotate(context, -std::numbers::pi / 2);
    // Cairo applies these steps to the bitmap in reverse: it is shifted left, then turned, then
    // moved. Shifting after the turn in that sense would move the figure along the floor instead
    // of onto it.
    cairo_translate(context, -kLyingFloor * scale, 0);
  } else {
    // Whole pixels keep the bitmap from being blurred between two of them.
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
  // Rounds up: 8 characters need (8 + 6) / 7 = 2 rows.
  const int rows = static_cast<int>((cast.size() + kCastColumns - 1) / kCastColumns);
  engine::Painter painter(kCastColumns * kCastCellWidth, rows * kCastCellHeight);
  Background(painter);
  for (std::size_t i = 0; i < cast.size(); ++i) {
    const double x = static_cast<double>(i % kCastColumns) * kCastCellWidth;
    const double y = static_cast<double>(i / kCastColumns) * kCastCellHeight;
    // The figure is centred 110 pixels into the cell, and the portrait takes the pixels from 190
    // to 290 of 300, in the upper right.
    PaintStanding(painter, cast[i], {}, x + 110, y + kCastCellHeight - 2 * kCaptionLine, kCastUnit);
    PaintPortrait(painter, content, cast[i], {}, x + 190, y + kMargin, 100);
    Caption(painter, x + kMargin, y + kCastCellHeight - kMargin, cast[i].id);
  }
  return painter.Finish();
}

// Returns a pointer into the given cast, valid as long as its characters stay where they are, or
// null if the id is unknown.
const Character* Find(std::span<const Character> cast, std::string_view id) {
  const auto found = std::ranges::find(cast, id, &Character::id);
  return found == cast.end() ? nullptr : &*found;
}

engine::Bitmap DrawFacesSheet(const fs::path& content, std::span<const Character* const> faces) {
  // A single word in braces sets the expression, the first field of Look. The last two looks
  // change eyes or mouth on a neutral face.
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
  // Seven looks make the sheet 130 + 7 * 166 = 1292 pixels wide. Each row adds a portrait with its
  // gap and a caption line.
  engine::Painter painter(kLeft + static_cast<int>(looks.size()) * kPitch,
                          static_cast<int>(faces.size()) * (kPitch + kCaptionLine) + kCaptionLine + kMargin);
  Background(painter);
  for (std::size_t column = 0; column < looks.size(); ++column) {
    Caption(painter, kLeft + static_cast<double>(column) * kPitch, kCaptionLine, looks[column].first);
  }
  for (std::size_t row = 0; row < faces.size(); ++row) {
    const double y = kCaptionLine + kMargin + static_cast<double>(row) * (kPitch + kCaptionLine);
    Caption(painter, kMargin, y + kSize / 2.0, faces[row]->id);
    for (std::size_t column = 0; column < looks.size(); ++column) {
      PaintPortrait(painter, content, *faces[row], looks[column].second, kLeft + static_cast<double>(column) * kPitch,
                    y, kSize);
    }
  }
  return painter.Finish();
}

engine::Bitmap DrawPosesSheet(std::span<const Character> cast) {
  const std::vector<std::string> poses{"neutral", "explain", "point",    "hips", "crossed",
                                       "phone",   "handset", "hands_up", "lie"};
  std::vector<const Character*> figures;
  // Ids the cast does not have are passed over, so the sheet has as many rows as were found.
  for (const char* id : {"juno", "voss", "anders", "clara", "liv", "morrow"}) {
    if (const Character* who = Find(cast, id)) figures.push_back(who);
  }
  // A cast without them shows its first people instead.
  for (const Character& who : cast) {
    // Emptiness is tested on each pass, so the first human figure taken ends the search.
    if (figures.empty() && who.box.height == kHumanHeight) figures.push_back(&who);
  }
  constexpr int kCellWidth = 230;
  constexpr int kCellHeight = 420;
  constexpr double kUnit = 0.4;
  // The last pose lies down, and needs the room of a figure's height.
  const int standing = static_cast<int>(poses.size()) - 1;
  // Eight standing poses take 8 * 230 = 1840 pixels and the lying one 900 * 0.4 = 360, plus the
  // margins. The lying pose has to stay last in the list for this to fit.
  const int width = standing * kCellWidth + static_cast<int>(kHumanHeight * kUnit) + 2 * kMargin;
  engine::Painter painter(width, static_cast<int>(figures.size()) * kCellHeight + kCaptionLine + kMargin);
  Background(painter);
  for (std::size_t column = 0; column < poses.size(); ++column) {
    Caption(painter, static_cast<double>(column) * kCellWidth + kMargin, kCaptionLine, poses[column]);
  }
  for (std::size_t row = 0; row < figures.size(); ++row) {
    const double feet = kCaptionLine + static_cast<double>(row + 1) * kCellHeight - kMargin;
    for (std::size_t column = 0; column < poses.size(); ++column) {
      const Look look{.pose = poses[column]};
      const double left = static_cast<double>(column) * kCellWidth;
      // A lying figure stretches to the right from x, so it starts at the cell's left edge; a
      // standing one is centred on x.
      PaintStanding(painter, *figures[row], look, look.pose == "lie" ? left + kMargin : left + kCellWidth / 2.0, feet,
                    kUnit);
    }
  }
  return painter.Finish();
}

}  // namespace

// Reads the cast at once, so its faults are thrown here, while the drawing waits until the
// returned functions are called.
std::vector<SheetToDraw> CastSheets(const fs::path& content) {
  std::vector<SheetToDraw> sheets;
  auto cast = std::make_shared<std::vector<Character>>(ReadCast(content));
  constexpr std::size_t kPerSheet = kCastColumns * kCastRows;
  for (std::size_t first = 0; first < cast->size(); first += kPerSheet) {
    // With 50 characters the sheets start at 0, 21 and 42 and hold 21, 21 and 8. The functions
    // capture copies of the path and the shared pointer, as they run after this call has returned.
    sheets.emplace_back(fmt::format("kit-people-cast-{}.png", first / kPerSheet + 1), [=] {
      return DrawCastSheet(content, std::span(*cast).subspan(first, std::min(kPerSheet, cast->size() - first)));
    });
  }
  // Those with the human face parts, which change with the expression.
  auto faces = std::make_shared<std::vector<const Character*>>();
  // These pointers lead into the shared cast, which must not grow or be reordered from here on.
  // The poses function in the same list keeps it alive.
  for (const Character& who : *cast) {
    if (who.box.height == kHumanHeight && who.layers.size() > 1) faces->push_back(&who);
  }
  constexpr std::size_t kFacesPerSheet = 8;
  for (std::size_t first = 0; first < faces->size(); first += kFacesPerSheet) {
    sheets.emplace_back(fmt::format("kit-people-faces-{}.png", first / kFacesPerSheet + 1), [=] {
      return DrawFacesSheet(content, std::span(*faces).subspan(first, std::min(kFacesPerSheet, faces->size() - first)));
    });
  }
  sheets.emplace_back("kit-people-poses.png", [=] { return DrawPosesSheet(*cast); });
  return sheets;
}

}  // namespace tolv::content
