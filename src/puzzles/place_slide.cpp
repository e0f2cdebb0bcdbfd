#include "puzzles/place_slide.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

#include "engine/ui/button.h"
#include "engine/ui/pointer_events.h"
#include "puzzles/press_effect.h"
#include "puzzles/puzzle.h"

namespace tolv::puzzles {

using Way = PlaceSlideRules::Way;

std::optional<Way> PlaceSlideRules::WayOfSwipe(float dx, float dy) {
  // From straight up, positive towards the left.
  const float angle = dx == 0 && dy == 0 ? 0 : std::atan2(-dx, dy) * 180 / std::numbers::pi_v<float>;
  if (angle > -22.5f && angle <= 22.5f) return Way::kUp;
  if (angle > 22.5f && angle <= 67.5f) return Way::kUpLeft;
  if (angle > 112.5f && angle <= 157.5f) return Way::kDownLeft;
  if (angle > 157.5f || angle <= -157.5f) return Way::kDown;
  if (angle > -157.5f && angle <= -112.5f) return Way::kDownRight;
  if (angle > -67.5f && angle <= -22.5f) return Way::kUpRight;
  return std::nullopt;
}

std::optional<Way> PlaceSlideRules::WayOfSquareSwipe(float dx, float dy) {
  if (dx == 0 && dy == 0) return std::nullopt;
  // A swipe goes the way it mostly goes, a dead straight one included.
  if (std::abs(dy) > std::abs(dx)) return dy > 0 ? Way::kUp : Way::kDown;
  if (std::abs(dx) > std::abs(dy)) return dx > 0 ? Way::kRight : Way::kLeft;
  // On a diagonal, up-left goes left and down-right goes right; the other two are too doubtful to move anything.
  if (dx < 0 && dy > 0) return Way::kLeft;
  if (dx > 0 && dy < 0) return Way::kRight;
  return std::nullopt;
}

Way PlaceSlideRules::Opposite(Way way) {
  if (way == Way::kLeft) return Way::kRight;
  if (way == Way::kRight) return Way::kLeft;
  return static_cast<Way>((static_cast<int>(way) + kSlantingWays / 2) % kSlantingWays);
}

std::optional<std::array<int, PlaceSlideRules::kWays>> PlaceSlideRules::LinksOf(const std::string& text, bool square) {
  std::array<int, kWays> links;
  links.fill(-1);
  static constexpr Way kSquare[] = {Way::kLeft, Way::kRight, Way::kUp, Way::kDown};
  std::istringstream words(text);
  for (int way = 0; way < (square ? kSquareWays : kSlantingWays); ++way) {
    int& link = links[static_cast<int>(square ? kSquare[way] : static_cast<Way>(way))];
    if (!(words >> link) || link < -1) return std::nullopt;
  }
  std::string more;
  if (words >> more) return std::nullopt;
  return links;
}

bool PlaceSlideRules::IsSound() const {
  const int places = static_cast<int>(links.size());
  for (int place = 0; place < places; ++place) {
    for (int way = 0; way < kWays; ++way) {
      const int other = links[place][way];
      if (other < 0) continue;
      if (other >= places || links[other][static_cast<int>(Opposite(static_cast<Way>(way)))] != place) return false;
    }
  }
  const auto onBoard = [places](int place) { return place >= 0 && place < places; };
  std::vector<int> sorted = at;
  std::ranges::sort(sorted);
  return !at.empty() && at.size() == wins.size() && (turns.empty() || turns.size() == at.size()) &&
         std::ranges::all_of(at, onBoard) && std::ranges::all_of(wins, onBoard) &&
         std::ranges::adjacent_find(sorted) == sorted.end();
}

bool PlaceSlideRules::IsTaken(int place) const { return std::ranges::count(at, place) > 0; }

bool PlaceSlideRules::IsSolved() const {
  return at == wins && std::ranges::all_of(turns, [](int turn) { return turn % 4 == 0; });
}

int PlaceSlideRules::Turn(int place) {
  const auto tile = std::ranges::find(at, place);
  if (tile == at.end()) return -1;
  const size_t index = tile - at.begin();
  if (turns.size() != at.size()) turns.resize(at.size(), 0);
  turns[index] = (turns[index] + 1) % 4;
  return static_cast<int>(index);
}

int PlaceSlideRules::Move(size_t tile, Way way) {
  if (tile >= at.size()) return -1;
  const int to = links[at[tile]][static_cast<int>(way)];
  if (to < 0 || IsTaken(to)) return -1;
  at[tile] = to;
  return to;
}

std::optional<PlaceSlideRules::Way> PlaceSlideRules::WayToGap(size_t tile) const {
  if (tile >= at.size() || at[tile] < 0 || static_cast<size_t>(at[tile]) >= links.size()) return std::nullopt;
  for (const Way way : {Way::kLeft, Way::kRight, Way::kUp, Way::kDown}) {
    const int to = links[at[tile]][static_cast<int>(way)];
    if (to >= 0 && !IsTaken(to)) return way;
  }
  return std::nullopt;
}

namespace {

// Lays out a PlaceSlideRules board: `places` are objects where the places lie, `links` their neighbours (six numbers
// a place, in the order up, up-left, down-left, down, down-right, up-right; with `square`, four: left, right, up and
// down; -1 for none), and `tiles` the pictures, with PointerEvents, that start in `starts` and win in `wins`. A swipe
// on a tile slides it to the empty neighbour that way; a tap counts as a swipe upwards on a slanting board, and on a
// square one slides the tile into the empty place beside it. A tile that cannot go swells a little, with a knock.
// `turnButtons`, one a place, turn the tile there a quarter anticlockwise; tiles start turned by `turns` quarters. A
// button with a PressEffect plays it at each press, and the button of the empty place is hidden, as there is nothing
// there to turn. A turn or swipe asked for while a tile still moves is made once it stands. The win is tested after
// turns too.
class PlaceSlide : public Puzzle {
  // A press and release closer than this is a tap.
  static constexpr float kTapDistance = 30;
  static constexpr float kNudgeSeconds = 0.25f;

