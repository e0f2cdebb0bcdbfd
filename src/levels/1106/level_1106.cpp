// The Sample.

#include "level/script/case_script.h"

namespace tolv::levels {
namespace {

using level::CaseHints;
using level::CaseScript;

constexpr int kResult = 5;  // The analyser's screen, once the sample has reached its reader.
constexpr int kBookHint = 43;

constexpr int kReagents = 18;
constexpr int kSampleIn = 11;
constexpr int kTray = 12;
constexpr int kResultRead = 13;
constexpr int kLinAfter = 14;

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

    // The reagents in their rings start the analyser, and its screen comes up close. A save from before the cabinet
    // had its vials, with the sample already in, counts them as set.
    ReplayIf(!Flag("puzzlecompleted") && (Done(kSampleIn) || Flag("SOLVINGCOMPLETE")),
             {Record("puzzlecompleted"), Call("reagent_rack:PuzzleManager.Restore")});
    SceneStep("puzzlecompleted", Live{Complete(kReagents), OpenZoomShot(kResult, false)}, Replay());

    // The analyser's tray brings the sample to its reader, and the screen shows whose blood it is.
    SceneStep({"TrayCompleted", "SOLVINGCOMPLETE"}, Live(OpenZoomShot(kResult)), Replay());

    Words(10);
    Book("BookSolved_1106");
    LevelEnd();
  }
};

// Up close at the analyser, once its screen has been read, the bulb goes back to the tray and from there out to Dr Lin,
// who says where the blood leads.
class HintManager_1106 : public CaseHints {
  void Declare() override {
    LeadThroughBook(kBookHint, 3);

    AfterUsing(kResultRead, Select(kTray));
    InZoomShot({kResultCloseUp, kResultSeen, kSampleIn, kTray, kResultRead},
               {{Done(kResultRead) && Pending(kLinAfter), Redirect(kLinAfter)}});
  }
};

TOLV_COMPONENT(LevelManager_1106);
TOLV_COMPONENT(HintManager_1106);

}  // namespace
}  // namespace tolv::levels
