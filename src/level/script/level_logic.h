#pragma once

#include <set>

#include "level/core/level_component.h"
#include "level/script/rules.h"

namespace tolv::level {

class BaseHintManager;
struct HintClueObjects;

// The words that a level's script and its hint router share (docs/level-scripts.md).
//
// Inside Declare() a verb is an entry of a table: its ids are checked when the scene loads, and it acts when its row
// runs. Anywhere else, a lambda in a table included, it acts at once and a missing id is an error.
class LevelLogic : public LevelComponent {
 public:
  void Describe(Description& d) override;

  BaseHintManager& Hints() const;
  // The hints that its tables complete, and those whose completion they wait for.
  const std::set<int>& CompletedHints() const { return completedHints_; }
  const std::set<int>& AwaitedHints() const { return awaitedHints_; }

 protected:
  // Runs once, perhaps before the fields are read.
  virtual void Declare() = 0;
  void OnLoad(Problems& problems) override;

  // Conditions. With several ids, all must hold; Pending is the opposite of Done.
  static Condition Otherwise();
  Condition Flag(std::string flag);
  Condition Flags(Names flags);
  int CountFlags(const Names& flags) const;
  Condition Done(Ids hints);
  Condition Pending(Ids hints) { return !Done(std::move(hints)); }
  Condition AnyDone(Ids hints);
  Condition Opened(Ids hints);
  Condition AnyOpened(Ids hints);
  Condition StepDone(int animation, int step);
  Condition Collected(int item, int collectable = 0);
  Condition InBar(int item);
  Condition Room(Ids rooms);
  Condition Task(int task);
  Condition TaskShown(int task);
  // By the objects' own switches.
  Condition Shown(Objects objects);
  // A member of this component, read when the row is tested: `Is(lifted)`, `Is(stage, 2)`. Another's needs a lambda.
  template <class T>
  static Condition Is(const T& field, std::type_identity_t<T> value = true) {
    return [&field, value] { return field == value; };
  }

  // Flags.
  Effect Record(std::string flag);
  Effect Forget(std::string flag);
  // Names the flags that plain code records, so that rows may test them. One ending in '*' stands for a prefix.
  void Records(Names flags);

  // Animation steps.
  Effect Arm(int animation, int step);
  Effect AllowDrop(int animation, int step, bool allowed = true);
  Effect AllowTap(int animation, int step, bool allowed = true);
  Effect Play(int animation, int step);
  // Plays it unless it is done.
  Effect Finish(int animation, int step);
  // Arms it unless it is done.
  Effect ArmUnlessDone(int animation, int step);
  // Done, without playing.
  Effect MarkDone(int animation, int step);

  // Items. Giving passes over one that is collected already, and taking over one that is not in the bar.
  Effect Give(int item, Ids collectables = 0);
  Effect GiveWithFrame(int item, Ids collectables = 0);
  Effect TakeAway(int item, Ids collectables = 0, bool slide = false);
  // The item's name, in its slot and on the collectables given, is the text `textKey` from now on. Nothing saves it:
  // a row's replay renames it again.
  Effect Rename(int item, std::string textKey, Ids collectables = 0);

  // Close-ups and rooms.
  Effect OpenZoomShot(int zoomShot, bool animated = true);
  Effect CloseZoomShot();
  Effect CloseAllZoomShots();
  Effect ShowTrigger(int zoomShot, bool shown = true);
  Effect OpenInnerPanel(int panel);
  Effect CloseInnerPanel();
  Effect GoToRoom(int room, bool withEffect = true);

  // Hints.
  Effect Complete(Ids hints);
  Effect MarkOpened(int hint);
  // Makes it the cursor.
  Effect Select(int hint);
  // As the cursor it leads to the close button from now on.
  Effect MarkClose(int hint);
  Effect SetNext(int hint, int next);
  Effect HideMarker();

  // The phone and the progress bar. `next` is -1 after the last task.
  Effect ShowTask();
  Effect CompleteTask(int task, int next);
  // The phone's current task, from now on and saved, without raising the phone.
  Effect TurnToTask(int task);
  Effect AddProgress(int steps = 1);

  // Objects.
  Effect Show(Objects objects);
  Effect Hide(Objects objects);
  Effect Trigger(Objects animators, std::string trigger);
  Effect Remark(std::string textKey);
  // Anything that a scene could wire: "safe:SolvingManager.ShowSolvingSideHint".
  Effect Call(std::string call);
  template <class T>
  Effect Set(T& field, std::type_identity_t<T> value = true) {
    return Verb([&field, value] { field = value; });
  }

  // These three are for tables only.
  Effect If(Condition condition, Effect then, Effect otherwise = {});
  Effect FirstOf(Rules rules);
  Effect Later(float seconds, Effect effect);

  // For words of a level's own. Verb keeps the action for its table or runs it at once; Need does the same with a
  // check.
  Effect Verb(std::function<void()> action);
  void Need(std::string what, std::function<bool()> exists);
  void NeedHints(const Ids& hints);
  void NeedRooms(const Ids& rooms);
  void NeedStep(int animation, int step);
  void NeedItem(int item, const Ids& collectables);
  void NeedZoomShot(int zoomShot);
  void NeedTask(int task);
  void NeedObjects(const Objects& objects);
  // A flag that is tested: something must record it.
  void NeedFlag(const std::string& flag);
  void TablesOnly(std::string_view word) const;
  Object& Scene() const;

 private:
  struct Requirement {
    std::string what;
    std::function<bool()> exists;
  };

  void DeclareOnce();
  // An id that the tables use and that the level's file leaves out would move with the file.
  void CheckIdsAreGiven(Problems& problems) const;
  Condition HintsWith(bool HintClueObjects::*mark, Ids hints, size_t atLeast);
  Effect SetActive(Objects objects, bool active);
  void CheckFlags(Problems& problems) const;

  bool declared_ = false;
  bool declaring_ = false;
  std::vector<Requirement> requirements_;
  std::set<std::string> testedFlags_;
  // By their family in the level format: hints, steps, zoom_shots, items.
  std::set<std::pair<std::string, int>> usedIds_;
  std::set<int> completedHints_;
  std::set<int> awaitedHints_;
  Names recordedFlags_;
};

}  // namespace tolv::level
