// Two Doors.

#include "engine/audio/audio.h"
#include "level/script/script.h"

namespace tolv::levels {
namespace {

class LevelManager_1100 : public CaseScript {
 public:
  LevelManager_1100() : CaseScript(1100) {}

 private:
  void Declare() override {
    Story({
        // name, number, once or every time, who, the words of `words:`, a flag besides, and the line where it is
        // not the remark's own.
        // The cell, through the grating.
        {"two_doors", 1, kEveryTime, "amir worried", {"two_doors"}, "Letter1"},
        {"bars_and_bolt", 2, kEveryTime, "voss", {"locked_from"}, "Letter2"},
        {"amir_clicked", 3, kEveryTime, "amir happy"},
        {"cellar_built", 4, kEveryTime, "voss", {"cellar"}, "Letter2", /*line*/ 10},
        {"crossed_wires", 5, kEveryTime, "amir", {"crossed_wires"}, "Letter4", /*line*/ 11},
        {"picture_in_pieces", 6, kEveryTime, "voss", {"amir"}, "Letter8", /*line*/ 12},
        {"wires_to_his_door", 7, kEveryTime, "voss", {}, "Letter8", /*line*/ 13},
        {"whole_picture", 8, kEveryTime, "amir", {"picture_lock"}, "Letter6"},
        {"print_works", 9, kEveryTime, "voss", {"print_works"}, "Letter9", /*line*/ 15},
        // The corridor and the press room.
        {"amir_door", 10, kOnce, "amir", {}, "", /*line*/ 16},
        {"light_upstairs", 11, kEveryTime, "amir", {}, "Letter5", /*line*/ 17},
        {"stairs_door", 12, kEveryTime, "voss", {}, "", /*line*/ 18},
        {"press", 13, kEveryTime, "voss", {}, "", /*line*/ 19},
        // The message on the screen is the clue "a message"; the remark that gave it once still records its flag.
        {"tip_off", 14, kOnce, "voss", {"message", "headquarters"}, "Letter7", /*line*/ 20},
        {"radio", 15, kEveryTime, "amir worried", {}, "", /*line*/ 21},
        {"nobody_knew", 16, kOnce, "voss angry", {}, "", /*line*/ 22},
        {"brandt", 17, kOnce, "voss", {}, "", /*line*/ 23},
        {"trap", 18, kOnce, "amir", {"trap"}, "Letter10", /*line*/ 24},
    });
    // The phone: out of the cellar, then who sent the tip-off. The first is shown done alone as Voss comes up into
    // the press room, and the phone turns to the second, which it announces a moment later; the book answers it.
    Tasks({.next = {kNoTask, kNoTask}, .turnTo = {"task_sender"}});
    Handler("UpFromTheCellar", {Run("task1"), Later(7, ShowTask())});
    // A game saved in the press room before the way up counted still has the cellar done, once a word is said there.
    Whenever((Heard("press") || Heard("radio")) && !Flag("ShowTaskOneCompleted"), Run("task1"));

    // The door, tried first, is out of reach; Amir is heard through the grating at once.
    Handler("GateFirst", {Tell("bars_and_bolt"), Tell("two_doors"), Complete({"look grating", "look cell_door"})});
    // His lock clunks open through the wall, and the two talk it over, line after line, as he comes round to her door
    // and reads her lock's picture off its other side.
    Handler("AmirFreed", {Verb([] { engine::Audio::Get().Play("metal_door"); }), Tell("amir_clicked"),
                          Tell("wires_to_his_door"), Tell("cellar_built"), Tell("crossed_wires"),
                          Tell("picture_in_pieces"), Tell("whole_picture"), Tell("print_works"),
                          Complete({"amir_free", "wires_look", "look tile_lock", "amir_outside", "the_lock",
                                    "amir_reads", "lock_again"})});

    // Each opens the other's lock: Voss wires Amir's, and Amir reads out the picture on hers.
    SceneStep({"Puzzle1Solved", "L1100_Puzzle1Completed"},
              Live{OpenZoomShot("box_zs"), Arm("box_spark"), Complete("wires")},
              Replay{ArmUnlessDone("box_spark"), Complete("wires")});
    SceneStep({"Puzzle2Solved", "L1100_Puzzle2Completed"},
              Live{OpenZoomShot("lock_zs"), Arm("door_opens"), Complete("emblem_lock")},
              Replay{ArmUnlessDone("door_opens"), Complete("emblem_lock")});

    // The first reading of the screen runs on: who could have sent it, and what that makes of the night. Then the two
    // go out into the street to decide what to do, and the book takes its words.
    Handler("ScreenRead", {Tell("tip_off"), Tell("nobody_knew"), Complete("sender")});
    Whenever(Heard("nobody_knew") && !Heard("brandt"), {Tell("brandt"), Tell("trap")});
    // A game saved in the street before the last two lines were said hears them there.
    Handler("Cut2Ended", {Tell("brandt"), Tell("trap")});
    Whenever(Heard("trap"), UnlockBook());
    // Amir's door and what he says of the door upstairs come together, and the door upstairs, found unlocked, opens
    // as Voss says so.
    Whenever(Heard("amir_door") && !Heard("light_upstairs"), {Tell("light_upstairs"), Complete("amir_talk")});
    Whenever(Heard("stairs_door"), Finish("stairs_door"));

    Words(10);
    Book("BookSolved_1100");
    LevelEnd();
  }
};

// Up close at the junction box, once its wires have sparked, the bulb takes what the two say next through the wall -
// Amir free, the wires looked at again, the tile lock, Amir outside her door - and at the tile lock it goes back to
// whatever of that is still unsaid before the lock itself. Once the tile lock and Amir outside have been spoken of, the
// cell door's remark is closed.
class HintManager_1100 : public CaseHints {
  void Declare() override {
    LeadThroughBook("book_button", 3);

    InZoomShot(
        {"look cell_door", "wires_look", "amir_free", "look tile_lock", "amir_outside", "box_zs", "see box_zs", "wires",
         "box_spark"},
        {Chain(Done("box_spark"), {FirstPending({"amir_free", "wires_look", "look tile_lock", "amir_outside"})})});
    InZoomShot({"the_lock", "emblem_lock", "lock_zs", "see lock_zs", "door_opens"},
               {{Pending("look grating"), Redirect("look grating")},
                {Pending("look tile_lock"), Redirect("look cell_door")},
                {Pending("amir_reads"), Point("amir_reads")},
                {Pending("emblem_lock"), Point("emblem_lock")}});
    AfterUsing({"look cell_door", "look tile_lock", "amir_outside"},
               If(Done({"look tile_lock", "amir_outside"}), Close("look cell_door")));
  }
};

TOLV_COMPONENT(LevelManager_1100);
TOLV_COMPONENT(HintManager_1100);

}  // namespace
}  // namespace tolv::levels
