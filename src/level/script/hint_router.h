#pragma once

#include "level/interaction/hints/hint_routing.h"
#include "level/script/level_logic.h"

namespace tolv::level {

// The base of a level's hint tables. Tables that apply to a question are read in the order they were declared; the
// first row that holds decides, and with none the hint engine makes its own choice.
class HintRouter : public LevelLogic, public HintRouting {
 public:
  void Describe(Description& d) override;
  void Route(Question question, HintClueObjects* hint, const std::function<void()>& base) override;

 protected:
  // The hint button in a room, by the room and by the next hint in order.
  void InAnyRoom(Rules rules);
  void InRoom(Ids rooms, Rules rules);
  void InRoom(Ids rooms, Ids nextHints, Rules rules);
  // The hint button in a close-up, by the cursor.
  void InZoomShot(Ids cursors, Rules rules);
  void InInnerPanel(Ids cursors, Rules rules);
  // The cursor of a zoom shot has led to an Inventory hint or a Solving hint (a puzzle: by its `SolvingHintID`).
  void OnReachingItem(Ids hints, Rules rules);
  void OnReachingSolving(Ids solvingHintIds, Rules rules);
  // How a hint is displayed, in place of the engine's way. The last two go by `SolvingHintID`.
  void OnShowItem(Ids hints, Rules rules);
  void OnShowSolving(Ids solvingHintIds, Effect display);
  void OnShowCustom(Ids solvingHintIds, Effect display);
  // The player has acted on the target of one of these hints.
  void AfterUsing(Ids hints, Effect effect);
  // The usual case: the cursor returns to the close-up's hint, which is closed once all of `needed` are done.
  void ReturnTo(Id closeUpHint, Ids used, Ids needed = {});

  // The hint that the table is about: the next in order, the cursor, or the one reached, shown or used.
  Condition About(Ids hints);
  HintClueObjects* Subject() const { return subject_; }

  // Outcomes.
  Effect Point(Id hint);
  // Brings the target into view first.
  Effect Redirect(Id hint);
  // The first hint in order from that room on.
  Effect RedirectToRoom(Id room);
  // The hint that the table is about.
  Effect PointAtSubject();
  Effect PointAtClose();
  Effect PointAtObject(Objects object);
  Effect ShowPicture(int solvingHintPicture);
  // The engine's own choice.
  Effect Base();
  static Effect Nothing() { return {}; }
  // Completes a close-up's hint and makes it the cursor, leading to the close button.
  Effect Close(Id closeUpHint);

  // Rows made of rows. When none of the inner rows holds, the table goes on.
  static Rule Chain(Rules rules);
  static Rule Chain(Condition condition, Rules rules);
  // Points at the first of these that is not done, if there is one.
  Rule FirstPending(Ids hints);

 private:
  struct Table {
    Question question;
    Condition applies;
    Rules rules;
  };

  void Add(Question question, Condition applies, Rules rules);
  Condition AboutSolving(Ids solvingHintIds);

  std::vector<Table> tables_;
  HintClueObjects* subject_ = nullptr;
  const std::function<void()>* base_ = nullptr;
};

}  // namespace tolv::level
