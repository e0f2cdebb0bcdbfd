// Left Luggage.

#include "level/script/script.h"

namespace tolv::levels {
namespace {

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
    Step("BG1_DoorOpenToBG2", Arm("baths_door_opens"));

    // The attendant's office. Once the records were read, the key cupboard takes the desk's key; a save made
    // after that must let it do so again.
    Step("BG2_DoorOpenToBG3", Arm("staff_door_opens"));
    Step("BG2_CanDragKeyInBG3Door", AllowDrop("staff_key_in"));
    Step("BG2_CanDragDoor", AllowDrop("cupboard"));
    SceneStep("BG2_PuzzleCompleted", Live{OpenZoomShot("screen"), Arm("records_shown"), Complete("records_board")},
              Replay{Arm("records_shown"), Complete("records_board")});
    Step("BG2_PenDriveBTNOff", Hide("pendrive_out"));

    // The changing room: the three lockers, and the medical bag in the second.
    OnceStep("BG3_LockerZSSeen",
             If(Flags({"BG3_SubLocker1Open", "BG3_SubLocker2Open", "BG3_SubLocker3Open"}), Run("letter9fun")));
    Records({"BG3_SubLocker1Open", "BG3_SubLocker2Open", "BG3_SubLocker3Open"});
    Step("BG3_MedicalZSSeen", {});

    // The copy: the pen drive comes out of the computer, which shows what was on it.
    OnceStep("BG3_FileCompletedAnime", Live{Show("pendrive_out"), Arm("copied_shown"), OpenZoomShot("screen")},
             Replay{Show("pendrive_out"), Arm("copied_shown")});
    ReplayIf(Flag("BG2_PenDriveBTNOff"), Hide("pendrive_out"));

    // The platform: the cage of trunks before the service gate.
    SceneStep("BG4_PuzzleCompleted", Live{Complete("cage_board"), Arm("service_gate"), OpenZoomShot("gate_zs")},
              Replay{Complete("cage_board"), Arm("service_gate")});

    // The opening's five cut scenes are one story: its last shows the first task.
    Step("MiddleCutscene4Completed",
         Live{Record("IntroCutSceneCompleted"), Record("MiddleCutscene1Completed"), Record("MiddleCutscene2Completed"),
              Record("MiddleCutscene3Completed"), ShowTask()},
         Replay());

    // The words of the case book.
    OnceStep({"letter1fun", "Letter1"}, Live(ShowWord("central_station")), Replay());
    OnceStep({"letter3fun", "Letter3"}, Live(ShowWord("baths")), Replay());
    OnceStep({"letter4fun", "Letter4"}, Live(ShowWord("three_lockers")), Replay());
    OnceStep({"letter5fun", "Letter5"}, Live(ShowWord("pen_drive")), Replay());
    OnceStep({"letter6fun", "Letter6"}, Live(ShowWord("recording")), Replay());
    OnceStep({"letter8fun", "Letter8"}, Live(ShowWord("see_her")), Replay());
    OnceStep({"letter9fun", "Letter9"}, Live(ShowWord("sleeping_draught")), Replay());
    Step("AllTaskShown", UnlockBook());
    Book("BookSolved");
  }
};

// In the rooms the bulb takes the first step that can be done, in the order below, and finds the way there through
// the doors. Up close at the attendant's screen it points past what the screen holds to what the level wants next:
// the desk's drawer and key, the cupboard and its keys, the staff door, the changing room's lockers for the pen drive,
// the pen drive into the terminal and out, then the telephone and, with a word from Voss, the luggage cage. The row of
// lockers is looked at again after each find in it and closed once all of it is done.
class HintManager_1099 : public CaseHints {
  void Declare() override {
    LeadThroughBook("book_button", 2);

    const Rules fromTheScreen = {
        {Pending("desk.drawer1"), Redirect("desk.drawer1")},
        {Pending("desk_key"), Redirect("desk_key")},
        {Pending("cupboard"), Redirect("cupboard")},
        {Pending("locker_keys"), Redirect("locker_keys")},
        {Pending("staff_key"), Redirect("staff_key")},
        {Pending("staff_key_in"), Redirect("staff_key_in")},
        {Pending({"see medical", "pen_drive"}), Redirect("locker_row")},
        {Pending("terminal.drive"), Point("terminal.drive")},
        {Pending("pendrive_out"), Point("pendrive_out")},
        {Pending("telephone"), Redirect("telephone")},
        // Sent on from the screen down to the tracks, Voss says where she is going.
        {Pending("cage_board"), {Redirect("cage_board"), Remark("Tolv_L1099_to_the_tracks")}},
    };
    InZoomShot({"screen", "records_shown", "see screen", "terminal.drive", "copied_shown", "pendrive_out"},
               fromTheScreen);

    const Ids inTheRow = {"lockers.door1", "lockers.door2", "lockers.door3", "see medical", "pen_drive"};
    ReturnTo("locker_row", inTheRow, inTheRow);
  }
};

TOLV_COMPONENT(LevelManager_1099);
TOLV_COMPONENT(HintManager_1099);

}  // namespace
}  // namespace tolv::levels
