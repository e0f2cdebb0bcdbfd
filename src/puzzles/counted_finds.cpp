#include "puzzles/counted_finds.h"

#include <algorithm>

#include "engine/ui/button.h"
#include "level/core/base_level_manager.h"
#include "level/interaction/hiddenobject/base_hidden_game_hint_manager.h"
#include "level/interaction/hiddenobject/hidden_game_manager.h"

namespace tolv::puzzles {
namespace {

constexpr float kPunch = 0.5f;
constexpr float kPunchSeconds = 0.3f;
constexpr float kSpinSeconds = 0.5f;
constexpr float kShakeDegrees = 15;

Button& QuietButton(Object& object) {
  Button& button = object.GetOrAdd<Button>();
  button.sound.clear();
  button.pressScale = 1;
  return button;
}

}  // namespace

TOLV_COMPONENT(CountedFinds);

void CountedFinds::Describe(Description& d) {
  LevelComponent::Describe(d);
  TOLV_FIELDS(things, decoys, Countext, flagPrefix);
}

void CountedFinds::OnLoad(Problems& problems) {
  frame_ = Self().FindAbove<level::HiddenGameManager>();
  if (!frame_ || !frame_->finds || frame_->finds->ChildCount() > 0) {
    return problems.Add(Self().where, "a counted search needs a hidden-object frame without finds");
  }
  if (!things || !Countext) return problems.Add(Self().where, "a counted search needs its things and their count");
  for (Object* thing : things->Children()) {
    QuietButton(*thing).onClick.Add(this, [this, thing] { OrderCheck(*thing); });
  }
  if (!decoys) return;
  for (Object* decoy : decoys->Children()) {
    QuietButton(*decoy).onClick.Add(this, [this, decoy] {
      if (!tweening_.IsRunning()) tweening_ = StartRoutine(DoWrongAnim(decoy));
    });
  }
}

// A find is recorded before it spins, so the flags also settle one that was cut short by leaving.
void CountedFinds::OnEnable() {
  for (Object* thing : things->Children()) {
    if (Hub().HasFlag(FlagOf(*thing))) thing->Hide();
  }
  ShowCount();
}

int CountedFinds::CountingNum() const {
  return static_cast<int>(std::ranges::count_if(things->Children(), &Object::IsActive));
}

std::string CountedFinds::FlagOf(const Object& thing) const {
  return flagPrefix + std::to_string(thing.SiblingIndex());
}

// One find spins away at a time. A find tapped meanwhile, while another spins or a wrong one shakes, takes its turn
// after it instead of being lost; one already found or already waiting takes no second tap.
void CountedFinds::OrderCheck(Object& thing) {
  if (frame_->IsDecided() || Hub().HasFlag(FlagOf(thing))) return;
  if (tweening_.IsRunning()) {
    if (std::ranges::find(waiting_, &thing, &Ref<Object>::Get) == waiting_.end()) waiting_.emplace_back(&thing);
    return;
  }
  tweening_ = StartRoutine(DoFinds(&thing));
}

void CountedFinds::OnDisable() { waiting_.clear(); }

Routine CountedFinds::DoFinds(Ref<Object> thing) {
  for (;;) {
    Hub().AddCustomStringToSaveData(FlagOf(*thing));
    co_await DoAnim(thing);
    thing = NextWaiting();
    if (!thing) co_return;
  }
}

Ref<Object> CountedFinds::NextWaiting() {
  while (!waiting_.empty()) {
    const Ref<Object> next = waiting_.front();
    waiting_.erase(waiting_.begin());
    if (next && !Hub().HasFlag(FlagOf(*next)) && !frame_->IsDecided()) return next;
  }
  return nullptr;
}

Routine CountedFinds::DoAnim(Ref<Object> thing) {
  Audio::Get().Play("pickup");
  co_await tween::Punch(this, thing, kPunch, kPunchSeconds);
  Audio::Get().Play("whoosh");
  tween::RotateBy(this, thing, 360, kSpinSeconds);
  co_await tween::Scale(this, thing, 0, kSpinSeconds);
  thing->Hide();
  tween::Punch(this, &Countext->Self(), kPunch, kPunchSeconds);
  ShowCount();
}

Routine CountedFinds::DoWrongAnim(Ref<Object> decoy) {
  Audio::Get().Play("wrong");
  const Tween shake = tween::Run(this, kPunchSeconds, [decoy, rest = decoy->angle](float t) {
    decoy->angle = rest + kShakeDegrees * (1 - t) * std::sin(t * 4 * kPi);
  });
  co_await shake.SetEase(Ease::kLinear);
  frame_->baseHiddenGameHintManager->OnHiddenGameHintReset();
  // A find tapped during the shake is taken once it ends.
  if (const Ref<Object> next = NextWaiting()) co_await DoFinds(next);
}

void CountedFinds::ShowCount() {
  Countext->SetText(std::to_string(CountingNum()));
  // The hints take any tap on a thing for a find, also one that came during a spin and was dropped.
  frame_->baseHiddenGameHintManager->OnHiddenGameHintReset();
  if (CountingNum() == 0) frame_->CheckAllHiddenGameObjectCollected();
}

}  // namespace tolv::puzzles
