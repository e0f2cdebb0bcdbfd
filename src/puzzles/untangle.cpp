#include "puzzles/untangle.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/anim/tween.h"
#include "engine/ui/pointer_events.h"
#include "level/core/base_level_manager.h"
#include "puzzles/puzzle.h"

namespace tolv::puzzles {

namespace {

// Columns and rows of the eight directions; rows count downwards.
constexpr int kSteps[8][2] = {{1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}};

float CrossOf(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Lays out an UntangleRules board under its child `cells` and the lines under `lines`; the points (which have
// PointerEvents) are moved at a swipe. A swipe that moves nothing is seen to: the point leans the way it was swiped and
// springs back (a mere tap makes it pulse), and `refusedText`, if given, says how a point moves.
class Untangle : public Puzzle {
 public:
  void Describe(Description& d) override {
    Puzzle::Describe(d);
    TOLV_FIELDS(rows, starts, chain, pieces, place, target, line, pitch, moveSeconds, resetsWhenShown, refusedText);
  }

  std::vector<std::string> rows;
  std::vector<int> starts;
  std::vector<int> chain;
  std::vector<Ref<Object>> pieces;
  Blueprint place, target, line;
  // Of a unit.
  float pitch = 150;
  float moveSeconds = 0.6f;
  bool resetsWhenShown = true;
  TextKey refusedText;

 private:
  void OnLoad(Problems& problems) override {
    Puzzle::OnLoad(problems);
    rules_ = {rows, starts, chain};
    const auto onPlace = [this](int cell) { return rules_.IsPlace(cell); };
    const auto isPiece = [this](int point) { return point >= 0 && point < std::ssize(starts); };
    const auto takesSwipes = [](const Ref<Object>& piece) { return piece && piece->Get<PointerEvents>(); };
    const auto isEven = [this](const std::string& row) { return row.size() == rows.front().size(); };
    if (rows.empty() || !std::ranges::all_of(rows, isEven) || starts.size() != pieces.size() ||
        !std::ranges::all_of(starts, onPlace) || !std::ranges::all_of(chain, isPiece) ||
        !std::ranges::all_of(pieces, takesSwipes)) {
      return problems.Add(Self().where, "an untangle board needs a place for each point and a chain of its points");
    }
    Object& cells = Self().At("cells");
    for (int cell = 0; cell < std::ssize(rows) * rules_.Width(); ++cell) {
      if (rules_.IsPlace(cell)) (rules_.IsTarget(cell) ? target : place).Make(cells).position = PlaceOf(cell);
    }
    // Each wire is drawn as a run of straight pieces, enough for it to bow round the posts it passes.
    const size_t segments = UntangleRules::kWireCorners - 1;
    for (size_t i = 0; i + 1 < chain.size(); ++i) {
      std::vector<Object*>& wire = lines_.emplace_back();
      for (size_t segment = 0; segment < segments; ++segment) wire.push_back(&line.Make(Self().At("lines")));
    }
    for (size_t i = 0; i < pieces.size(); ++i) {
      PointerEvents& events = *pieces[i]->Get<PointerEvents>();
      events.onDown.Add(this, [this](const PointerEvent&) {
        if (CanPlay()) Play("tap");
      });
      events.onUp.Add(this, [this, i](const PointerEvent& event) {
        if (!event.cancelled) Swipe(i, event);
      });
    }
  }

  void OnEnable() override {
    if (resetsWhenShown) ResetLevel();
  }
  void OnUpdate() override { DrawLines(); }

  void ResetBoard() override {
    rules_ = {rows, starts, chain};
    for (size_t i = 0; i < pieces.size(); ++i) pieces[i]->position = PlaceOf(starts[i]);
    DrawLines();
  }
  bool IsSolved() const override { return rules_.IsSolved(); }

  Vec2 PlaceOf(int cell) const {
    const Vec2 middle((rules_.Width() - 1) / 2.0f, -(std::ssize(rows) - 1) / 2.0f);
    return (rules_.PlaceOf(cell) - middle) * pitch;
  }

  // A swipe made while another point still moves is kept, and made in its turn once the board is still.
  void Swipe(size_t point, const PointerEvent& event) {
    const Object& board = Self();
    const Vec2 swipe = (board.WorldToLocal(event.position) - board.WorldToLocal(event.pressPosition)) / pitch;
    WhenStill([this, point, swipe] { Move(point, swipe); });
  }

  void Move(size_t point, Vec2 swipe) {
    Play("slide");
    if (!rules_.Move(point, swipe)) return Refuse(point, swipe);
    MovePiece(*pieces[point], PlaceOf(rules_.points[point]), moveSeconds, [this] {
      Play("latch");
      EndMove();
    });
  }

  void Refuse(size_t point, Vec2 swipe) {
    Play("wrong");
    if (!refusedText.empty()) Hub().ShowAlphaText(refusedText);
    Object& piece = *pieces[point];
    const Vec2 home = PlaceOf(rules_.points[point]);
    const float length = std::hypot(swipe.x, swipe.y);
    if (UntangleRules::Direction(swipe) < 0 || length <= 0) {
      tween::Punch(this, &piece, 0.2f, 0.3f);
      return;
    }
    // A fifth of the way towards where it was sent, and back.
    MovePiece(piece, home + swipe / length * (pitch * kLean), 0.1f,
              [this, point, home] { MovePiece(*pieces[point], home, 0.15f); });
  }

  static constexpr float kLean = 0.2f;

  // A wire keeps this far, in places, from the middle of a post that it passes: clear of the post's ring.
  static constexpr float kClearance = 0.42f;

  void DrawLines() {
    std::vector<Vec2> posts;
    for (const Ref<Object>& piece : pieces) posts.push_back(piece->position);
    // The places are laid out about the board's middle.
    const Vec2 middle(0, 0);
    for (size_t i = 0; i < lines_.size(); ++i) {
      std::vector<Vec2> others;
      for (size_t post = 0; post < posts.size(); ++post) {
        if (post != static_cast<size_t>(chain[i]) && post != static_cast<size_t>(chain[i + 1])) {
          others.push_back(posts[post]);
        }
      }
      const std::vector<Vec2> path =
          UntangleRules::WirePath(posts[chain[i]], posts[chain[i + 1]], others, middle, pitch * kClearance);
      for (size_t piece = 0; piece < lines_[i].size(); ++piece) {
        Object& segment = *lines_[i][piece];
        const bool drawn = piece + 1 < path.size();
        if (segment.IsActive() != drawn) segment.SetActive(drawn);
        if (!drawn) continue;
        const Vec2 from = path[piece];
        const Vec2 along = path[piece + 1] - from;
        segment.position = from + along / 2;
        segment.SetSize(Vec2(std::hypot(along.x, along.y), segment.Size().y));
        segment.angle = std::atan2(along.y, along.x) * 180 / std::numbers::pi_v<float>;
      }
    }
  }

  UntangleRules rules_;
  // The pieces of each wire, in the chain's order.
  std::vector<std::vector<Object*>> lines_;
};

TOLV_COMPONENT(Untangle);

}  // namespace

int UntangleRules::Direction(Vec2 swipe) {
  if (std::hypot(swipe.x, swipe.y) < kShortestSwipe) return -1;
  float degrees = std::atan2(swipe.y, swipe.x) * 180 / std::numbers::pi_v<float>;
  if (degrees < 0) degrees += 360;
  return static_cast<int>(std::floor((degrees + 22.5f) / 45)) % 8;
}

bool UntangleRules::Cross(Vec2 a0, Vec2 a1, Vec2 b0, Vec2 b1) {
  const Vec2 r = a1 - a0;
  const Vec2 s = b1 - b0;
  const float d = CrossOf(r, s);
  // Parallel lines never cross.
  if (std::abs(d) < 8 * std::numeric_limits<float>::min()) return false;
  const float t = CrossOf(b0 - a0, s) / d;
  const float u = CrossOf(b0 - a0, r) / d;
  return t > 0 && t < 1 && u > 0 && u < 1;
}

std::vector<Vec2> UntangleRules::WirePath(Vec2 from, Vec2 to, const std::vector<Vec2>& posts, Vec2 middle,
                                          float clearance) {
  const Vec2 along = to - from;
  const float length = std::hypot(along.x, along.y);
  if (length <= 0) return {from, to};
  const Vec2 unit = along / length;
  // How far the middle of the bow stands off the line: a bow of height h stands 4 h s (1 - s) off it at the share s.
  float height = 0;
  for (const Vec2& post : posts) {
    const Vec2 offset = post - from;
    const float share = (offset.x * unit.x + offset.y * unit.y) / length;
    if (std::abs(CrossOf(unit, offset)) < clearance / 10 && share > 0.05f && share < 0.95f) {
      height = std::max(height, clearance / (4 * share * (1 - share)));
    }
  }
  if (height == 0) return {from, to};
  Vec2 normal(-unit.y, unit.x);
  // Away from the middle of the board, so that a bow bends outwards; up, or else left, on a line through the middle.
  const float side = CrossOf(unit, (from + to) / 2 - middle);
  const bool flip = std::abs(side) > clearance / 100 ? side < 0 : (normal.y < 0 || (normal.y == 0 && normal.x > 0));
  if (flip) normal = normal * -1.0f;
  std::vector<Vec2> path;
  for (size_t corner = 0; corner < kWireCorners; ++corner) {
    const float share = static_cast<float>(corner) / (kWireCorners - 1);
    path.push_back(from + along * share + normal * (4 * height * share * (1 - share)));
  }
  path.front() = from;
  path.back() = to;
  return path;
}

int UntangleRules::Target(size_t point, Vec2 swipe) const {
  const int way = Direction(swipe);
  if (way < 0) return -1;
  const int from = points.at(point);
  const int column = from % Width() + kSteps[way][0];
  const int row = from / Width() + kSteps[way][1];
  if (column < 0 || column >= Width() || row < 0 || row >= std::ssize(rows)) return -1;
  const int cell = row * Width() + column;
  return IsPlace(cell) && std::ranges::count(points, cell) == 0 ? cell : -1;
}

bool UntangleRules::Move(size_t point, Vec2 swipe) {
  const int cell = Target(point, swipe);
  if (cell < 0) return false;
  points[point] = cell;
  return true;
}

bool UntangleRules::IsTangled() const {
  for (size_t i = 0; i + 1 < chain.size(); ++i) {
    for (size_t j = i + 1; j + 1 < chain.size(); ++j) {
      if (Cross(PlaceOf(points[chain[i]]), PlaceOf(points[chain[i + 1]]), PlaceOf(points[chain[j]]),
                PlaceOf(points[chain[j + 1]]))) {
        return true;
      }
    }
  }
  return false;
}

bool UntangleRules::IsSolved() const {
  return !IsTangled() && std::ranges::all_of(points, [this](int cell) { return IsTarget(cell); });
}

bool UntangleRules::IsPlace(int cell) const {
  if (cell < 0 || Width() == 0 || cell >= std::ssize(rows) * Width()) return false;
  const char c = rows[cell / Width()][cell % Width()];
  return c == '.' || c == 'o';
}

bool UntangleRules::IsTarget(int cell) const { return IsPlace(cell) && rows[cell / Width()][cell % Width()] == 'o'; }

Vec2 UntangleRules::PlaceOf(int cell) const {
  return Vec2(static_cast<float>(cell % Width()), -static_cast<float>(cell / Width()));
}

}  // namespace tolv::puzzles
