// Left Luggage.

#include "level/script/case_script.h"

namespace tolv::levels {
namespace {

using level::CaseHints;
using level::CaseScript;
using level::Rules;

constexpr int kScreen = 5;  // The attendant's computer.
constexpr int kServiceGate = 9;
constexpr int kRecordsHint = 50;
constexpr int kCageHint = 43;
constexpr int kBookHint = 46;

// Hints made from the entries' names, which saves hold.
constexpr int kScreenHint = 720671;
constexpr int kRecordsShown = 666708;
constexpr int kScreenSeen = 782374;
constexpr int kDrawer = 154103;
constexpr int kDeskKey = 217569;
constexpr int kCupboard = 416322;
constexpr int kLockerKeys = 444353;
constexpr int kStaffKey = 440810;
constexpr int kStaffDoor = 292117;
constexpr int kLockerRow = 294760;
constexpr int kLockerDoor1 = 325818;
constexpr int kLockerDoor2 = 818927;
constexpr int kLockerDoor3 = 318020;
constexpr int kMedicalSeen = 866305;
constexpr int kPenDrive = 682988;
constexpr int kPenDriveIn = 350344;
constexpr int kCopiedShown = 233514;
constexpr int kPenDriveOut = 906602;
constexpr int kTelephone = 342808;

class LevelManager_1099 : public CaseScript {
 public:
  LevelManager_1099() : CaseScript(1099) { dialogueFlag = DialogueFlag::kByName; }

 private:
  void Declare() override {
    // Once the first task is done the closed book points to the ringing telephone, and once the Caller has named the
    // platform, down the office's hatch.
    BookWaits("Tolv_L1099_Book", {{Flag("ShowTaskOneCompleted"), "Tolv_L1099_Book_phone"},
                                  {Flag("MiddleCutscene6Completed"), "Tolv_L1099_Book_hatch"}});

    // The concourse, and the baths' door that takes a token.
    Step("BG1_DoorOpenToBG2", Arm(1, 1));

    // The attendant's office. Once the records were read, the key cupboard takes the desk's key; a save made
    // after that must let it do so again.
    Step("BG2_DoorOpenToBG3", Arm(8, 0));
    Step("BG2_CanDragKeyInBG3Door", AllowDrop(7, 0));
    Step("BG2_CanDragDoor", AllowDrop(3, 0));
    SceneStep("BG2_PuzzleCompleted", Live{OpenZoomShot(kScreen), Arm(6, 5), Complete(kRecordsHint)},
              Replay{Arm(6, 5), Complete(kRecordsHint)});
    Step("BG2_PenDriveBTNOff", Hide("pendrive_out"));

    // The changing room: the three lockers, and the medical bag in the second.
    OnceStep("BG3_LockerZSSeen",
             If(Flags({"BG3_SubLocker1Open", "BG3_SubLocker2Open", "BG3_SubLocker3Open"}), Run("letter9fun")));
    Records({"BG3_SubLocker1Open", "BG3_SubLocker2Open", "BG3_SubLocker3Open"});
    Step("BG3_MedicalZSSeen", {});

    // The copy: the pen drive comes out of the computer, which shows what was on it.
    OnceStep("BG3_FileCompletedAnime", Live{Show("pendrive_out"), Arm(6, 6), OpenZoomShot(kScreen)},
             Replay{Show("pendrive_out"), Arm(6, 6)});
    ReplayIf(Flag("BG2_PenDriveBTNOff"), Hide("pendrive_out"));

    // The platform: the cage of trunks before the service gate.
    SceneStep("BG4_PuzzleCompleted", Live{Complete(kCageHint), Arm(11, 0), OpenZoomShot(kServiceGate)},
              Replay{Complete(kCageHint), Arm(11, 0)});

    // The opening's five cut scenes are one story: its last shows the first task.
    Step("MiddleCutscene4Completed",
         Live{Record("IntroCutSceneCompleted"), Record("MiddleCutscene1Completed"), Record("MiddleCutscene2Completed"),
              Record("MiddleCutscene3Completed"), ShowTask()},
         Replay());

    // The words of the case book.
    for (const int word : {1, 3, 4, 5, 6, 8, 9}) {
      OnceStep({fmt::format("letter{}fun", word), fmt::format("Letter{}", word)}, Live(ShowWord(word)), Replay());
    }
    Step("AllTaskShown", UnlockBook());
    Book("BookSolved");
  }
};

// In the rooms the bulb takes the first step that can be done, in the order below, and finds the way there through
// the doors. Up close at the attendant's screen it points past what the screen holds to what the level wants next:
// the desk's drawer and key, the cupboard and its keys, the staff door, the changing room's lockers for the pen drive,
// the pen drive into the terminal and out, then the telephone and the luggage cage. The row of lockers is looked at
// again after each find in it and closed once all of it is done.
class HintManager_1099 : public CaseHints {
  void Declare() override {
    LeadThroughBook(kBookHint, 2);

    const Rules fromTheScreen = {
        {Pending(kDrawer), Redirect(kDrawer)},
        {Pending(kDeskKey), Redirect(kDeskKey)},
        {Pending(kCupboard), Redirect(kCupboard)},
        {Pending(kLockerKeys), Redirect(kLockerKeys)},
        {Pending(kStaffKey), Redirect(kStaffKey)},
        {Pending(kStaffDoor), Redirect(kStaffDoor)},
        {Pending({kMedicalSeen, kPenDrive}), Redirect(kLockerRow)},
        {Pending(kPenDriveIn), Point(kPenDriveIn)},
        {Pending(kPenDriveOut), Point(kPenDriveOut)},
        {Pending(kTelephone), Redirect(kTelephone)},
        {Pending(kCageHint), Redirect(kCageHint)},
    };
    InZoomShot({kScreenHint, kRecordsShown, kScreenSeen, kPenDriveIn, kCopiedShown, kPenDriveOut}, fromTheScreen);

    const level::Ids inTheRow = {kLockerDoor1, kLockerDoor2, kLockerDoor3, kMedicalSeen, kPenDrive};
    ReturnTo(kLockerRow, inTheRow, inTheRow);
  }
};

TOLV_COMPONENT(LevelManager_1099);
TOLV_COMPONENT(HintManager_1099);

}  // namespace
}  // namespace tolv::levels
