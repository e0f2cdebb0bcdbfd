/*
 * Flies a ball in fixed time steps against walls, blocks and a paddle, with the rules apart from
 * the objects on screen. OnLoad copies the layout into a Setup, from which Reset can always
 * restore the start. On each update the component turns frame time into whole steps, moves the
 * paddle and then the ball in each, and answers the returned Events with sounds, bursts and the
 * win. Place copies the result back to the objects. Block indices mean the same in the Setup, in
 * `standing`, in Events and in the component's `blocks`.
 */
#include "puzzles/brick_breaker.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/pointer_events.h"

namespace tolv::puzzles {
namespace {

// A point inside the box comes back unchanged, which makes the gap to it zero; Reflect has to
// allow for that.
Vec2 ClosestPoint(const BrickRules::Box& box, Vec2 point) {
  return {std::clamp(point.x, box.centre.x - box.half.x, box.centre.x + box.half.x),
          std::clamp(point.y, box.centre.y - box.half.y, box.centre.y + box.half.y)};
}

// Too short a vector gives zero rather than a division by almost nothing.
Vec2 Unit(Vec2 v, float shortest) { return v.Length() < shortest ? Vec2{} : v.Normalized(); }

}  // namespace

BrickRules::BrickRules(Setup setup) : setup_(std::move(setup)) { Reset(); }

void BrickRules::Reset() {
  ball = setup_.ball;
  direction = kStartDirection;
  paddleX = setup_.paddle.centre.x;
  standing.assign(setup_.blocks.size(), true);
  // One more than the blocks: the last entry is the paddle's.
  touching_.assign(setup_.blocks.size() + 1, false);
  won = false;
}

void BrickRules::Clear() {
  standing.assign(setup_.blocks.size(), false);
  won = true;
}

int BrickRules::Standing() const { return static_cast<int>(std::ranges::count(standing, true)); }

void BrickRules::SetDirection(Vec2 to) {
  if (Dot(to, to) > 0.0001f) direction = to.Normalized();
}

bool BrickRules::Touches(const Box& box) const {
  const Vec2 gap = ball - ClosestPoint(box, ball);
  return Dot(gap, gap) < setup_.radius * setup_.radius;
}

// Mirrors the direction about the line from the touched point to the ball: (0.6, -0.8) on a flat
// top with normal (0, 1) becomes (0.6, 0.8). With the ball's middle inside the box there is no
// such line, so the line from the box's middle is used, and failing that the ball goes straight
// back.
void BrickRules::Reflect(const Box& box) {
  Vec2 normal = Unit(ball - ClosestPoint(box, ball), 0.00001f);
  if (Dot(normal, normal) < 1e-10f) normal = Unit(ball - box.centre, 0.00001f);
  if (Dot(normal, normal) < 1e-10f) normal = -direction;
  direction = Unit(direction - 2 * Dot(direction, normal) * normal, 0.00001f);
}

// Runs after Reflect and keeps the upward or downward sense that gave. For (0.6, 0.8) at the
// paddle's right end, x becomes 1.1, which normalizes to about (0.81, 0.59); that is flatter than
// kMostSlant, so the ball leaves at (0.8, 0.6).
void BrickRules::Aim() {
  const Box bar = Paddle();
  const float x = direction.x + kAim * std::clamp((ball.x - bar.centre.x) / bar.half.x, -1.f, 1.f);
  const float up = direction.y < 0 ? -1.f : 1.f;
  direction = Vec2(x, direction.y).Normalized();
  const float slant = std::abs(direction.x);
  if (slant >= kLeastSlant && slant <= kMostSlant) return;
  // With no sideways lean left, the side of the paddle it landed on decides.
  const float way = x != 0 ? x : ball.x - bar.centre.x;
  const float kept = std::clamp(slant, kLeastSlant, kMostSlant);
  direction = {std::copysign(kept, way), up * std::sqrt(1 - kept * kept)};
}

BrickRules::Events BrickRules::Step(float seconds) {
  Events events;
  const float r = setup_.radius;
  // Walls are tested before the move, so a ball that reaches one in this step turns in the next.
  if (setup_.upperRight.x < ball.x + r || setup_.lowerLeft.x > ball.x - r) {
    direction.x = -direction.x;
    ++events.bounces;
  }
  if (setup_.upperRight.y < ball.y + r || setup_.lowerLeft.y > ball.y - r) {
    direction.y = -direction.y;
    ++events.bounces;
  }
  ball += direction * setup_.speed * seconds;

  // A touch counts as it begins; a block that has broken touches nothing.
  for (size_t i = 0; i <= setup_.blocks.size(); ++i) {
    const bool isPaddle = i == setup_.blocks.size();
    const Box box = isPaddle ? Paddle() : setup_.blocks[i];
    const bool touches = (isPaddle || standing[i]) && Touches(box);
    if (touches && !touching_[i]) {
      // Changes the direction but not the position, so the blocks still to come in this loop are
      // tested against the same ball.
      Reflect(box);
      if (isPaddle) Aim();
      ++events.bounces;
      if (!isPaddle) {
        standing[i] = false;
        events.broken.push_back(static_cast<int>(i));
      }
    }
    touching_[i] = touches;
  }
  // Asking for a block broken in this very step reports `cleared` once, and not for a board
  // emptied by Clear.
  if (!events.broken.empty() && !won && Standing() == 0 && !setup_.blocks.empty()) {
    won = true;
    events.cleared = true;
  }
  // Comes after the win, so a ball that breaks the last block can't lose in the same step. Reset
  // leaves `events` alone, and what broke before the loss is still reported.
  if (!won && ball.y <= setup_.paddle.centre.y - setup_.loseMargin) {
    Reset();
    events.lost = true;
  }
  return events;
}

bool BrickRules::MovePaddle(float way, float seconds) {
  if (way == 0) return false;
  const float step = setup_.paddleSpeed * way * seconds;
  const float half = setup_.paddle.half.x;
  // With walls at -5 and 5, a half width of 1 and a step of 0.12, a paddle at 3.9 would reach
  // 5.02, so it stays at 3.9.
  if (paddleX + half + step > setup_.upperRight.x || paddleX - half + step < setup_.lowerLeft.x) return false;
  paddleX += step;
  return true;
}

void BrickBreaker::Describe(Description& d) {
  Puzzle::Describe(d);
  TOLV_FIELDS(lowerLeft, upperRight, ballSpeed, ballRadius, paddleSpeed, loseMargin, fixedStep, burstSeconds,
              tapSeconds);
  TOLV_FIELDS(bounceSound, breakSound, ball, paddle, blocks, left, right, effects, burst);
  TOLV_OPERATIONS(Steer);
}

void BrickBreaker::OnLoad(Problems& problems) {
  Puzzle::OnLoad(problems);
  const auto held = [](const Ref<Object>& button) { return !button || button->Get<PointerEvents>(); };
  // A fixedStep of zero or less must be refused: the loop in OnUpdate would never use up the time
  // owed.
  if (!ball || !paddle || blocks.empty() || std::ranges::any_of(blocks, [](const Ref<Object>& b) { return !b; }) ||
      !held(left) || !held(right) || !effects || fixedStep <= 0 || lowerLeft.x >= upperRight.x ||
      lowerLeft.y >= upperRight.y) {
    return problems.Add(Self().where,
                        "needs a field, a ball, a paddle, blocks, somewhere for effects, and buttons that can be held");
  }
  BrickRules::Setup setup{.lowerLeft = lowerLeft,
                          .upperRight = upperRight,
                          .ball = ball->position,
                          .speed = ballSpeed,
                          .radius = ballRadius,
                          .paddle = {paddle->position, paddle->size / 2},
                          .paddleSpeed = paddleSpeed,
                          .loseMargin = loseMargin};
  for (const Ref<Object>& block : blocks) setup.blocks.push_back({block->position, block->size / 2});
  rules_ = BrickRules(std::move(setup));
  Hold(left, -1);
  Hold(right, 1);
}

void BrickBreaker::Hold(const Ref<Object>& button, float way) {
  if (!button) return;
  auto* events = button->Get<PointerEvents>();
  events->onDown.Add(this, [this, way](const PointerEvent&) {
    steering_ = way;
    held_ = true;
    nudge_ = tapSeconds;
  });
  events->onUp.Add(this, [this, way](const PointerEvent&) {
    // Only the button that steers now can stop the paddle: press left, then right, and letting go
    // of left changes nothing. steering_ is kept, as the rest of a tap's nudge_ still needs its
    // way.
    if (steering_ == way) held_ = false;
  });
}

void BrickBreaker::ResetBoard() {
  rules_.Reset();
  owed_ = 0;
  held_ = false;
  nudge_ = 0;
  steering_ = 0;
  // A burst may already be gone through its timer, hence the test on each.
  for (Ref<Object>& made : bursts_) {
    if (made) made->Destroy();
  }
  bursts_.clear();
  Place();
}

void BrickBreaker::ShowSolution() {
  rules_.Clear();
  Place();
}

void BrickBreaker::OnUpdate() {
  // After the last block the ball flies on until the frame completes, and can no longer lose.
  if (!CanPlay() && !(IsGameWin() && rules_.won)) {
    // Time spent out of play is dropped, so the ball doesn't leap ahead when play goes on.
    owed_ = 0;
    return;
  }
  // The cap limits the catching up after a long frame: at a fixedStep of 0.02, to 12 steps. What
  // is left over waits for the next frame.
  owed_ = std::min(owed_ + Time::Delta(), 0.25f);
  for (; owed_ >= fixedStep; owed_ -= fixedStep) {
    // CanPlay is asked again at each step because Win may have been called earlier in this loop.
    if (CanPlay() && (held_ || nudge_ > 0)) rules_.MovePaddle(steering_, fixedStep);
    nudge_ = std::max(0.f, nudge_ - fixedStep);
    const BrickRules::Events events = rules_.Step(fixedStep);
    if (events.bounces > 0 && !bounceSound.empty()) Play(bounceSound);
    for (const int broken : events.broken) {
      if (!breakSound.empty()) Play(breakSound);
      if (burst.IsEmpty()) continue;
      Object& made = burst.Make(*effects);
      made.position = blocks[broken]->position;
      bursts_.push_back(&made);
      // Holds a Ref because ResetBoard may destroy the burst before the time is up.
      After(burstSeconds, [made = Ref<Object>(&made)] {
        if (made) made->Destroy();
      });
    }
    if (events.lost) Play("wrong");
    if (events.cleared) Win();
  }
  Place();
}

void BrickBreaker::Place() {
  ball->position = rules_.ball;
  paddle->position.x = rules_.paddleX;
  for (size_t i = 0; i < blocks.size(); ++i) blocks[i]->SetActive(i < rules_.standing.size() && rules_.standing[i]);
}

TOLV_COMPONENT(BrickBreaker);

}  // namespace tolv::puzzles
