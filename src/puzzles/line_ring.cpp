/*
 * Turns a swipe from a piece into a slide along a line or a turn of a ring. Swipe measures the way
 * from press to release, Reached picks the point it aims at, Decide names the move, and Apply
 * plays it on `at`, the list of the point each piece stands on. The pictures then glide to the
 * points in `at`. The methods index the lists without checking them, so OnLoad first has IsSound
 * accept the board.
 */
#include "puzzles/line_ring.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/ui/pointer_events.h"
#include "puzzles/puzzle.h"

namespace tolv::puzzles {

using Move = LineRingRules::Move;

bool LineRingRules::IsSound() const {
  const auto known = [this](int point) { return point >= 0 && point < std::ssize(points); };
  const auto allKnown = [&](const std::vector<int>& list) { return std::ranges::all_of(list, known); };
  if (lines.empty() || lines.size() > 3 || rings.size() > 2) return false;
  if (!std::ranges::all_of(lines, [&](const auto& line) { return line.size() >= 2 && allKnown(line); })) return false;
  if (!std::ranges::all_of(rings,
                           [&](const auto& ring) { return ring.size() >= 5 && ring.size() <= 35 && allKnown(ring); })) {
    return false;
  }
  if (at.empty() || at.size() != targets.size() || !allKnown(at) || !allKnown(targets)) return false;
  // A set drops repeats, so it comes out smaller than the list when two pieces share a start or a
  // target.
  return std::set<int>(at.begin(), at.end()).size() == at.size() &&
         std::set<int>(targets.begin(), targets.end()).size() == targets.size();
}

int LineRingRules::PieceOn(int point) const {
  const auto found = std::ranges::find(at, point);
  return found == at.end() ? -1 : static_cast<int>(found - at.begin());
}

std::optional<size_t> LineRingRules::PlaceIn(const std::vector<int>& list, int point) const {
  const auto found = std::ranges::find(list, point);
  if (found == list.end()) return std::nullopt;
  return static_cast<size_t>(found - list.begin());
}

int LineRingRules::LineOf(int point) const {
  for (size_t line = 0; line < lines.size(); ++line) {
    if (PlaceIn(lines[line], point)) return static_cast<int>(line);
  }
  return -1;
}

// Collects what `to` is to `from`, a neighbour on the line or on a ring, and then lets the angle
// to the middle confirm a turn. An empty Move means that the swipe does nothing.
Move LineRingRules::Decide(int from, int to) const {
  const int line = LineOf(from);
  if (line < 0) return {};
  const std::vector<int>& points_ = lines[line];
  const size_t place = *PlaceIn(points_, from);
  int way = 0;
  if (place + 1 < points_.size() && points_[place + 1] == to) way = 1;
  if (place > 0 && points_[place - 1] == to) way = -1;
  std::optional<int> ring;
  // Rings are searched only when `to` is not next on the line, so a neighbour on the line always
  // gives a slide, whatever the angle.
  for (size_t r = 0; r < rings.size() && way == 0; ++r) {
    const std::optional<size_t> mine = PlaceIn(rings[r], from);
    const std::optional<size_t> theirs = PlaceIn(rings[r], to);
    const size_t count = rings[r].size();
    // The remainder closes the ring: in a ring of 8, place 7 is next to place 0.
    if (mine && theirs && ((*mine + 1) % count == *theirs || (*theirs + 1) % count == *mine))
      ring = static_cast<int>(r);
  }
  if (way == 0 && !ring) return {};
  const Vec2 step = points[to] - points[from];
  const Vec2 inwards = middle - points[from];
  const float lengths = step.Length() * inwards.Length();
  float angle = 0;
  // A step of no length, or a piece standing on the middle, has no angle and would divide by zero.
  // The angle then stays 0, which is never a turn.
  if (lengths >= 1e-15f) {
    // Rounding can carry the cosine just past 1, where acos gives no number.
    const float cosine = std::clamp((step.x * inwards.x + step.y * inwards.y) / lengths, -1.0f, 1.0f);
    angle = std::acos(cosine) * 180.0f / 3.14159265f;
  }
  // In a ring of n even points, a step to the neighbour meets the way in at 90 - 180 / n degrees:
  // 54 for 5 points, 67.5 for 8, about 84.9 for 35.
  if (ring && angle > 50 && angle < 85) {
    // Rings are listed clockwise: a step that turns to the right of the way in goes clockwise.
    const float cross = inwards.x * step.y - inwards.y * step.x;
    // With the middle straight below, inwards is (0, -1); a step of (1, 0) gives a cross of 1 and
    // so way 1, and (-1, 0) gives -1.
    return {Move::Kind::kTurn, *ring, cross >= 0 ? 1 : -1};
  }
  if (way == 0) return {};
  return {Move::Kind::kSlide, line, way};
}

std::optional<int> LineRingRules::Reached(int from, Vec2 way, float reach, float radius) const {
  const float length = way.Length();
  // A swipe without length has no direction, and the division below needs one.
  if (length <= 0.00001f) return std::nullopt;
  const Vec2 unit = way / length;
  std::optional<int> best;
  float nearest = reach;
  for (int point = 0; point < std::ssize(points); ++point) {
    if (point == from) continue;
    const Vec2 offset = points[point] - points[from];
    // The offset is split into its part along the swipe and its part to the side. For a swipe to
    // the right and a point at (100, 30), along is 100 and across is 30. A negative along lies
    // behind the piece.
    const float along = offset.x * unit.x + offset.y * unit.y;
    const float across = std::abs(offset.x * unit.y - offset.y * unit.x);
    if (along <= 0 || along > nearest + radius || across > radius) continue;
    nearest = along;
    best = point;
  }
  // The point is chosen by place alone and tested afterwards. If it allows no move, the swipe has
  // no target; no second choice is tried.
  if (best && Decide(from, *best).kind == Move::Kind::kNone) return std::nullopt;
  return best;
}

std::vector<int> LineRingRules::Apply(const Move& move) {
  std::vector<int> moved;
  if (move.kind == Move::Kind::kSlide && move.which >= 0 && move.which < std::ssize(lines) && move.way != 0) {
    const std::vector<int>& line = lines[move.which];
    const int count = static_cast<int>(line.size());
    // Works on `at` itself, so a point freed by one step is already free for the next.
    const auto advance = [&](int from, int to) {
      const int piece = PieceOn(line[from]);
      if (piece < 0 || PieceOn(line[to]) >= 0) return;
      at[piece] = line[to];
      if (std::ranges::find(moved, piece) == moved.end()) moved.push_back(piece);
    };
    if (move.way > 0) {
      // Goes from the end the pieces move towards, so the front one makes room for those behind.
      // With pieces at places 0 and 1 of four, 1 goes to 2 and then 0 to 1. In the opposite order
      // the first would be blocked and the second carried on to the end.
      for (int i = count - 2; i >= 0; --i) advance(i, i + 1);
    } else {
      for (int i = 1; i < count; ++i) advance(i, i - 1);
    }
  } else if (move.kind == Move::Kind::kTurn && move.which >= 0 && move.which < std::ssize(rings)) {
    const std::vector<int>& ring = rings[move.which];
    const int count = static_cast<int>(ring.size());
    std::vector<int> pieces(count);
    // The ring is noted down before anything moves. While `at` is being rewritten, two pieces can
    // share a point for a moment, and PieceOn would then find the wrong one.
    for (int i = 0; i < count; ++i) pieces[i] = PieceOn(ring[i]);
    for (int i = 0; i < count; ++i) {
      if (pieces[i] < 0) continue;
      // The second remainder brings a negative place back into range: from place 0 of 8, a way of
      // -1 gives -1 and then 7.
      at[pieces[i]] = ring[((i + move.way) % count + count) % count];
      moved.push_back(pieces[i]);
    }
  }
  return moved;
}

namespace {

// Plays LineRingRules: `points` lie where the scene puts them, `pieces` are swiped (each has PointerEvents) and glide
// to their points; `startPoints` and `targets` are point numbers, and `marks`, one for each piece, are laid on its
// target. A swipe shorter than `minSwipe` is no move. The middle is `middle`. A gem that stands on a ring between the
// lines is not swiped itself, only carried round by its ring: a swipe from it shows `offLine`, a line that says so,
// until the next move.
class LineRing : public Puzzle {
 public:
  void Describe(Description& d) override {
    Puzzle::Describe(d);
    TOLV_FIELDS(points, lines, rings, middle, pieces, startPoints, targets, marks, offLine, reach, radius, minSwipe,
                glideSeconds);
  }

