// The Weeping Statue.

#include "level/script/script.h"

namespace tolv::levels {
namespace {

class LevelManager_1101 : public CaseScript {
 public:
  LevelManager_1101() : CaseScript(1101) {}

 private:
  void Declare() override {
    // Steps that the scene starts, which play again on reopening unless they have finished.
    const auto once = [this](const std::string& handler, const Id& step) {
      OnceStep(handler, If(!StepDone(step), Play(step)));
    };
    once("vanmove", "van_settles");          // the abandoned van settles on its springs
    once("manmove", "finn_out");             // Finn Rook steps out from behind the crate
    once("mansecondmove", "finn_staggers");  // and staggers
    once("MANDEATH", "finn_falls");          // and falls
    Tasks({.next = {"task_statue", kNoTask}, .delay = 1.5f});
    Words(15);
    LevelEnd();
    Book("BookSolved");

    // The van's lock, the statue's plinth and its switch.
    SceneStep({"PUZZLECOMPLETED", "puzzlecompleted"},
              Live{Arm("van_open"), OpenZoomShot("cargo", false), Complete("van_lock")},
              Replay{Arm("van_open"), Complete("van_lock")});
    Step({"PUZZLECOMPLETED2", "puzzlecompleted2"},
         Live{Arm("plinth_open"), OpenZoomShot("plinth"), Complete("plinth_board")},
         Replay{Arm("plinth_open"), Complete("plinth_board")});
    Step({"statuepoewr", "power"}, Live{CloseZoomShot(), Play("statue_power"), Remark("Tolv_L1101_lever_thrown")},
         Replay(If(!StepDone("statue_power"), Play("statue_power"))));

    // The museum's service door: its keypad goes green in the yard, with a word, and the door opens on a tap.
    Step("bg2door", {});
    SceneStep("solvingcompleted",
              Live{Complete("door_pad_zs"), Arm("door_pad"),
                   Later(0.6f, {CloseZoomShot(), Finish("door_pad"), Remark("Tolv_L1101_pad_green")})},
              Replay{Arm("door_pad"), Finish("door_pad"), Complete("door_pad_zs")});

    // The book takes its words once the diamond is found, Finn has been gone over where he fell (his body, his watch
    // or the marker by him) and the van's delivery note has been read (the first task waits for it too, so the phone
    // asks who left the van until then); until then it says what it still waits for.
    const Condition fellSeen = Flag("Letter14");
    const Condition noteRead = Flag("Letter8");
    const Condition bookReady = Flag("diamondoff") && fellSeen && noteRead;
    BookWaits("Tolv_L1101_Book_start", {{Flag("cutcene2off") && !noteRead, "Tolv_L1101_Book_van"},
                                        {Flag("ShowTaskOneCompleted"), "Tolv_L1101_Book"},
                                        {Flag("diamondoff") && !fellSeen, "Tolv_L1101_Book_fell"}});
    Step("diamondoff", If(bookReady, UnlockBook()));
    Handler("bookready", If(bookReady, UnlockBook()));
    // The watch and the marker by him are the spot where he fell as much as he is.
    Handler("fellnear", {Complete("where_he_fell"), If(bookReady, UnlockBook())});
    Always(If(bookReady && !Flag("BookSolved"), UnlockBook()));
    Always(Run("vanmove"));
  }
};

// The keypad's two clues come before it, the cab first; once the book is unlocked its button, its cover and its five
// blanks follow.
class HintManager_1101 : public CaseHints {
  void Declare() override {
    InRoom("yard", /*next in order*/ "door_lock",
           {{!Opened("cab"), Redirect("cab")}, {!Opened("notice_zs"), Redirect("notice_zs")}});
    InZoomShot("cab", {{!Opened("notice_zs"), Redirect("notice_zs")}, {Pending("door_lock"), Redirect("door_lock")}});
    LeadThroughBook("book_button", 5, /*firstSolvingHint*/ 0);
    // After the van's lock, the delivery note in its load space.
    AfterUsing("van_lock", Select("note"));
  }
};

TOLV_COMPONENT(LevelManager_1101);
TOLV_COMPONENT(HintManager_1101);

}  // namespace
}  // namespace tolv::levels
