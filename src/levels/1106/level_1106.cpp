// The Sample.

#include "level/script/case_script.h"

namespace tolv::levels {
namespace {

using level::CaseHints;
using level::CaseScript;

constexpr int kTerminal = 12;  // Morrow's terminal, up close.
constexpr int kBookHint = 43;

constexpr int kReagents = 18;
constexpr int kSampleIn = 11;
constexpr int kResultRead = 13;
constexpr int kLinAfter = 14;
constexpr int kChangerHint = 31;

// Steps of the office: its two drawers, the cassettes going into the server, and the terminal waking.
constexpr int kCabinetDrawer = 6;
constexpr int kDeskDrawer = 8;
constexpr int kServer = 7;
constexpr int kTerminalWakes = 9;

const char* const kChanger = "changer_trigger";

// Hints made from the entries' names, which saves hold.
constexpr int kResultCloseUp = 731956;
constexpr int kResultSeen = 932707;

class LevelManager_1106 : public CaseScript {
 public:
  LevelManager_1106() : CaseScript(1106) {}

 private:
  void Declare() override {
    // The phone: the test, then Morrow's office; once both were shown the book takes its words.
    Tasks({.next = {1, -1}, .delay = 1, .allShown = UnlockBook()});

    // The reagents in their rings start the analyser, whose screen then comes up close. A save from before the
    // cabinet had its vials, with the sample already in, counts them as set.
    ReplayIf(!Flag("puzzlecompleted") && (Done(kSampleIn) || Flag("SOLVINGCOMPLETE")),
             {Record("puzzlecompleted"), Call("reagent_rack:PuzzleManager.Restore")});
    SceneStep("puzzlecompleted", Live{Complete(kReagents)}, Replay());

    // The board of cassettes was once the analyser's tray. A game saved with it solved there counts Morrow's two
    // hidden cassettes as found and in his server, and one saved with his terminal's code given has seen it wake.
    ReplayIf(Flag("SOLVINGCOMPLETE") && !Flag("bg3clue1") && !Flag("bg3clue2"),
             {Record("bg3clue1"), Record("bg3clue2"), Record("allclue"), Hide("green_cassette"), Hide("red_cassette"),
              Finish(kCabinetDrawer, 0), Finish(kDeskDrawer, 0), MarkDone(kServer, 0), MarkDone(kServer, 1)});
    ReplayIf(Flag("BG3_SolvingCompleted") && !StepDone(kTerminalWakes, 0), MarkDone(kTerminalWakes, 0));

    // Both cassettes in the server, in either order, bring out its changer.
    Spots("BG3Drags", {"bg3clue1", "bg3clue2"}, Live{Record("allclue"), Show(kChanger)}, Replay(Show(kChanger)));
    Handler("ChangeAnimation", If(Flags({"bg3clue1", "bg3clue2"}), Show(kChanger)));
    // Each cassette in its own bay wakes the terminal, which comes up close.
    SceneStep({"SOLVINGCOMPLETED", "SOLVINGCOMPLETE"},
              Live{Complete(kChangerHint), Arm(kTerminalWakes, 0), OpenZoomShot(kTerminal, false)},
              Replay{Complete(kChangerHint), ArmUnlessDone(kTerminalWakes, 0)});

    Words(10);
    Book("BookSolved_1106");
    LevelEnd();
  }
};

// Up close at the analyser, once its screen has been read, the bulb goes out to Dr Lin, who says where the blood leads.
class HintManager_1106 : public CaseHints {
  void Declare() override {
    LeadThroughBook(kBookHint, 3);

    AfterUsing(kResultRead, Select(kSampleIn));
    InZoomShot({kResultCloseUp, kResultSeen, kSampleIn, kResultRead},
               {{Done(kResultRead) && Pending(kLinAfter), Redirect(kLinAfter)}});
  }
};

TOLV_COMPONENT(LevelManager_1106);
TOLV_COMPONENT(HintManager_1106);

}  // namespace
}  // namespace tolv::levels
