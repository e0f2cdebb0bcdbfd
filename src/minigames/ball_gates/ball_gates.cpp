/*
 * Runs a puzzle in which balls fall from a cannon through gated wheels into coloured buckets.
 * GateField holds the rules and the state of play, while this component builds the objects, passes
 * presses on and plays the sounds. OnStart picks the stage and Build creates its board; from then
 * on OnUpdate steps the field, answers its events and calls Show, which places the objects from
 * that state. After a win, continuing runs LevelDone, which builds the next stage before it
 * reports the finished one.
 */
#include "minigames/ball_gates/ball_gates.h"

#include <algorithm>
#include <cmath>

#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/render/line.h"
#include "minigames/core/bridge.h"

namespace tolv::minigames {
namespace {

constexpr int kStages = 20;
constexpr float kGateDegrees = 45;
constexpr float kCupDepth = 10;
constexpr float kGateReach = 70;  // From the wheel's middle to where a ball leaves it.
constexpr float kPickFirstSeconds = 2.5f;

}  // namespace

TOLV_COMPONENT(BallGates);
TOLV_COMPONENT(GateWheel);

void BallGates::Describe(Description& d) {
  MiniGame::Describe(d);
  TOLV_FIELDS(stages, timerText, levelText, wheel, bucket, ball, spikes, colors, columnWidth, rowHeight, topY, bucketY,
              pickFirst, nextBall);
  TOLV_OPERATIONS(SelectWheel, PressLeft, PressRight, StageReset, LevelDone, ChangeStage);
}

void GateWheel::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(index, game);
}

void GateWheel::OnTap(const PointerEvent&) {
  if (game) game->SelectWheel(index);
}

void BallGates::OnLoad(Problems& problems) {
  MiniGame::OnLoad(problems);
  if (stages.size() != kStages) problems.Add(Self().where, "ball gates has twenty stages");
  for (size_t i = 0; i < stages.size(); ++i) {
    const GateStage& stage = stages[i];
    // Tells whether a gate's target is missing. Indices count from 0, so with four wheels 1 to 3
    // are accepted. Wheel 0 is refused because the cannon feeds it, and Show relies on that to
    // find where a falling ball started.
    const auto bad = [&](const GateTarget& to) {
      if (to.kind == "wheel") return to.index <= 0 || to.index >= std::ssize(stage.wheels);
      if (to.kind == "bucket") return to.index < 0 || to.index >= std::ssize(stage.buckets);
      return to.kind != "spikes";
    };
    for (const WheelData& data : stage.wheels) {
      if (bad(data.left.to) || bad(data.right.to))
        problems.Add(Self().where, fmt::format("stage {} leads nowhere", i + 1));
    }
    // Build leads the cannon's channel to wheel 0, so a stage without wheels could not be drawn.
    if (stage.wheels.empty() || stage.balls.size() != stage.buckets.size()) {
      problems.Add(Self().where, fmt::format("stage {} needs a wheel, and a ball for each bucket", i + 1));
    }
    // Build uses the colour code as an index into colors without a further check.
    for (const BucketData& data : stage.buckets) {
      if (data.colorCode < 0 || data.colorCode >= std::ssize(colors))
        problems.Add(Self().where, "a bucket without colour");
    }
  }
}

// A stored stage outside the twenty starts from the first.
void BallGates::OnStart() {
  // With twenty stages, 0 to 19 are kept, while -1 or 20 gives 0.
  const int stored = Bridge().GetCurrentEarnedCoinsPuzzleState();
  stageIndex = stored >= 0 && stored < std::ssize(stages) ? stored : 0;
  Build();
}

Vec2 BallGates::WheelPlace(int index) const {
  const WheelData& data = field_.Stage().wheels[index];
  // Row 0 lies at topY and higher rows further down, since y grows upwards.
  return {data.column * columnWidth, topY - data.row * rowHeight};
}

Vec2 BallGates::BucketPlace(int index) const { return {field_.Stage().buckets[index].column * columnWidth, bucketY}; }

// Gives the end point of both the drawn channel and the ball's fall, so the two meet. Whatever is
// neither a wheel nor a bucket counts as the spikes; OnLoad reports other kinds.
Vec2 BallGates::TargetPlace(const GateTarget& to) const {
  if (to.kind == "wheel") return WheelPlace(to.index) + Vec2{0, kCupDepth};
  if (to.kind == "bucket") return BucketPlace(to.index) + Vec2{0, 40};
  return {field_.Stage().spikes * columnWidth, bucketY};
}

