#include "puzzles/place_slide.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

#include "engine/ui/pointer_events.h"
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

std::optional<std::array<int, PlaceSlideRules::kWays>> PlaceSlideRules::LinksOf(const std::string& text) {
  std::array<int, kWays> links{};
  std::istringstream words(text);
  for (int& link : links) {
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
      // Up and down, and each diagonal and its opposite, are three apart.
      if (other >= places || links[other][(way + kWays / 2) % kWays] != place) return false;
    }
  }
  const auto onBoard = [places](int place) { return place >= 0 && place < places; };
  std::vector<int> sorted = at;
  std::ranges::sort(sorted);
  return !at.empty() && at.size() == wins.size() && std::ranges::all_of(at, onBoard) &&
         std::ranges::all_of(wins, onBoard) && std::ranges::adjacent_find(sorted) == sorted.end();
}

bool PlaceSlideRules::IsTaken(int place) const { return std::ranges::count(at, place) > 0; }

int PlaceSlideRules::Move(size_t tile, Way way) {
  if (tile >= at.size()) return -1;
  const int to = links[at[tile]][static_cast<int>(way)];
  if (to < 0 || IsTaken(to)) return -1;
  at[tile] = to;
  return to;
}

namespace {

// Lays out a PlaceSlideRules board: `places` are objects where the places lie, `links` their neighbours (six numbers
// a place, in the order up, up-left, down-left, down, down-right, up-right; -1 for none), and `tiles` the pictures,
// with PointerEvents, that start in `starts` and win in `wins`. A swipe on a tile slides it to the empty neighbour
// that way; a tap counts as a swipe upwards.
class PlaceSlide : public Puzzle {
 public:
  void Describe(Description& d) override {
    Puzzle::Describe(d);
    TOLV_FIELDS(places, links, tiles, starts, wins, slideSeconds);
  }

  std::vector<Ref<Object>> places;
  std::vector<std::string> links;
  std::vector<Ref<Object>> tiles;
  std::vector<int> starts;
  std::vector<int> wins;
  float slideSeconds = 0.4f;

 private:
  void OnLoad(Problems& problems) override {
    Puzzle::OnLoad(problems);
    const PlaceSlideRules board = Board();
    const auto takesSwipes = [](const Ref<Object>& tile) { return tile && tile->Get<PointerEvents>(); };
    if (board.links.size() != links.size() || places.size() != links.size() || !board.IsSound() ||
        tiles.size() != starts.size() || !std::ranges::all_of(tiles, takesSwipes) ||
        std::ranges::any_of(places, [](const Ref<Object>& place) { return !place; })) {
      return problems.Add(Self().where,
                          "needs a place and six mutual neighbours (or -1) for each link, and a tile with "
                          "PointerEvents, a start and a winning place in distinct places for each tile");
    }
    for (size_t tile = 0; tile < tiles.size(); ++tile) {
      tiles[tile]->Get<PointerEvents>()->onUp.Add(this, [this, tile](const PointerEvent& event) {
        if (!event.cancelled) Swipe(tile, event.position - event.pressPosition);
      });
    }
  }

  PlaceSlideRules Board() const {
    PlaceSlideRules board{.at = starts, .wins = wins};
    for (const std::string& text : links) {
      if (const auto parsed = PlaceSlideRules::LinksOf(text)) board.links.push_back(*parsed);
    }
    return board;
  }

  void ResetBoard() override {
    rules_ = Board();
    for (size_t tile = 0; tile < tiles.size(); ++tile) tiles[tile]->position = places[rules_.at[tile]]->position;
  }
  bool IsSolved() const override { return rules_.IsSolved(); }
  void ShowSolution() override {
    rules_.at = rules_.wins;
    for (size_t tile = 0; tile < tiles.size(); ++tile) tiles[tile]->position = places[rules_.at[tile]]->position;
  }

  void Swipe(size_t tile, Vec2 swipe) {
    if (!CanPlay()) return;
    const auto way = PlaceSlideRules::WayOfSwipe(swipe.x, swipe.y);
    if (!way) return;
    const int to = rules_.Move(tile, *way);
    if (to < 0) return;
    Play("slide");
    MovePiece(*tiles[tile], places[to]->position, slideSeconds, [this] { EndMove(); });
  }

  PlaceSlideRules rules_;
};

TOLV_COMPONENT(PlaceSlide);

}  // namespace
}  // namespace tolv::puzzles
