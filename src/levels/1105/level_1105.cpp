// The Pendant.

#include "level/script/case_script.h"

namespace tolv::levels {
namespace {

using level::CaseHints;
using level::CaseScript;
using level::Ids;

constexpr int kCabinet = 21;  // Clara's cabinet in the hall, with its dials and the jewel box.
constexpr int kJewelBox = 4;  // Clara's jewel box, in her cabinet in the hall.
constexpr int kDresser = 11;  // The dresser's drawer in her room, which the music box's watches open.
constexpr int kDialsHint = 14;
constexpr int kRingsHint = 10;
constexpr int kWatchesHint = 35;
constexpr int kBookHint = 46;

constexpr int kHall = 1;
constexpr int kClaraRoom = 2;
constexpr int kStudy = 3;

constexpr int kHallKey = 6;
constexpr int kKeyInCabinet = 8;
constexpr int kPendant = 12;
constexpr int kMusicBox = 16;
constexpr int kDiaryOpen = 36;
constexpr int kDiaryRead = 37;
constexpr int kLedgerOpen = 41;
constexpr int kLedgerRead = 42;

// Hints made from the entries' names, which saves hold.
constexpr int kPortraitCloseUp = 797350;
constexpr int kPortraitSeen = 908241;
constexpr int kCabinetCloseUp = 306793;
constexpr int kDresserCloseUp = 472193;
constexpr int kSafeCloseUp = 325752;

class LevelManager_1105 : public CaseScript {
 public:
  LevelManager_1105() : CaseScript(1105) {}

 private:
  void Declare() override {
    // The phone: into the house, then what the pendant opens; once both were shown the book takes its words.
    Tasks({.next = {1, -1}, .delay = 1, .allShown = UnlockBook()});

    // The garden: the tap's water washes the window, through which the latch of the door can be reached.
    Handler("BG1_WaterTapOpened", {CloseAllZoomShots(), Remark("Tolv_L1105_tap_opened")});
    Step("DoorOpened", {});
    // The key opens the dials' close-up, and the remark says where their pictures are.
    Handler("BG2_KeyDragged", Remark("Tolv_L1105_key_turns"));

    // The hall: the cabinet's dials, then the rings of the jewel box in it.
    // Back in the cabinet's close-up, the player sees its doors swing open.
    SceneStep("BG2_SolvingCompleted",
              Live{CloseAllZoomShots(), OpenZoomShot(kCabinet), Arm(5, 1), Complete(kDialsHint),
                   Remark("Tolv_L1105_dials_open")},
              Replay{ArmUnlessDone(5, 1), Complete(kDialsHint)});
    SceneStep({"puzzlecompleted2", "BG2_PuzzleCompleted"},
              Live{OpenZoomShot(kJewelBox), Arm(3, 0), Complete(kRingsHint), Remark("Tolv_L1105_rings_done")},
              Replay{ArmUnlessDone(3, 0), Complete(kRingsHint)});

    // Clara's room: the music box's watches open the dresser.
    SceneStep(
        {"BG3_PuzzleCompleted", "BG3_PuzzleCompleted"},
        Live{OpenZoomShot(kDresser), Arm(9, 1), Complete(kWatchesHint), Later(1, Remark("Tolv_L1105_watches_done"))},
        Replay{ArmUnlessDone(9, 1), Complete(kWatchesHint)});

    // The two books that the pendant opens; it stays in the bar for the second.
    Handler("BG4_BookCollected", {});
    Handler("DiaryOpened", Remark("Tolv_L1105_diary_opens"));

    Words(15);
    Book("BookSolved_1105");
    LevelEnd();
  }
};

// In each room the bulb goes to the first of the room's steps that is not done, bringing it into view: in the hall the
// key, the cabinet, the portrait that its dials want, the dials, the jewel box's rings and the pendant; in Clara's room
// the music box, the watches, the diary and its page; in the study the safe and the ledger. The dresser's close-up is
// looked at again after each thing done in it, and closed once all of it is done.
class HintManager_1105 : public CaseHints {
  void Declare() override {
    LeadThroughBook(kBookHint, 3);

    InRoom(kHall, {{Pending(kHallKey), Redirect(kHallKey)},
                   {Pending(kKeyInCabinet), Redirect(kCabinetCloseUp)},
                   {Pending(kDialsHint) && Pending(kPortraitSeen), Redirect(kPortraitCloseUp)},
                   {Pending(kDialsHint), Redirect(kDialsHint)},
                   {Pending(kRingsHint), Redirect(kRingsHint)},
                   {Pending(kPendant), Redirect(kPendant)}});
    InRoom(kClaraRoom, {{Pending(kMusicBox), Redirect(kMusicBox)},
                        {Pending(kWatchesHint), Redirect(kDresserCloseUp)},
                        {Pending(kDiaryOpen), Redirect(kDiaryOpen)},
                        {Pending(kDiaryRead), Redirect(kDiaryRead)}});
    InRoom(kStudy, {{Pending(kLedgerOpen), Redirect(kSafeCloseUp)}, {Pending(kLedgerRead), Redirect(kLedgerRead)}});

    const Ids inTheDresser = {kMusicBox, kWatchesHint, kDiaryOpen, kDiaryRead};
    ReturnTo(kDresserCloseUp, inTheDresser, inTheDresser);
  }
};

TOLV_COMPONENT(LevelManager_1105);
TOLV_COMPONENT(HintManager_1105);

}  // namespace
}  // namespace tolv::levels
