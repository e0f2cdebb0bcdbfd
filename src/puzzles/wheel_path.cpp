/*
 * Keeps a grid of pieces in a rules object that knows nothing of the screen, and has a component
 * draw it and feed it swipes. A swipe changes the rules first, then the piece's picture slides
 * after them, and when the slide ends the chain is searched for. If it is whole, the same search
 * gives the cells to light and the way each wheel on it spins, which the update then plays. A
 * piece's index links map, rules, pictures and spins, so these must keep the same order.
 */
#include "puzzles/wheel_path.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>

#include "engine/ui/pointer_events.h"

namespace tolv::puzzles {

// Pieces are numbered in reading order: with the rows "Sw" and "oE" the wheel on cell 1 becomes
// piece 0 and the plain one on cell 2 piece 1.
WheelPathRules::WheelPathRules(std::vector<std::string> map) : rows_(std::move(map)) {
  width_ = rows_.empty() ? 0 : static_cast<int>(rows_[0].size());
  for (int cell = 0; cell < width_ * Height(); ++cell) {
    // At() indexes a row by the common width, so a row of another length is skipped here and left
    // for IsSound to report.
    if (static_cast<int>(rows_[static_cast<size_t>(cell / width_)].size()) != width_) continue;
    switch (At(cell)) {
      case 'S': start_ = cell; break;
      case 'E': end_ = cell; break;
      case 'w':
      case 'o':
        at_.push_back(cell);
        wheel_.push_back(At(cell) == 'w');
        break;
      default: break;
    }
  }
}

bool WheelPathRules::IsSound() const {
  const bool even = std::ranges::all_of(rows_, [this](const std::string& row) { return std::ssize(row) == width_; });
  return even && width_ > 0 && start_ >= 0 && end_ >= 0 && start_ != end_;
}

bool WheelPathRules::IsPlace(int cell) const { return cell >= 0 && cell < width_ * Height() && At(cell) != ' '; }

bool WheelPathRules::Takes(int cell) const {
  return IsPlace(cell) && At(cell) != '#' && cell != start_ && cell != end_ && PieceAt(cell) < 0;
}

int WheelPathRules::PieceAt(int cell) const {
  for (size_t piece = 0; piece < at_.size(); ++piece) {
    if (at_[piece] == cell) return static_cast<int>(piece);
  }
  return -1;
}

bool WheelPathRules::Move(size_t piece, Way way) {
  const int to = NextCell(at_.at(piece), way, width_, Height());
  if (!Takes(to)) return false;
  at_[piece] = to;
  return true;
}

std::vector<int> WheelPathRules::Path() const {
  if (!IsSound()) return {};
  // A breadth-first search, so the chain found is a shortest one. The map is also the set of cells
  // already reached, and the start's -1 stops the walk back. For the row "SwwE" it ends as 0:-1,
  // 1:0, 2:1, 3:2, which gives the path 0, 1, 2, 3.
  std::map<int, int> cameFrom{{start_, -1}};
  std::deque<int> queue{start_};
  while (!queue.empty()) {
    const int cell = queue.front();
    queue.pop_front();
    if (cell == end_) {
      std::vector<int> path;
      for (int at = end_; at >= 0; at = cameFrom[at]) path.insert(path.begin(), at);
      return path;
    }
    for (const Way way : kWays) {
      const int next = NextCell(cell, way, width_, Height());
      if (next < 0 || cameFrom.contains(next)) continue;
      const int piece = PieceAt(next);
      // The end holds no piece and so has to be let through by name; a start right beside it is a
      // chain without wheels.
      if (next != end_ && (piece < 0 || !wheel_[static_cast<size_t>(piece)])) continue;
      cameFrom[next] = cell;
      queue.push_back(next);
    }
  }
  return {};
}

void WheelPath::Describe(Description& d) {
  Puzzle::Describe(d);
  TOLV_FIELDS(map, pieces, pitch, slideSeconds, swipeAtLeast, turnDegrees, turnSeconds, cells, place, fixed, lit);
}

Vec2 WheelPath::PlaceOf(int cell) const {
  // Works from the map and not from rules_, so it does not depend on ResetBoard having run. The
  // least width of 1 keeps an empty map from dividing by zero.
  const WheelPathRules rules(map);
  const int width = std::max(rules.Width(), 1);
  return Vec2((static_cast<float>(cell % width) - (static_cast<float>(width) - 1) / 2) * pitch,
              ((static_cast<float>(rules.Height()) - 1) / 2 - static_cast<float>(cell / width)) * pitch);
}

void WheelPath::OnLoad(Problems& problems) {
  Puzzle::OnLoad(problems);
  const WheelPathRules rules(map);
  const auto swipes = [](const Ref<Object>& piece) { return piece && piece->Get<PointerEvents>(); };
  if (!rules.IsSound() || pieces.size() != rules.Pieces() || !std::ranges::all_of(pieces, swipes) || !cells) {
    return problems.Add(Self().where,
                        "needs a map of even rows with a start and an end, and a piece with PointerEvents for each of "
                        "its wheels and plain pieces");
  }
  // The board's places, drawn once.
  for (int cell = 0; cell < rules.Width() * rules.Height(); ++cell) {
    if (!rules.IsPlace(cell)) continue;
    const bool taken = map[static_cast<size_t>(cell / rules.Width())][static_cast<size_t>(cell % rules.Width())] == '#';
    const Blueprint& picture = taken ? fixed : place;
    if (!picture.IsEmpty()) picture.Make(*cells).position = PlaceOf(cell);
  }
  for (size_t piece = 0; piece < pieces.size(); ++piece) {
    // The index is captured and not the object, because the rules know a piece only by its number.
    pieces[piece]->Get<PointerEvents>()->onUp.Add(this, [this, piece](const PointerEvent& event) {
      if (!event.cancelled) Swipe(piece, event.position - event.pressPosition);
    });
  }
}

void WheelPath::ResetBoard() {
  rules_ = WheelPathRules(map);
  turning_ = false;
  turned_ = 0;
  for (const Ref<Object>& light : lights_) {
    if (light) light->Destroy();
  }
  lights_.clear();
  for (const Ref<Object>& piece : pieces) piece->angle = 0;
  Lay();
}

void WheelPath::ShowSolution() {
  turning_ = true;
  Light();
}

void WheelPath::Swipe(size_t piece, Vec2 swipe) {
  if (!CanPlay()) return;
  Play("tap");
  // With the default of 40, a swipe of (30, 20) is about 36 long: the tap is heard but nothing
  // moves.
  if (std::hypot(swipe.x, swipe.y) < swipeAtLeast) return;
  if (!rules_.Move(piece, WayOfSwipe(swipe))) return;
  Play("slide");
  // The rules already hold the new cell, so the slide only brings the picture after them.
  MovePiece(*pieces[piece], PlaceOf(rules_.CellOf(piece)), slideSeconds, [this] {
    if (IsSolved()) {
      turning_ = true;
      Light();
    }
    EndMove();
  });
}

void WheelPath::OnUpdate() {
  if (!turning_ || turnSeconds <= 0) return;
  const float before = std::floor(turned_ / turnSeconds);
  turned_ += Time::Delta();
  // Ticks when the time passes a multiple of turnSeconds: at 0.5, going from 0.49 to 0.51 takes
  // the floor from 0 to 1. A long frame that passes several still ticks once.
  if (std::floor(turned_ / turnSeconds) > before) Play("wheel_tick");
  const float degrees = turnDegrees * turned_ / turnSeconds;
  for (size_t piece = 0; piece < pieces.size(); ++piece) {
    // Adding ten full turns changes no pose but keeps early backward angles positive: -20 becomes
    // 3580, which leaves 340.
    if (rules_.IsWheel(piece)) pieces[piece]->angle = std::fmod(spins_[piece] * degrees + 3600, 360);
  }
}

void WheelPath::Lay() {
  for (size_t piece = 0; piece < pieces.size(); ++piece) pieces[piece]->position = PlaceOf(rules_.CellOf(piece));
}

void WheelPath::Light() {
  // Along the chain each wheel turns the other way from the one before it, as meshing wheels do.
  spins_.assign(pieces.size(), -1);
  const std::vector<int> path = rules_.Path();
  for (size_t step = 0; step < path.size(); ++step) {
    const int piece = rules_.PieceAt(path[step]);
    if (piece >= 0) spins_[static_cast<size_t>(piece)] = step % 2 == 0 ? 1.0f : -1.0f;
  }
  if (lit.IsEmpty()) return;
  for (const int cell : path) {
    Object& made = lit.Make(*cells);
    made.position = PlaceOf(cell);
    lights_.emplace_back(&made);
  }
}

TOLV_COMPONENT(WheelPath);

}  // namespace tolv::puzzles
