#pragma once

#include <optional>

#include "level/interaction/interaction_state.h"

namespace tolv::engine {
class Animator;
class Button;
}  // namespace tolv::engine

namespace tolv::level {

class AnimationController;

enum class AnimationTriggerType { kAutomatic, kClicking, kDragDrop };
TOLV_ENUM_WORDS(AnimationTriggerType, "Automatic Clicking DragDrop")

// One clip of one animator; in a scene, [locker, open].
struct StepClip {
  Ref<Animator> animator;
  std::string clip;
  TOLV_RECORD(animator, clip)
};

// One step of an animated object: it starts by itself, on a tap or on a dropped item, plays, and changes the scene.
struct AnimationType : Lifetime {
  void Describe(Description& d);

  // Sets the flag that lets a step of this kind start.
  void Arm();
  // Applies `interactionState` and disarms the step.
  void SetCompletedState();

  std::string Name;
  // Unique within the object. Left out, it is the step's place in the list.
  int UniqueID = -1;
  AnimationTriggerType animationTriggerType = AnimationTriggerType::kAutomatic;
  Ref<Button> TriggerButton;   // For a clicking step.
  int InventoryUniqueID = -1;  // For a drop step: the kind of item that it wants.
  // Where this step takes its drop and shows its remark, if not on the object's own pointer target. Any object will
  // do, and several steps may share one.
  Ref<Object> target;

  // A clip of the object's animator, and clips that play beside it, such as that of the room's copy of a close-up.
  std::string TriggerName;
  std::vector<StepClip> clips;
  SoundName sound;
  // Left out, the step lasts as long as its longest clip; with no clip it ends on the next frame.
  std::optional<float> seconds;

  // The remark on a tap.
  TextKey LocalizationText;
  bool ShowMultipleText = false;
  std::vector<TextKey> MultipleLocalizationText;

  // The arming, which is not saved.
  bool CanPlay = false;
  bool CanShowText = false;
  bool CanClick = false;
  bool CanDragDrop = false;
  // Set when the step starts.
  bool IsDone = false;

  InteractionState interactionState;
  int HintUniqueID = -1;
  DoNextOnComplete doNextOnComplete = DoNextOnComplete::kNothing;
  int NextID = -1;
  float DelayTime = 0;

  Event<> OnStarted;
  // Raised just before OnCompleted, and again each time the saved step is replayed. A step is saved when it starts, so
  // whatever must not be lost by quitting in the middle of it belongs here, and must bear being done twice.
  Event<> OnSettled;
  // During play only.
  Event<> OnCompleted;
  Event<> OnDroppedWrong;
  // The manager shows what is raised here as a remark.
  Event<const std::string&> OnShowText;
};

// An animated object: a list of steps.
struct Animations : Lifetime {
  void Describe(Description& d);
  // Fills in what the scene left out, and reports steps that could never play.
  void Prepare(const Location& where, Problems& problems);

  AnimationType* FindStep(int uniqueID);
  // An open step has not started and may come next: with FollowOrder, that is the current one alone.
  bool IsOpen(const AnimationType& step) const;
  std::vector<AnimationType*> OpenSteps();
  bool HasStartedAll() const { return CurrentIndex >= static_cast<int>(AnimationTypes.size()); }
  // Arms the step after this one, if this one says so, and gives it.
  AnimationType* ArmNext(const AnimationType& step);
  // The object on which the step takes its drop and shows its remark; null if it has none.
  Object* TargetOf(const AnimationType& step) const;

  // Starts the step's clips and sound, and gives the step's length in seconds.
  float PlayClips(const AnimationType& step) const;
  // Also works on hidden objects, whose clips do not advance by themselves.
  void ShowEndPose(const AnimationType& step, bool hiddenOnly = false) const;

  std::string Name;
  int UniqueID = -1;
  // The number of steps started.
  int CurrentIndex = 0;
  Ref<Animator> animator;
  bool FollowOrder = false;
  bool IsDone = false;
  std::vector<AnimationType> AnimationTypes;
  // May be left out if the steps that need a target name their own.
  Ref<AnimationController> AnimationsControllerScript;

 private:
  std::vector<StepClip> ClipsOf(const AnimationType& step) const;
};

}  // namespace tolv::level
