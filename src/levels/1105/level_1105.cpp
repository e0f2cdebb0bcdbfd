// The Pendant.

#include "level/script/script.h"

namespace tolv::levels {
namespace {

class LevelManager_1105 : public CaseScript {
 public:
  LevelManager_1105() : CaseScript(1105) {}

 private:
  void Declare() override {
    // The phone: into the house, then what the pendant opens; once both were shown the book takes its words.
    // The first shows as done at once, the second after a second.
    Tasks({.next = {"task_books", kNoTask}, .allShown = UnlockBook(), .delays = {0, 1}});

    // The garden: the tap's water washes the window, through which the latch of the door can be reached.
    Handler("BG1_WaterTapOpened", {CloseAllZoomShots(), Remark("Tolv_L1105_tap_opened")});
    Step("DoorOpened", {});
    // The key opens the dials' close-up, and the remark says where their pictures are: said once that close-up has
    // taken the screen, so that it stands over the dials it names.
    Handler("BG2_KeyDragged", Later(0.8f, Remark("Tolv_L1105_key_turns")));

    // The hall: the cabinet's dials, then the rings of the jewel box in it.
    // Back in the cabinet's close-up, the player sees its doors swing open.
    SceneStep("BG2_SolvingCompleted",
              Live{CloseAllZoomShots(), OpenZoomShot("cabinet_zs"), Arm("cabinet"), Complete("cabinet_lock"),
                   Remark("Tolv_L1105_dials_open")},
              Replay{ArmUnlessDone("cabinet"), Complete("cabinet_lock")});
    SceneStep(
        {"puzzlecompleted2", "BG2_PuzzleCompleted"},
        Live{OpenZoomShot("jewel_box_zs"), Arm("box_open"), Complete("jewel_box"), Remark("Tolv_L1105_rings_done")},
        Replay{ArmUnlessDone("box_open"), Complete("jewel_box")});

    // Clara's room: the music box's watches open the dresser.
    SceneStep({"BG3_PuzzleCompleted", "BG3_PuzzleCompleted"},
              Live{OpenZoomShot("dresser_zs"), Arm("dresser"), Complete("watch_board"),
                   Later(1, Remark("Tolv_L1105_watches_done"))},
              Replay{ArmUnlessDone("dresser"), Complete("watch_board")});

    // The two books that the pendant opens; it stays in the bar for the second. The scene records Clara's diary
    // ("ClaraBookCollected") and the spent pendant ("PendantCollected"); the second book is Morrow's ledger, and with
    // it the first task is seen through. The ledger is read in the safe's close-up, which therefore stays open.
    Handler("BG4_BookCollected", If(StepDone("ledger_open") && !Flag("MorbiusBookCollected"),
                                    {Record("MorbiusBookCollected"), Record("TaskOneCompleted"),
                                     Remark("Tolv_L1105_safe_opens"), Later(0.5f, CompleteTask(Id(0), Id(kNoTask)))}));
    SceneFlag("TaskOneCompleted", CompleteTask(Id(0), Id(kNoTask)));
    Handler("DiaryOpened", Remark("Tolv_L1105_diary_opens"));
    // The diary read, the door to the study at the end of Clara's room swings open: the eye is drawn to it.
    Handler("StudyOpens", DrawEye("study_door"));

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
    LeadThroughBook("book_button", 3);

    InRoom("hall", {{Pending("hall_key"), Redirect("hall_key")},
                    {Pending("cabinet.lock"), Redirect("cabinet_zs")},
                    {Pending("cabinet_lock") && Pending("see portrait_zs"), Redirect("portrait_zs")},
                    {Pending("cabinet_lock"), Redirect("cabinet_lock")},
                    {Pending("jewel_box"), Redirect("jewel_box")},
                    {Pending("pendant"), Redirect("pendant")}});
    InRoom("clara_room", {{Pending("music_box_look"), Redirect("music_box_look")},
                          {Pending("watch_board"), Redirect("dresser_zs")},
                          {Pending("diary_open"), Redirect("diary_open")},
                          {Pending("diary_read"), Redirect("diary_read")}});
    InRoom("study", {{Pending("ledger_open"), Redirect("safe_zs")}, {Pending("ledger_read"), Redirect("ledger_read")}});

    const Ids inTheDresser = {"music_box_look", "watch_board", "diary_open", "diary_read"};
    ReturnTo("dresser_zs", inTheDresser, inTheDresser);
  }
};

TOLV_COMPONENT(LevelManager_1105);
TOLV_COMPONENT(HintManager_1105);

}  // namespace
}  // namespace tolv::levels
