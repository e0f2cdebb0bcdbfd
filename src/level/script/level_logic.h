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
  std::set<int> CompletedHints() const { return Found(completedHintIds_); }
  std::set<int> AwaitedHints() const { return Found(awaitedHintIds_); }

 protected:
  // Runs once, perhaps before the fields are read.
  virtual void Declare() = 0;
  // After the names that the tables use have been looked up as the level loads, and before it is checked: for what
  // a table can tell the check only once it knows the numbers.
  virtual void NamesFound() {}
  void OnLoad(Problems& problems) override;

  // Conditions. With several entries, all must hold; Pending is the opposite of Done.
  static Condition Otherwise();
  Condition Flag(std::string flag);
  Condition Flags(Names flags);
  int CountFlags(const Names& flags) const;
  Condition Done(Ids hints);
  Condition Pending(Ids hints) { return !Done(std::move(hints)); }
  Condition AnyDone(Ids hints);
  Condition Opened(Ids hints);
  Condition AnyOpened(Ids hints);
  Condition StepDone(Id step);
  Condition Collected(Id item, int collectable = 0);
  Condition InBar(Id item);
  Condition Room(Ids rooms);
  Condition Task(Id task);
  Condition TaskShown(Id task);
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

  // Animation steps: a tap, drop or auto of `steps`, by its name, or by its animated object and step.
  Effect Arm(Id step);
  Effect AllowDrop(Id step, bool allowed = true);
  Effect AllowTap(Id step, bool allowed = true);
  Effect Play(Id step);
  // Plays it unless it is done.
  Effect Finish(Id step);
  // Arms it unless it is done.
  Effect ArmUnlessDone(Id step);
  // Done, without playing.
  Effect MarkDone(Id step);

  // Items. Giving passes over one that is collected already, and taking over one that is not in the bar.
  // Collectables go by their numbers among the item's own (`scripted: [1, 2, 3]`).
  Effect Give(Id item, Collectables collectables = 0);
  Effect GiveWithFrame(Id item, Collectables collectables = 0);
  Effect TakeAway(Id item, Collectables collectables = 0, bool slide = false);
  // The item's name, in its slot and on the collectables given, is the text `textKey` from now on. Nothing saves it:
  // a row's replay renames it again.
  Effect Rename(Id item, std::string textKey, Collectables collectables = 0);
  // The item's picture in its slot, and wherever it is shown from now on, is `picture`. Nothing saves it either.
  Effect Repicture(Id item, std::string picture);

  // Close-ups and rooms.
  Effect OpenZoomShot(Id zoomShot, bool animated = true);
  Effect CloseZoomShot();
  Effect CloseAllZoomShots();
  Effect ShowTrigger(Id zoomShot, bool shown = true);
  Effect OpenInnerPanel(Id panel);
  Effect CloseInnerPanel();
  Effect GoToRoom(Id room, bool withEffect = true);

  // Hints.
  Effect Complete(Ids hints);
  Effect MarkOpened(Id hint);
  // Makes it the cursor.
  Effect Select(Id hint);
  // As the cursor it leads to the close button from now on.
  Effect MarkClose(Id hint);
  Effect SetNext(Id hint, Id next);
  Effect HideMarker();

  // The phone and the progress bar. `next` is kNoTask after the last task.
  static constexpr NoEntry kNoTask{};
  Effect ShowTask();
  Effect CompleteTask(Id task, Id next);
  // The phone's current task, from now on and saved, without raising the phone.
  Effect TurnToTask(Id task);
  Effect AddProgress(int steps = 1);

  // Objects.
  Effect Show(Objects objects);
  Effect Hide(Objects objects);
  Effect Trigger(Objects animators, std::string trigger);
  // Draws the player's eye to what a step has opened or set free (EyeCatcher), where the level would otherwise open
  // its close-up or walk the hero there itself. A live step's effect; a replay has no need of it.
  Effect DrawEye(Objects objects);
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
  // check. The NeedX return the entries as the action must hold them: a name is looked up as the level loads.
  Effect Verb(std::function<void()> action);
  void Need(std::string what, std::function<bool()> exists);
  // The entry that a name means, looked up as this kind ("hint", "step"...) once the level loads, or at once.
  Id Want(const Id& id, const std::string& kind);
  Ids Want(const Ids& ids, const std::string& kind);
  [[nodiscard]] Ids NeedHints(const Ids& hints);
  [[nodiscard]] Ids NeedRooms(const Ids& rooms);
  [[nodiscard]] Id NeedStep(const Id& step);
  [[nodiscard]] Id NeedItem(const Id& item, const Collectables& collectables);
  [[nodiscard]] Id NeedZoomShot(const Id& zoomShot);
  [[nodiscard]] Id NeedTask(const Id& task);
  void NeedObjects(const Objects& objects);
  // A flag that is tested: something must record it.
  void NeedFlag(const std::string& flag);
  void TablesOnly(std::string_view word) const;
  Object& Scene() const;

  // What is wrong with the name, if anything; else it is found.
  virtual std::string Find(const Id& id) const;
  // The message for a name that is none of these.
  static std::string Unknown(const Id& id, const std::string& level, const std::vector<std::string>& names);
  // How a message names the entry: 'bolted' or 12.
  static std::string Spelled(const Id& id);
  const std::string& LevelNumber() const;

 private:
  struct Requirement {
    std::string what;
    std::function<bool()> exists;
  };

  void DeclareOnce();
  // Looks up the names that the tables use; a name that the level lacks, or that means several entries, is reported.
  void FindNames(Problems& problems);
  static std::set<int> Found(const std::vector<Ids>& lists);
  // An id that the tables use and that the level's file leaves out would move with the file.
  void CheckIdsAreGiven(Problems& problems) const;
  Condition HintsWith(bool HintClueObjects::*mark, Ids hints, size_t atLeast);
  Effect SetActive(Objects objects, bool active);
  void CheckFlags(Problems& problems) const;

  bool declared_ = false;
  bool declaring_ = false;
  bool namesFound_ = false;
  std::vector<Requirement> requirements_;
  std::vector<Id> named_;
  std::set<std::string> testedFlags_;
  // By their family in the level format: hints, steps, zoom_shots, items.
  std::set<std::pair<std::string, int>> usedIds_;
  std::vector<Ids> completedHintIds_;
  std::vector<Ids> awaitedHintIds_;
  Names recordedFlags_;
};

}  // namespace tolv::level
