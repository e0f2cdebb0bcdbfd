/*
 * Decides which steps of an animated object are open, how they are armed, what they target and how
 * their clips play or show their end. ClipsOf gives Prepare, PlayClips and ShowEndPose the same
 * list, so what is checked at load is what plays and what is restored. Several methods work out a
 * step's place from its address, so they must be given an element of the object's own
 * AnimationTypes, not a copy.
 */
#include "level/interaction/steps/animations.h"

#include "engine/anim/animator.h"
#include "engine/ui/button.h"
#include "level/interaction/records.h"
#include "level/interaction/steps/animation_controller.h"

namespace tolv::level {
namespace {

// Starting a clip this far in passes over its sound.
constexpr float kPastTheSound = 1e-4f;

}  // namespace

void AnimationType::Describe(Description& d) {
  TOLV_FIELDS(Name, UniqueID, animationTriggerType, TriggerButton, InventoryUniqueID, target, TriggerName, clips, sound,
              seconds, LocalizationText, ShowMultipleText, MultipleLocalizationText, CanPlay, CanShowText, CanClick,
              CanDragDrop, IsDone, interactionState, HintUniqueID, doNextOnComplete, NextID, DelayTime, OnStarted,
              OnSettled, OnCompleted, OnDroppedWrong);
}

void AnimationType::Arm() {
  // Raises only the flag that belongs to the step's trigger; starting it is left to the manager, a
  // tap or a drop.
  switch (animationTriggerType) {
      // clang-format off
    case AnimationTriggerType::kAutomatic: CanPlay = true; break;
    case AnimationTriggerType::kClicking: CanClick = true; break;
    case AnimationTriggerType::kDragDrop: CanDragDrop = true; break;
      // clang-format on
  }
}

void AnimationType::SetCompletedState() {
  interactionState.SetInteractionState();
  // All the flags that let a step start or speak fall together, whatever its trigger.
  CanPlay = CanShowText = CanClick = CanDragDrop = false;
}

void Animations::Describe(Description& d) {
  TOLV_FIELDS(Name, UniqueID, CurrentIndex, animator, FollowOrder, IsDone, AnimationTypes, AnimationsControllerScript);
}

void Animations::Prepare(const Location& where, Problems& problems) {
  // Numbering comes first, so that the reports below carry the final step ids.
  NumberRecords(AnimationTypes, "steps", where, problems);
  for (const AnimationType& step : AnimationTypes) {
    const auto require = [&](bool holds, std::string_view fault) {
      if (!holds) problems.Add(where, fmt::format("step [{}, {}] '{}' {}", UniqueID, step.UniqueID, step.Name, fault));
    };
    if (step.animationTriggerType == AnimationTriggerType::kClicking) {
      require(step.TriggerButton, "starts on a tap but has no TriggerButton");
    } else if (step.animationTriggerType == AnimationTriggerType::kDragDrop) {
      require(step.InventoryUniqueID != -1, "starts on a drop but wants no item");
    }
    for (const auto& [player, clip] : ClipsOf(step)) {
      // A TriggerName on an object without an animator gives a null player, which is reported here
      // as well.
      require(player && player->HasClip(clip), fmt::format("plays the unknown clip '{}'", clip));
    }
  }
}

AnimationType* Animations::FindStep(int uniqueID) { return FindById(AnimationTypes, uniqueID); }

bool Animations::IsOpen(const AnimationType& step) const {
  // Compares the place in the list, not the id: with CurrentIndex at 1 only the second step is
  // open.
  return !IsDone && !step.IsDone && (!FollowOrder || &step - AnimationTypes.data() == CurrentIndex);
}

std::vector<AnimationType*> Animations::OpenSteps() {
  std::vector<AnimationType*> open;
  for (AnimationType& step : AnimationTypes) {
    if (IsOpen(step)) open.push_back(&step);
  }
  return open;
}

AnimationType* Animations::ArmNext(const AnimationType& step) {
  // The last step has no next one, and `at` below would throw for it.
  if (step.doNextOnComplete != DoNextOnComplete::kCanDoNextAnim || &step == &AnimationTypes.back()) return nullptr;
  AnimationType& next = AnimationTypes.at(&step - AnimationTypes.data() + 1);
  next.Arm();
  return &next;
}

Object* Animations::TargetOf(const AnimationType& step) const {
  // The step's own target goes before the object's. Null means that there is none, and an
  // automatic step then needs nothing in view.
  if (step.target) return step.target;
  return AnimationsControllerScript ? &AnimationsControllerScript->Self() : nullptr;
}

std::vector<StepClip> Animations::ClipsOf(const AnimationType& step) const {
  std::vector<StepClip> all = step.clips;
  // Put in front, so the object's own animator plays first and is the one heard when another prop
  // shares the clip.
  if (!step.TriggerName.empty()) all.insert(all.begin(), {animator, step.TriggerName});
  return all;
}

float Animations::PlayClips(const AnimationType& step) const {
  float longest = 0;
  std::vector<std::string> heard;
  for (const auto& [player, clip] : ClipsOf(step)) {
    // Two copies of one prop make one sound.
    if (std::ranges::find(heard, clip) != heard.end() && player->clips.contains(clip)) {
      player->Play(clip, kPastTheSound);
    } else {
      player->SetTrigger(clip);
    }
    if (player->IsLive()) heard.push_back(clip);
    longest = std::max(longest, player->ClipLength(clip));
  }
  if (!step.sound.empty()) Audio::Get().Play(step.sound);
  // Clips of 1.5 and 2 seconds give 2, but `seconds` wins whenever it is set, even if it is 0 or
  // shorter than the clips.
  return step.seconds.value_or(longest);
}

void Animations::ShowEndPose(const AnimationType& step, bool hiddenOnly) const {
  for (const auto& [player, clip] : ClipsOf(step)) {
    // With `hiddenOnly`, live players are left to finish their clips, and only the others jump to
    // the end.
    if (player && !(hiddenOnly && player->IsLive())) player->JumpToEnd(clip);
  }
}

}  // namespace tolv::level
