/*
 * Runs a timing game in two layers: the rules hold the arrow, its time and the outcome, while the
 * component draws them and passes on updates and presses. An arrow that reaches the lane's end and
 * a bad press both lead to GetCaught, which ends the go through Lose. A right press starts the
 * next arrow and moves the hero; the winning one leads to WinCheck. OnLoad must come before
 * ResetBoard, which puts the hero back at the position recorded there.
 */
#include "puzzles/dance_sneak.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/anim/animator.h"
#include "engine/render/image.h"

namespace tolv::puzzles {

bool BeatRules::Advance(float seconds) {
  if (caught || won || arrow == Direction::kNone) return false;
  // The lead is used up first and only the remainder moves the arrow: with 0.1 waiting and a step
  // of 0.25, `elapsed` grows by 0.15.
  const float waited = std::min(waiting, seconds);
  waiting -= waited;
  elapsed += seconds - waited;
  if (elapsed < travelSeconds) return false;
  elapsed = travelSeconds;
  arrow = Direction::kNone;
  caught = true;
  return true;
}

BeatRules::Press BeatRules::Pressed(Direction direction, Direction next) {
  if (caught || won) return Press::kIgnored;
  // Both edges of the circle count as inside. With the default values the arrow can be pressed
  // from about 1.73 to 2.21 seconds of its 2.4.
  if (arrow == Direction::kNone || !InCircle() || direction != arrow) {
    caught = true;
    rightPresses = 0;
    arrow = Direction::kNone;
    return Press::kCaught;
  }
  // Read before the increment, so winning takes one press more than `strides`: with 8, the eighth
  // press completes the strides and the ninth wins.
  const bool jumping = InJump();
  ++rightPresses;
  if (jumping) {
    won = true;
    arrow = Direction::kNone;
    return Press::kWon;
  }
  Start(next);
  return Press::kRight;
}

void BeatRules::Start(Direction first, float lead) {
  arrow = first;
  elapsed = 0;
  waiting = lead;
}

void DanceSneak::Describe(Description& d) {
  Puzzle::Describe(d);
  TOLV_FIELDS(arrows, buttons, laneStart, laneEnd, dancer, hero, heroGoal, torch, shade, caughtMark, travelSeconds,
              circleFrom, circleTo, strides, caughtSeconds, leadSeconds);
  TOLV_OPERATIONS(Press);
}

void DanceSneak::OnLoad(Problems& problems) {
  Puzzle::OnLoad(problems);
  const auto present = [](const std::vector<Ref<Object>>& list) {
    return std::ranges::all_of(list, [](const Ref<Object>& object) { return static_cast<bool>(object); });
  };
  if (arrows.size() != 4 || buttons.size() != 4 || !present(arrows) || !present(buttons) || !laneStart || !laneEnd ||
      !hero || !heroGoal) {
    return problems.Add(Self().where, "needs four arrows and four buttons, a lane's two ends, a hero and his goal");
  }
  heroStart_ = hero->position;
}

BeatRules::Direction DanceSneak::Draw() { return static_cast<BeatRules::Direction>(Random::Get().Range(1, 5)); }

void DanceSneak::ResetBoard() {
  rules_ =
      BeatRules{.travelSeconds = travelSeconds, .circleFrom = circleFrom, .circleTo = circleTo, .strides = strides};
  rules_.Start(Draw(), leadSeconds);
  // A negative value means the shade is not darkening; GetCaught sets it to 0 to begin.
  shadeElapsed_ = -1;
  hero->position = heroStart_;
  if (auto* walk = hero->Get<engine::Animator>()) walk->Stop();
  if (dancer) dancer->Stop();
  if (shade) shade->color.a = 0;
  if (caughtMark) caughtMark->Hide();
  if (dancer) PointTorch(dancer->Self());
  ShowArrow();
}

void DanceSneak::ShowSolution() {
  rules_.won = true;
  rules_.arrow = BeatRules::Direction::kNone;
  hero->position = heroGoal->position;
  if (shade) shade->color.a = 0;
  if (caughtMark) caughtMark->Hide();
  ShowArrow();
}

Object* DanceSneak::ButtonFor(BeatRules::Direction direction) const {
  // Directions count from 1 and buttons from 0, so kNone becomes -1 and gives null.
  const int index = static_cast<int>(direction) - 1;
  return index >= 0 && index < 4 ? buttons[index].Get() : nullptr;
}

void DanceSneak::ShowArrow() {
  for (size_t i = 0; i < arrows.size(); ++i) {
    const bool travels = static_cast<int>(rules_.arrow) == static_cast<int>(i) + 1;
    arrows[i]->SetActive(travels);
    if (travels) arrows[i]->position = laneStart->position + (laneEnd->position - laneStart->position) * rules_.Along();
  }
}

// The angle is that of the offset from torch to target, plus 90: an offset of (0, -1) gives -90 +
// 90 = 0, the unturned torch.
void DanceSneak::PointTorch(const Object& at) {
  if (!torch) return;
  // Measured where the torch hangs, which may be inside a lamp of its own rather than on the board beside the figures.
  const Object* hanger = torch->Parent();
  const Vec2 way = (hanger ? hanger->WorldToLocal(at.WorldPosition()) : at.position) - torch->position;
  // The beam is drawn pointing down.
  torch->angle = std::atan2(way.y, way.x) * 180 / std::numbers::pi_v<float> + 90;
}

void DanceSneak::OnUpdate() {
  // This stands ahead of the IsRunning check so that the darkening does not depend on it. Alpha
  // climbs to 0.8 over `caughtSeconds`, passing 0.4 halfway.
  if (shadeElapsed_ >= 0 && shade) {
    shadeElapsed_ += Time::Delta();
    shade->color.a = 0.8f * std::min(shadeElapsed_ / caughtSeconds, 1.f);
  }
  // A pause holds the arrow where it is.
  if (!IsRunning()) return;
  if (rules_.Advance(Time::Delta())) return GetCaught();
  ShowArrow();
}

void DanceSneak::Press(int direction) {
  if (!CanPlay()) return;
  Play("tap");
  const auto outcome = rules_.Pressed(static_cast<BeatRules::Direction>(direction), Draw());
  if (outcome == BeatRules::Press::kCaught) return GetCaught();
  if (dancer && !dancer->IsPlaying("dance")) dancer->Play("dance");
  auto* walk = hero->Get<engine::Animator>();
  if (outcome == BeatRules::Press::kWon) {
    if (walk) walk->Play("jump");
    if (dancer) dancer->Stop();
    ShowArrow();
    // The rules already count as won here, so IsSolved holds when the delayed check runs.
    Busy(0.2f, [this] { WinCheck(); });
    return;
  }
  if (walk && !walk->IsPlaying("walk")) walk->Play("walk");
  // The hero covers the whole way in `strides` right presses: the sixth of 8 puts him at 0.75.
  const float share = std::min(1.f, static_cast<float>(rules_.rightPresses) / static_cast<float>(strides));
  hero->position = heroStart_ + (heroGoal->position - heroStart_) * share;
  ShowArrow();
}

void DanceSneak::GetCaught() {
  Play("alarm");
  ShowArrow();
  if (dancer) dancer->Stop();
  if (auto* walk = hero->Get<engine::Animator>()) walk->Stop();
  if (caughtMark) caughtMark->Show();
  PointTorch(*hero);
  shadeElapsed_ = 0;
  Lose(caughtSeconds);
}

TOLV_COMPONENT(DanceSneak);

}  // namespace tolv::puzzles
