#pragma once

#include "level/core/level_component.h"
#include "level/interaction/steps/animations.h"

namespace tolv::level {

class InventorySlot;

// Owns the level's animated objects, runs their steps, and records and replays them. Ids that name nothing are ignored.
class AnimationManager : public LevelComponent {
 public:
  // A step that waits for an item.
  struct PendingDrop {
    int inventoryID;
    Object* target;  // May be hidden: in another room or a closed close-up.
    int hintID;
  };

  void Describe(Description& d) override;

  void SetUpAnimationManager();
  void LoadAnimationSaveData();

  // A step id of -1 stands for the object's CurrentIndex. Without `playNow` the step is only given CanPlay.
  void PlayAnimation(int animationUniqueID, int animationTypeUniqueID, bool playNow);
  // Arms the step for whatever starts it, unless it has started. An automatic step that is in view starts by itself.
  void Arm(int animationUniqueID, int animationTypeUniqueID);
  void SetCanPlay(int animationUniqueID, int animationTypeUniqueID, bool newValue);
  void SetCanClick(int animationUniqueID, int animationTypeUniqueID, bool newValue);
  void SetCanDragDrop(int animationUniqueID, int animationTypeUniqueID, bool newValue);
  void SetCanShowText(int animationUniqueID, int animationTypeUniqueID, bool newValue);
  void SetCanShowMultipleText(int animationUniqueID, int animationTypeUniqueID, bool newValue);
  void SetFollowOrder(int animationUniqueID, bool newValue);

  Animations* FindAnimations(int uniqueID);
  Animations* FindAnimations(std::string_view name);
  // The object and the step are each given by id or by name.
  template <class ObjectKey, class StepKey>
  AnimationType* FindAnimationTypes(const ObjectKey& objectKey, const StepKey& stepKey) {
    Animations* object = FindAnimations(objectKey);
    return object ? FindStep(*object, stepKey) : nullptr;
  }
  // The step's place in its list, or -1.
  int FindAnimationTypeIndex(int animationUniqueID, int animationTypeUniqueID);
  std::vector<PendingDrop> PendingDrops();
  bool IsPlaying() const { return running_ > 0; }
  // A step started on this frame: the tap that is being handled now, if any, started it.
  bool StartedThisFrame() const { return startedOnFrame_ == Time::Frame(); }
  // Starts the steps that have CanPlay and are in view, or have no target; with `onlyOn`, those of that target alone.
  void StartAutomaticSteps(const Object* onlyOn = nullptr);

  // These two change the save record only: for resetting part of a level before it is loaded again.
  void RemoveAnimationCompletedFromSaveData(const std::vector<int>& animationUniqueIDs);
  void RemoveAnimationTypeFromSaveData(int animationUniqueID, const std::vector<int>& animationUniqueTypeIDs);

  // Starts the step, armed or not, unless its object is done. `slot` holds the dropped item, if there is one.
  void OnAnimationPlayed(Animations& object, AnimationType& step, InventorySlot* slot);

  std::vector<Animations> animations;

 protected:
  void OnLoad(Problems& problems) override;

 private:
  static AnimationType* FindStep(Animations& object, int uniqueID) { return object.FindStep(uniqueID); }
  static AnimationType* FindStep(Animations& object, std::string_view name);
  void SetFlag(int objectID, int stepID, bool AnimationType::*flag, bool value);
  AnimationController& ControllerOn(Object& target);
  bool IsInCloseUp(const Object& object) const;
  void OnStepTapped(Animations& object, AnimationType& step);
  void Replay(Animations& object, AnimationType& step);

  int running_ = 0;
  std::int64_t startedOnFrame_ = -1;
  bool restored_ = false;
};

}  // namespace tolv::level