// Draws the stage: channels first, then the wheels with their gates, the buckets, the spikes and the balls.
void BallGates::Build() {
  if (board_) board_->Destroy();
  board_ = &Self().AddChild("board");
  field_ = GateField(stages[stageIndex]);
  selected_.reset();
  wheels_.clear();
  buckets_.clear();
  balls_.clear();
  const GateStage& stage = field_.Stage();

  Object& pipes = board_->AddChild("pipes");
  const auto pipe = [&](Vec2 from, Vec2 to) {
    Object& made = pipes.AddChild("pipe");
    Line& line = made.Add<Line>();
    // The middle point makes the channel drop 20 straight down before it turns to its target. The
    // lighter line on top is 18 wide against 34, which leaves a dark rim of 8 on each side.
    line.points = {from, {from.x, from.y - 20}, to};
    line.width = 34;
    line.SetColor(Color{0.16f, 0.13f, 0.2f, 0.85f});
    Object& inner = pipes.AddChild("pipe_light");
    Line& light = inner.Add<Line>();
    light.points = line.points;
    light.width = 18;
    light.SetColor(Color{0.55f, 0.5f, 0.62f, 0.5f});
  };
  // The cannon's mouth is 150 above the first row; Show starts its balls at the same point.
  pipe({0, topY + 150}, WheelPlace(0));
  for (int index = 0; index < std::ssize(stage.wheels); ++index) {
    const WheelData& data = stage.wheels[index];
    pipe(WheelPlace(index) + Vec2{-kGateReach, -20}, TargetPlace(data.left.to));
    pipe(WheelPlace(index) + Vec2{kGateReach, -20}, TargetPlace(data.right.to));
  }
  // A column of 50 or more means that the stage draws no spikes.
  if (stage.spikes < 50) {
    Object& made = spikes.Make(*board_);
    made.name = "spikes";
    made.position = {stage.spikes * columnWidth, bucketY};
  }
  for (int index = 0; index < std::ssize(stage.buckets); ++index) {
    Object& made = bucket.Make(*board_);
    made.name = fmt::format("bucket{}", index + 1);
    made.position = BucketPlace(index);
    const Color colour = colors[stage.buckets[index].colorCode];
    // The named parts of a blueprint are optional: each is looked up and left alone if it is not
    // there.
    if (Object* paint = made.Find("paint")) paint->Get<Image>()->SetColor(colour);
    // The balls that landed, in their own colour, so that a right landing reads as one.
    if (Object* fill = made.Find("fill")) fill->Get<Image>()->SetColor(colour);
    buckets_.emplace_back(&made);
  }
  for (int index = 0; index < std::ssize(stage.wheels); ++index) {
    Object& made = wheel.Make(*board_);
    made.name = fmt::format("wheel{}", index + 1);
    made.position = WheelPlace(index);
    GateWheel& handler = made.Add<GateWheel>();
    handler.index = index;
    handler.game = this;
    const WheelData& data = stage.wheels[index];
    if (Object* lock = made.Find("left_lock")) lock->SetActive(data.left.locked);
    if (Object* lock = made.Find("right_lock")) lock->SetActive(data.right.locked);
    // One mark serves the whole wheel, so links on either side show it.
    const bool linked = !data.left.links.empty() || !data.right.links.empty();
    if (Object* link = made.Find("link")) link->SetActive(linked);
    wheels_.emplace_back(&made);
  }
  for (int index = 0; index < std::ssize(stage.balls); ++index) {
    Object& made = ball.Make(*board_);
    made.name = fmt::format("ball{}", index + 1);
    made.Get<Image>()->SetColor(colors[stage.balls[index]]);
    made.SetActive(false);
    balls_.emplace_back(&made);
  }
  if (levelText) levelText->arguments = {std::to_string(stageIndex + 1)};
  // The stage's clock starts with its board. StageReset does not build, so the reported time
  // includes the failed tries.
  started_ = Time::Now();
  Show();
}

void BallGates::SelectWheel(int index) {
  if (!field_.CanPlay()) return;
  // A new pick replaces the last one. Picking is allowed while the field moves, although Press
  // then refuses to swing.
  selected_ = index;
  if (pickFirst) pickFirst->Hide();
  Audio::Get().Play("tap");
  Show();
}

void BallGates::Press(int side) {
  // Leaves before the pick is touched, so a press made during a movement does not use it up.
  if (!field_.CanPlay() || field_.IsMoving()) return;
  if (!selected_) return AskForAWheel();
  // Takes the pick and clears it before the gate is tried, so a locked gate costs the pick too.
  // Side 0 is left and 1 is right, as in Show.
  const int index = *std::exchange(selected_, std::nullopt);
  Audio::Get().Play(field_.Open(index, side) ? "lever" : "locked");
  Show();
}

// A side button swings the gate of the wheel picked before it, and the pick goes with the swing: a press with none
// picked shakes the wheels and says to tap one first, rather than doing nothing.
void BallGates::AskForAWheel() {
  Audio::Get().Play("locked");
  for (const Ref<Object>& made : wheels_) tween::Punch(this, made.Get(), 0.12f, 0.3f);
  if (!pickFirst) return;
  pickFirst->SetActive(true);
  // Stops the earlier countdown. Without this, presses at 0 and 2 seconds would hide the hint at
  // 2.5 instead of 4.5.
  pickFirstHide_.Stop();
  pickFirstHide_ = After(kPickFirstSeconds, [this] { pickFirst->Hide(); });
}

