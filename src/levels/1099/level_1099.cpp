// Left Luggage.

#include "level/script/case_script.h"

namespace tolv::levels {
namespace {

using level::CaseHints;
using level::CaseScript;

constexpr int kScreen = 5;  // The attendant's computer.
constexpr int kServiceGate = 9;
constexpr int kRecordsHint = 50;
constexpr int kCageHint = 43;

class LevelManager_1099 : public CaseScript {
 public:
  LevelManager_1099() : CaseScript(1099) { dialogueFlag = DialogueFlag::kByName; }

 private:
  void Declare() override {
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

class HintManager_1099 : public CaseHints {
  void Declare() override { LeadThroughBook(46, 2); }
};

TOLV_COMPONENT(LevelManager_1099);
TOLV_COMPONENT(HintManager_1099);

}  // namespace
}  // namespace tolv::levels