 public:
  void Describe(Description& d) override {
    Puzzle::Describe(d);
    TOLV_FIELDS(places, links, tiles, starts, wins, slideSeconds, square, turns, turnButtons, turnSeconds);
  }

  std::vector<Ref<Object>> places;
  std::vector<std::string> links;
  std::vector<Ref<Object>> tiles;
  std::vector<int> starts;
  std::vector<int> wins;
  float slideSeconds = 0.4f;
  bool square = false;
  std::vector<int> turns;
  std::vector<Ref<Button>> turnButtons;
  float turnSeconds = 0.5f;

 private:
  void OnLoad(Problems& problems) override {
    Puzzle::OnLoad(problems);
    const PlaceSlideRules board = Board();
    const auto takesSwipes = [](const Ref<Object>& tile) { return tile && tile->Get<PointerEvents>(); };
    if (board.links.size() != links.size() || places.size() != links.size() || !board.IsSound() ||
        tiles.size() != starts.size() || !std::ranges::all_of(tiles, takesSwipes) ||
        (!turnButtons.empty() && turnButtons.size() != places.size()) ||
        std::ranges::any_of(places, [](const Ref<Object>& place) { return !place; })) {
      return problems.Add(Self().where,
                          "needs a place and six mutual neighbours (or -1) for each link, and a tile with "
                          "PointerEvents, a start and a winning place in distinct places for each tile, a turn for "
                          "each or none, and a turning button for each place or none");
    }
    for (size_t place = 0; place < turnButtons.size(); ++place) {
      if (turnButtons[place]) turnButtons[place]->onClick.Add(this, [this, place] { TurnAt(static_cast<int>(place)); });
    }
    for (size_t tile = 0; tile < tiles.size(); ++tile) {
      tiles[tile]->Get<PointerEvents>()->onUp.Add(this, [this, tile](const PointerEvent& event) {
        if (!event.cancelled) Swipe(tile, event.position - event.pressPosition);
      });
    }
  }

  PlaceSlideRules Board() const {
    PlaceSlideRules board{.at = starts, .wins = wins, .turns = turns};
    for (const std::string& text : links) {
      if (const auto parsed = PlaceSlideRules::LinksOf(text, square)) board.links.push_back(*parsed);
    }
    return board;
  }

  void ResetBoard() override {
    rules_ = Board();
    for (const Ref<Button>& button : turnButtons) {
      if (PressEffect* effect = button ? button->Self().Get<PressEffect>() : nullptr) effect->Stop();
    }
    Lay();
  }
  bool IsSolved() const override { return rules_.IsSolved(); }
  void ShowSolution() override {
    rules_.at = rules_.wins;
    std::ranges::fill(rules_.turns, 0);
    Lay();
  }
  void Lay() {
    for (size_t tile = 0; tile < tiles.size(); ++tile) {
      tiles[tile]->position = places[rules_.at[tile]]->position;
      tiles[tile]->angle = tile < rules_.turns.size() ? 90.0f * static_cast<float>(rules_.turns[tile]) : 0;
    }
    ShowTurnButtons();
  }
  void ShowTurnButtons() {
    for (size_t place = 0; place < turnButtons.size(); ++place) {
      if (turnButtons[place])
        turnButtons[place]->Self().SetActive(std::ranges::count(rules_.at, static_cast<int>(place)) > 0);
    }
  }

  void TurnAt(int place) {
    if (!IsRunning()) return;
    if (PressEffect* effect = turnButtons[place]->Self().Get<PressEffect>()) effect->Play();
    WhenStill([this, place] { Turn(place); });
  }

  void Turn(int place) {
    const int tile = rules_.Turn(place);
    if (tile < 0) return;
    Play("wheel_tick");
    const float to = 90.0f * static_cast<float>(rules_.turns[tile]);
    tween::Rotate(this, tiles[tile], to, turnSeconds).SetEase(Ease::kLinear);
    Busy(turnSeconds, [this, tile, to] {
      tiles[tile]->angle = to;
      EndMove();
    });
  }

  void Swipe(size_t tile, Vec2 swipe) {
    WhenStill([this, tile, swipe] { Slide(tile, swipe); });
  }

  void Slide(size_t tile, Vec2 swipe) {
    auto way =
        square ? PlaceSlideRules::WayOfSquareSwipe(swipe.x, swipe.y) : PlaceSlideRules::WayOfSwipe(swipe.x, swipe.y);
    if (!way && square && std::hypot(swipe.x, swipe.y) < kTapDistance) way = rules_.WayToGap(tile);
    const int to = way ? rules_.Move(tile, *way) : -1;
    if (to < 0) {
      Play("locked");
      // A swell rather than a shake, which would leave the tile a hair from its place.
      tween::Punch(this, tiles[tile], 0.08f, kNudgeSeconds);
      return;
    }
    Play("slide");
    ShowTurnButtons();
    MovePiece(*tiles[tile], places[to]->position, slideSeconds, [this] { EndMove(); });
  }

  PlaceSlideRules rules_;
};

TOLV_COMPONENT(PlaceSlide);

}  // namespace
}  // namespace tolv::puzzles