void BallGates::OnUpdate() {
  // The field reports what happened during this step, and each event is answered in the same
  // frame, before Show draws the new state.
  const GateField::Events events = field_.Step(Time::Delta());
  if (!events.thrown.empty()) Audio::Get().Play("whoosh");
  for (const int index : events.landed) {
    const GateTarget& to = field_.Balls()[index].to;
    if (to.kind == "bucket") {
      Audio::Get().Play("coin");
      tween::Punch(this, buckets_[to.index].Get(), 0.15f, 0.3f);
    }
  }
  if (events.failed) {
    Audio::Get().Play("wrong");
    // Failures lower the reward below. StageReset leaves the count alone and ChangeStage clears
    // it.
    ++resetCount;
    Bridge().ShowCurrentPuzzleResetPanel();
  }
  if (events.won) {
    // No failure pays 3 coins, one pays 2, and two or more pay 1.
    const int reward = resetCount == 0 ? 3 : resetCount == 1 ? 2 : 1;
    Bridge().ShowCoinCollectEffect(reward, 2.0f);
    // Winning the last stage stores the first one at once, without waiting for the player to
    // continue.
    if (stageIndex == kStages - 1) Bridge().SaveCurrentEarnedCoinsPuzzleState(0);
  }
  Show();
}

// Puts balls, gates, the glow and the fill bars where the rules have them.
void BallGates::Show() {
  for (int index = 0; index < std::ssize(wheels_); ++index) {
    Object& made = *wheels_[index];
    // With no wheel picked the optional equals no index, so every glow goes out.
    if (Object* glow = made.Find("glow")) glow->SetActive(selected_ == index);
    if (Object* gate = made.Find("left_gate")) gate->angle = field_.IsOpen(index, 0) ? kGateDegrees : 0;
    if (Object* gate = made.Find("right_gate")) gate->angle = field_.IsOpen(index, 1) ? -kGateDegrees : 0;
  }
  for (int index = 0; index < std::ssize(buckets_); ++index) {
    // The bar is either empty or full: a second ball in the same bucket does not stretch it.
    if (Object* fill = buckets_[index]->Find("fill")) fill->scale = {1, std::min(1, field_.Filled()[index]) * 1.0f};
  }
  for (int index = 0; index < std::ssize(balls_); ++index) {
    const GateField::Ball& state = field_.Balls()[index];
    Object& made = *balls_[index];
    using Where = GateField::Ball::Where;
    // A ball is seen just while it rests in a cup or falls; waiting and finished ones are hidden.
    made.SetActive(state.where == Where::kCup || state.where == Where::kFalling);
    if (state.where == Where::kCup) made.position = WheelPlace(state.wheel) + Vec2{0, kCupDepth};
    if (state.where == Where::kFalling) {
      // Held at 1 so that a long frame cannot carry the ball past its target.
      const float t = std::min(1.0f, state.fell / GateField::kFallSeconds);
      // Only the cannon drops into the first wheel.
      const bool fromCannon = state.to.kind == "wheel" && state.to.index == 0;
      const Vec2 from = fromCannon ? Vec2{0, topY + 150}
                                   : WheelPlace(state.wheel) + Vec2{state.side == 0 ? -kGateReach : kGateReach, -20};
      // The square makes the ball speed up: after half the time it has covered a quarter of the
      // way.
      made.position = from + (TargetPlace(state.to) - from) * (t * t);
    }
  }
  // The first waiting ball in the list stands for the next throw. The time is rounded up, so 2.1
  // seconds read as 3.
  const auto waiting = std::ranges::find_if(
      field_.Balls(), [](const GateField::Ball& b) { return b.where == GateField::Ball::Where::kWaiting; });
  const bool more = waiting != field_.Balls().end();
  // Seconds, with their unit: a bare figure beside a ball read as a count of balls.
  if (timerText) timerText->arguments = {more ? std::to_string(static_cast<int>(std::ceil(field_.NextThrow()))) : "0"};
  // The countdown's ball is the one it counts down to; with none left to come, it goes.
  if (nextBall) {
    const bool known = more && waiting->colorCode >= 0 && waiting->colorCode < std::ssize(colors);
    nextBall->Self().SetActive(known);
    if (known) nextBall->SetColor(colors[waiting->colorCode]);
  }
}

void BallGates::StageReset() {
  selected_.reset();
  // Resets the rules on the same board; Show then moves the existing objects back, so nothing is
  // built anew.
  field_.Reset(true);
  Show();
}

void BallGates::ChangeStage() {
  resetCount = 0;
  // Stage index 18 leads to 19, and 19 back to 0.
  stageIndex = stageIndex + 1 < std::ssize(stages) ? stageIndex + 1 : 0;
  Bridge().SaveCurrentEarnedCoinsPuzzleState(stageIndex);
  Build();
}

void BallGates::LevelDone() {
  // The stage number and time are taken first, because ChangeStage moves stageIndex on and its
  // Build restarts the clock.
  const int won = stageIndex + 1;
  const int seconds = static_cast<int>(Time::Now() - started_);
  ChangeStage();
  Bridge().onLevelComplete(won, seconds);
}

// ---- What the meta game says

unsigned BallGates::Answers() const { return Answer::kContinue | Answer::kReset; }

void BallGates::OnReset() { StageReset(); }

void BallGates::OnContinue() { LevelDone(); }

}  // namespace tolv::minigames
