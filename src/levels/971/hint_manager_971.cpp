/*
 * Decides what the hint system points at in each room, close-up and code lock of this level.
 * Declare fills the tables with pairs of a condition and an action, and the small Condition
 * methods are shared so that a room and a close-up judge the same situation alike. Some conditions
 * read live state from the level manager and the code lock, so both references must be set before
 * those are evaluated.
 */
#include "level/interaction/frames/base_number_solving.h"
#include "level/interaction/hints/base_hint_manager.h"
#include "level/script/hint_router.h"
#include "levels/971/level_manager_971.h"

namespace tolv::levels {
namespace {

using level::Condition;
using level::Rules;

constexpr int kOffice = 2;

// Shows the player a lock before its key: the card reader before its fuse, and the safe before its code.
class HintManager_971 : public level::HintRouter {
 public:
  void Describe(Description& d) override {
    HintRouter::Describe(d);
    TOLV_FIELDS(levelManager_971, baseNumberSolving);
  }

  Ref<LevelManager_971> levelManager_971;
  Ref<level::BaseNumberSolving> baseNumberSolving;

 private:
  // IsvalueUp is read inside the lambda, so each evaluation sees its current value. Read directly
  // here, it would stay as it was when Declare ran.
  Condition CannotReachTheBox() {
    return Pending(0) && [this] { return !levelManager_971->IsvalueUp; };
  }
  Condition WaybillIsUnread() { return Done(40) && Pending(41); }
  Condition CodeIsWanted() { return Opened(31) && Pending(35); }

  void Declare() override {
    DeclareRooms();
    DeclareCloseUps();

    OnReachingSolving(0, {{[this] { return !baseNumberSolving->IsAllCluesViewed; }, Redirect(35)},
                          {[this] { return baseNumberSolving->CheckShowLock(); }, PointAtObject("code.try_code")}});
    OnShowSolving(0, Call("dials.code.ShowSolvingPaidHint"));

    ReturnTo(30, {32, 33, 34}, {33, 34});
    ReturnTo(36, 37);
    ReturnTo(44, 45);
  }

  void DeclareRooms() {
    // Room 1 consults these rules only when About(22) does not hold, while room 3 puts them ahead
    // of its own.
    const Rules lookInTheBar = {{WaybillIsUnread(), Point(41)}, {Done(34) && Pending(36), Point(36)}};
    InRoom(0, {{CannotReachTheBox(), Point(0)}, FirstPending({1, 3})});
    InRoom(1, {{About(22) && !Opened(52), Point(24)}, Chain(!About(22), lookInTheBar)});
    InRoom(kOffice, 30, {{CodeIsWanted(), Point(35)}});
    InRoom(3, 52, {Chain(lookInTheBar), {!Opened(52), Point(52)}, {Pending(50), Point(55)}});
  }

  void DeclareCloseUps() {
    InZoomShot(14, {{CannotReachTheBox(), Redirect(0)}, {Pending(3), Redirect(3)}});
    InZoomShot(26, {{Pending(29), Base()},
                    {CodeIsWanted(), Redirect(35)},
                    {Opened(31) && Done(50), Redirect(52)},
                    {Otherwise(), RedirectToRoom(kOffice)}});
    InZoomShot(30, {FirstPending({31, 33, 34})});
    InZoomShot(35, {{Otherwise(), Redirect(30)}});
    // The lambda looks up the office's next hint when the rule runs, not when the table is built,
    // so the answer follows the player's progress.
    InZoomShot(52, {{Pending(22), Redirect(22)}, {Done(50), Base()}, {Otherwise(), [this] { ShowNextInOffice(); }}});
    // Order matters here: with 37, 40 and 41 done but 50 still pending, the first three rules fail
    // and the last leads to the office.
    InInnerPanel(36, {{Pending(37), Base()},
                      {WaybillIsUnread(), Point(41)},
                      {Done({40, 50}), Base()},
                      {Otherwise(), RedirectToRoom(kOffice)}});
  }

  // The wallet and the waybill are in the bar, so there is no need to go to the office for them.
  void ShowNextInOffice() {
    level::HintClueObjects* next = Hints().GetCurrentHintInOrder(kOffice);
    // With no current hint nothing is shown. An id of 31 passes true as the second argument, 36 or
    // 41 passes false.
    if (next) Hints().ShowPopUpHint(next, next->UniqueID != 36 && next->UniqueID != 41);
  }
};

TOLV_COMPONENT(HintManager_971);

}  // namespace
}  // namespace tolv::levels
