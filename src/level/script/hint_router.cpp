/*
 * Answers the hint engine's questions from tables that a level declares. The words for each
 * situation file their rows through Add, under a question and a condition on the room or the hint
 * asked about. Route runs the first row that holds, or else the engine's own function. Meanwhile
 * subject_ and base_ hold the hint and that function for conditions and effects to read, so
 * effects that use them belong within a Route call.
 */
#include "level/script/hint_router.h"

#include <algorithm>

#include "level/core/base_level_manager.h"
#include "level/interaction/frames/solving_hint_panel_manager.h"
#include "level/interaction/hints/base_hint_manager.h"
#include "level/interaction/hints/hint_pointer.h"

namespace tolv::level {

void HintRouter::Describe(Description& d) {
  LevelLogic::Describe(d);
  d.Operation("SelectHint", [this](int hint) { Select(Id(hint)); });
}

void HintRouter::Route(Question question, HintClueObjects* hint, const std::function<void()>& base) {
  // An outcome may lead to further questions, after which this one's rows must still find their own subject.
  HintClueObjects* const outerSubject = std::exchange(subject_, hint);
  const std::function<void()>* const outerBase = std::exchange(base_, &base);

  const Rule* rule = nullptr;
  for (const Table& table : tables_) {
    if (table.question == question && table.applies) rule = FirstThatHolds(table.rules);
    // A table that applies but has no row that holds leaves the rule null, so the next table is
    // asked.
    if (rule) break;
  }
  rule ? rule->then.Run() : base();

  subject_ = outerSubject;
  base_ = outerBase;
}

// The place in the list is the precedence: a table ending in an Otherwise row hides later ones for
// the same case. Refusing calls outside Declare also keeps the list from growing while Route holds
// a pointer to one of its rules.
void HintRouter::Add(Question question, Condition applies, Rules rules) {
  TablesOnly("A hint table");
  tables_.push_back({question, std::move(applies), std::move(rules)});
}

void HintRouter::InAnyRoom(Rules rules) { Add(Question::kRoom, Otherwise(), std::move(rules)); }

void HintRouter::InRoom(Ids rooms, Rules rules) { Add(Question::kRoom, Room(rooms), std::move(rules)); }

void HintRouter::InRoom(Ids rooms, Ids nextHints, Rules rules) {
  Add(Question::kRoom, Room(rooms) && About(nextHints), std::move(rules));
}

void HintRouter::InZoomShot(Ids cursors, Rules rules) { Add(Question::kZoomShot, About(cursors), std::move(rules)); }

void HintRouter::InInnerPanel(Ids cursors, Rules rules) {
  Add(Question::kInnerPanel, About(cursors), std::move(rules));
}

void HintRouter::OnReachingItem(Ids hints, Rules rules) {
  Add(Question::kZoomShotInventory, About(hints), std::move(rules));
}

void HintRouter::OnReachingSolving(Ids solvingHintIds, Rules rules) {
  Add(Question::kZoomShotSolving, AboutSolving(solvingHintIds), std::move(rules));
}

void HintRouter::OnShowItem(Ids hints, Rules rules) { Add(Question::kShowInventory, About(hints), std::move(rules)); }

void HintRouter::OnShowSolving(Ids solvingHintIds, Effect display) {
  Add(Question::kShowSolving, AboutSolving(solvingHintIds), {{Otherwise(), display}});
}

void HintRouter::OnShowCustom(Ids solvingHintIds, Effect display) {
  Add(Question::kShowCustom, AboutSolving(solvingHintIds), {{Otherwise(), display}});
}

void HintRouter::AfterUsing(Ids hints, Effect effect) { Add(Question::kUsed, About(hints), {{Otherwise(), effect}}); }

void HintRouter::ReturnTo(Id closeUpHint, Ids used, Ids needed) {
  // Done holds at once for an empty list and would close the hint on first use, hence the separate
  // case. With needed {6, 7}, using 6 while 7 is pending only selects the close-up's hint; a use
  // with both done closes it.
  AfterUsing(used, needed.empty() ? Select(closeUpHint) : If(Done(needed), Close(closeUpHint), Select(closeUpHint)));
}

Condition HintRouter::About(Ids hints) {
  hints = NeedHints(hints);
  return [this, hints] { return subject_ && hints.Has(subject_->UniqueID); };
}

Condition HintRouter::AboutSolving(Ids solvingHintIds) {
  solvingHintIds = Want(solvingHintIds, "puzzle");
  for (const Id& id : solvingHintIds) {
    // A name that was not found passes here, because its lookup has reported it already.
    Need(fmt::format("a hint whose SolvingHintID is {}", Spelled(id)), [this, id] {
      return !id.IsFound() || std::ranges::any_of(Hints().hintClueObjects, [id](const HintClueObjects& hint) {
        return hint.SolvingHintID == id;
      });
    });
  }
  return [this, solvingHintIds] { return subject_ && solvingHintIds.Has(subject_->SolvingHintID); };
}

Effect HintRouter::Point(Id hint) {
  hint = NeedHints(hint)[0];
  return Verb([this, hint] { Hints().ShowPopUpHint(Hints().GetHintClueObject(hint)); });
}

Effect HintRouter::Redirect(Id hint) {
  hint = NeedHints(hint)[0];
  return Verb([this, hint] { Hints().ShowPopUpHint(Hints().GetHintClueObject(hint), true); });
}

Effect HintRouter::RedirectToRoom(Id room) {
  room = NeedRooms(room)[0];
  return Verb([this, room] { Hints().ShowPopUpHint(Hints().GetCurrentHintInOrder(room), true); });
}

Effect HintRouter::PointAtSubject() {
  return Verb([this] { Hints().ShowPopUpHint(subject_); });
}

Effect HintRouter::PointAtClose() {
  return Verb(
      [this] { Hub().GetIsInZoomShot() ? Hints().ShowZoomShotCloseButton() : Hints().ShowInnerPanelCloseButton(); });
}

Effect HintRouter::PointAtObject(Objects object) {
  NeedObjects(object);
  return Verb([this, object] {
    for (Object* target : object.In(Scene())) {
      if (target) Hints().pointer->ShowMarkerOn(*target);
    }
  });
}

Effect HintRouter::ShowPicture(int solvingHintPicture) {
  return Verb([this, solvingHintPicture] { Hub().solvingHintPanelManager->ShowSolvingHints(solvingHintPicture); });
}

Effect HintRouter::Base() {
  return Verb([this] {
    // Outside a Route call there is no function to run, and the effect does nothing.
    if (base_) (*base_)();
  });
}

Effect HintRouter::Close(Id closeUpHint) {
  closeUpHint = NeedHints(closeUpHint)[0];
  return {Select(closeUpHint), MarkClose(closeUpHint), Complete(closeUpHint)};
}

Rule HintRouter::Chain(Rules rules) { return Chain(Otherwise(), std::move(rules)); }

Rule HintRouter::Chain(Condition condition, Rules rules) {
  // The inner rows are part of the outer condition so that the table goes on when none holds;
  // tested only in the effect, the row would win and do nothing.
  const Condition anyHolds = [rules] { return FirstThatHolds(rules) != nullptr; };
  // The rows are tested a second time here, and the result is dereferenced because the condition
  // has just held. Inner conditions must therefore change nothing when tested.
  return {condition && anyHolds, [rules] { FirstThatHolds(rules)->then.Run(); }};
}

Rule HintRouter::FirstPending(Ids hints) {
  Rules rules;
  // Rows keep the order given: for hints 3, 4 and 5 with 3 done, it points at 4. With all done, no
  // row holds.
  for (const Id& hint : NeedHints(hints)) rules.push_back({Pending(hint), Point(hint)});
  return Chain(std::move(rules));
}

}  // namespace tolv::level
