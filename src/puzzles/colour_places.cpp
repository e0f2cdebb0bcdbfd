/*
 * Keeps the painted board as one string of letters and redraws every place from it after each
 * change. The rows of `target` are joined without a separator, so an index in `places_` is also a
 * position in that string.
 */
#include "puzzles/colour_places.h"

#include "engine/render/image.h"

namespace tolv::puzzles {

TOLV_COMPONENT(ColourPlaces);

void ColourPlaces::Describe(Description& d) {
  Puzzle::Describe(d);
  TOLV_FIELDS(target, colors, place, marker);
  TOLV_OPERATIONS(Press, Pick);
}

void ColourPlaces::OnLoad(Problems& problems) {
  Puzzle::OnLoad(problems);
  for (const char colour : Join(target, "")) {
    // A bare cell in the target needs no colour, as that place must stay unpainted.
    if (colour != PaintRules::kBare && !colors.contains({colour})) {
      problems.Add(Self().where, fmt::format("unknown colour '{}'", colour));
    }
    const int index = static_cast<int>(places_.size());
    Object& made = place.Make(Self(), Value::Map({{"index", index}}));
    made.name = fmt::format("place{}", index + 1);
    places_.emplace_back(&made);
  }
}

void ColourPlaces::ResetBoard() {
  rules_ = PaintRules(Join(target, ""));
  brush_ = PaintRules::kBare;
  Show();
}

void ColourPlaces::Pick(const std::string& colour) {
  if (!CanPlay()) return;
  // Only the first letter counts, and an empty string throws.
  brush_ = colour.at(0);
  Show();
}

void ColourPlaces::Press(int index) {
  if (!CanPlay()) return;
  rules_.Paint(index, brush_);
  Show();
  EndMove();
}

void ColourPlaces::Show() {
  for (size_t i = 0; i < places_.size(); ++i) {
    // A letter without an entry, normally the bare one, is drawn as kClear.
    const auto colour = colors.find({rules_.Board()[i]});
    places_[i]->At("paint").Get<Image>()->color = colour == colors.end() ? kClear : colour->second;
  }
  if (!marker) return;
  marker->position =
      marker->Parent()->At(brush_ == PaintRules::kBare ? "eraser" : fmt::format("pick_{}", brush_)).position;
}

}  // namespace tolv::puzzles