  std::vector<Ref<Object>> points;
  std::vector<std::vector<int>> lines;
  std::vector<std::vector<int>> rings;
  Vec2 middle;
  std::vector<Ref<Object>> pieces;
  std::vector<int> startPoints;
  std::vector<int> targets;
  std::vector<Ref<Object>> marks;
  Ref<Object> offLine;
  float reach = 400;
  float radius = 60;
  float minSwipe = 20;
  float glideSeconds = 0.5f;

 private:
  LineRingRules Fresh() const {
    LineRingRules rules{.middle = middle, .lines = lines, .rings = rings, .at = startPoints, .targets = targets};
    // A missing point still takes a slot, so that the numbers of the points after it stay right;
    // OnLoad then refuses the board.
    for (const Ref<Object>& point : points) rules.points.push_back(point ? point->position : Vec2());
    return rules;
  }

  void OnLoad(Problems& problems) override {
    Puzzle::OnLoad(problems);
    if (!Fresh().IsSound() || pieces.size() != startPoints.size() ||
        std::ranges::any_of(points, [](const Ref<Object>& point) { return !point; }) ||
        std::ranges::any_of(pieces, [](const Ref<Object>& piece) { return !piece; })) {
      return problems.Add(Self().where,
                          "a line-and-ring board needs one to three lines of points, rings of 5 to 35 points, and a "
                          "piece with its own free start and target for each");
    }
    for (size_t piece = 0; piece < pieces.size(); ++piece) {
      // Marks may be fewer than pieces, or empty. The target needs no check of its own, since
      // IsSound has matched it to a point.
      if (piece < marks.size() && marks[piece]) marks[piece]->position = points[targets[piece]]->position;
      if (auto* events = pieces[piece]->Get<PointerEvents>()) {
        events->onDown.Add(this, [this, piece](const PointerEvent& event) { pressed_[piece] = event.position; });
        events->onUp.Add(this, [this, piece](const PointerEvent& event) { Swipe(piece, event); });
      }
    }
    // One slot for each piece, which the handlers above write and read by piece number.
    pressed_.resize(pieces.size());
  }

  void ResetBoard() override {
    if (offLine) offLine->Hide();
    rules_ = Fresh();
    for (size_t piece = 0; piece < pieces.size(); ++piece) pieces[piece]->position = points[rules_.at[piece]]->position;
  }
  bool IsSolved() const override { return rules_.IsSolved(); }
  void ShowSolution() override {
    rules_.at = rules_.targets;
    for (size_t piece = 0; piece < pieces.size(); ++piece) pieces[piece]->position = points[rules_.at[piece]]->position;
  }

  void Swipe(size_t piece, const PointerEvent& event) {
    if (!CanPlay() || event.cancelled) return;
    const Vec2 way = event.position - pressed_[piece];
    if (way.Length() < minSwipe) return;
    Play("whoosh");
    // Decide gives no move from a point that is on no line. The next swipe that is long enough
    // sets this again, and so hides it if that piece is on a line.
    if (offLine) offLine->SetActive(!rules_.IsOnALine(rules_.at[piece]));
    const std::optional<int> to = rules_.Reached(rules_.at[piece], way, reach, radius);
    if (!to) return Play("wrong");
    const std::vector<int> moved = rules_.Apply(rules_.Decide(rules_.at[piece], *to));
    if (moved.empty()) return Play("wrong");
    Play("slide");
    // `at` already holds the new points here, so only the pictures still have to catch up; EndMove
    // waits until the glide time is over.
    for (int each : moved) MovePiece(*pieces[each], points[rules_.at[each]]->position, glideSeconds);
    Busy(glideSeconds, [this] { EndMove(); });
  }

  LineRingRules rules_;
  std::vector<Vec2> pressed_;
};

TOLV_COMPONENT(LineRing);

}  // namespace
}  // namespace tolv::puzzles
