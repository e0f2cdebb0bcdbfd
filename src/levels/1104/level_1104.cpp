// Two of Everything.

#include "level/interaction/hints/hint_records.h"
#include "level/script/case_script.h"
#include "puzzles/case_book.h"

namespace tolv::levels {
namespace {

using level::CaseHints;
using level::CaseScript;
using level::Effect;
using level::Ids;
using level::Range;

constexpr int kCage = 1;            // Its door (step 0), then its lamp (step 1).
constexpr int kCrate = 4;           // The evidence crate on the rack, opened with gloves on.
constexpr int kAnalyser = 8;        // It prints what the pairs say.
constexpr int kChessDrawer = 14;    // Under Brandt's chess board.
constexpr int kChessZoomShot = 20;  // The board and its drawer.
constexpr int kPairsHint = 29;
constexpr int kChessHint = 63;
constexpr const char* kTerminal = "terminal";
constexpr const char* kTerminalTrigger = "terminal_zs_trigger";
constexpr const char* kConcertPhoto = "photo_a_zs_trigger";
constexpr const char* kStationPhoto = "photo_b_zs_trigger";
constexpr const char* kPairsTable = "table_zs_trigger";
constexpr const char* kHintGlow = "hint_glow";

class LevelManager_1104 : public CaseScript {
 public:
  LevelManager_1104() : CaseScript(1104) { dialogueFlag = DialogueFlag::kTextPlayed; }

 private:
  // What the closed book says it still waits for: the next thing on the case's way that is not yet done.
  Effect BookWaitsFor() {
    return Verb([this] {
      const auto saved = [this](const char* flag) { return CountFlags({flag}) > 0; };
      const char* text = !saved("L1104_Puzzle1Completed") ? "Tolv_L1104_Book"
                         : !saved("Text4Played")          ? "Tolv_L1104_Book_ledger"
                         : !saved("Text5Played")          ? "Tolv_L1104_Book_roster"
                         : !saved("1104_Cutscene3")       ? "Tolv_L1104_Book_logins"
                                                          : "Tolv_L1104_Book_chess";
      Scene().FindBelow<puzzles::CaseBook>()->lockedText = text;
    });
  }

  void Declare() override {
    // The seven dialogues: the first and the last once, the others whenever the scene asks; 5 again from Amir.
    OnceStep({"SwitchDia0", "Text0Played"}, Live(Say(0)), Replay());
    for (int dialogue = 1; dialogue <= 5; ++dialogue) {
      Step({fmt::format("SwitchDia{}", dialogue), fmt::format("Text{}Played", dialogue)},
           Live{Say(dialogue), BookWaitsFor()}, Replay());
    }
    Handler("SwitchDia5a", If(Flag("Text5Played"), Say(5)));
    // Amir's "two of everything" waits until both bags lie on the table, and the same man is named once both stills
    // have been looked at; neither is said again when a still is looked at once more.
    Handler("BothBagsLaid", If(!Flag("Text1Played"), Run("SwitchDia1")));
    Handler("SameManSeen", If(!Flag("Text2Played"), Run("SwitchDia2")));
    // The ledger's and the roster's findings are talked over once, when the line is first read.
    Handler("LedgerRead", If(!Flag("Text4Played"), Run("SwitchDia4")));
    Handler("RosterRead", If(!Flag("Text5Played"), Run("SwitchDia5")));
    OnceStep({"SwitchDia6", "Text6Played"}, Live(Say(6)), Replay());

    // The phone: each clue beside its twin, then who signed them in. Both shown, Brandt comes down.
    Tasks({.next = {1, -1}, .delay = 1, .allShown = Run("ShowCutScene4")});
    Words(10);
    Handler("letter4funcall", Later(3.5f, Run("letter4fun")));

    // The cage opens on Voss's key and its lamp comes on; the crate on its rack opens to gloved hands.
    Step({"zm0solved", "Zoom0Solved"}, Live{CloseAllZoomShots(), Finish(kCage, 0)},
         Replay(If(!StepDone(kCage, 0), Play(kCage, 0), Finish(kCage, 1))));
    Step({"zm4solved", "Zoom4Solved"}, Finish(kCrate, 0));
    // Voss has read the log-ins off the records terminal, and puts it to sleep.
    Step({"zm8solved", "Zoom8Solved"},
         Live{Call(fmt::format("{}:Animator.Play(switch_off)", kTerminal)), Hide(kTerminalTrigger)},
         Replay(Hide(kTerminalTrigger)));
    // What a step shows, said as it happens.
    Handler("LightsOn", Remark("Tolv_L1104_lights_on"));
    Handler("SignatureRead", Remark("Tolv_L1104_signature_read"));
    Handler("BadgeSearched", Remark("Tolv_L1104_see_badge_search"));

    // Two clue spots a pair: the same man in both photographs, and the two tickets under the lamp. Each spot is
    // counted once, by what is saved, so that one found before a quit still counts.
    Spots("mantext", {"man1", "man2"}, Live{Show(kConcertPhoto), Show(kStationPhoto)},
          Replay{Show(kConcertPhoto), Show(kStationPhoto)});
    Spots("TRIPS", {"TRIPS1", "TRIPS2"}, Show(kPairsTable), Replay(Show(kPairsTable)));

    // Once each clue lies beside its twin the analyser prints what they say; the pairs' close-ups are done with.
    const auto pairsDone = [this] {
      return Effect{Hide(kConcertPhoto), Hide(kStationPhoto), Hide(kPairsTable), Complete(kPairsHint)};
    };
    SceneStep({"Puzzle1Solved", "L1104_Puzzle1Completed"}, Live{Play(kAnalyser, 0), pairsDone(), BookWaitsFor()},
              Replay{Finish(kAnalyser, 0), pairsDone()});
    // Brandt's board set straight, its drawer comes open.
    SceneStep({"Puzzle2Solved", "L1104_Puzzle2Completed"},
              Live{OpenZoomShot(kChessZoomShot), Arm(kChessDrawer, 0), Complete(kChessHint)},
              Replay{Finish(kChessDrawer, 0), Complete(kChessHint)});

    // A level reopened after the first remark shows the first task, if it was not shown.
    ReplayIf(Flag("Text0Played"), Run("ShowFirstTask"));
    // What the seals in the drawer show opens the book.
    SceneFlag("BOOKACTIVATE", UnlockBook());
    Handler("BookActivate", UnlockBook());
    Handler("BookDeActivate", LockBook());
    Handler("BooKSolvingCompleted", LockBook());
    // The book solved, the level is done; its end action is a step of the level's file, owed until it has run.
    SceneFlag("Level_1104_Book_Completed", CompleteLevel());

    // The cut scenes. The first ends with Amir's first words; the last, Brandt's, ends the level.
    SceneStep({"endcutscene1", "1104_Cutscene1"}, Run("SwitchDia0"));
    OnceStep({"ShowCutScene2", "1104_Cutscene2"}, Live(PlayCutScene("cutscenes.doubles")), Replay());
    Handler("endcutscene2", {});
    OnceStep({"ShowCutScene3", "1104_Cutscene3"}, Live{PlayCutScene("cutscenes.the_call"), BookWaitsFor()}, Replay());
    // The closed book names what is still to do, as the case goes on and whenever the level opens.
    Always(BookWaitsFor());
    Handler("endcutscene3", {});
    SceneFlag("BookSolved_1104", LockBook());
    Step({"ShowCutScene4", "1104_Cutscene4"}, Live(PlayCutScene("cutscenes.ending")), Replay());
    Handler("endcutscene4", Run("LevelComplete"));
    LevelEnd();
  }
};

// The order of the level: the cage's lights and the clerk's desk before anything in the evidence room; the ledger,
// its stamps and the roster before the records terminal; the chess board's note, the board and its drawer. Then the
// book's button, its cover and its three blanks.
class HintManager_1104 : public CaseHints {
  Effect FlashGlow() {
    NeedObjects(kHintGlow);
    return Verb([this] {
      Object* glow = level::Objects(kHintGlow).In(Scene()).front();
      if (!glow || !Subject() || !Subject()->button) return;
      glow->SetWorldPosition(Subject()->button->WorldBounds().Center());
      glow->Show();
      glowOff_.Stop();
      glowOff_ = After(2, [glow] { glow->Hide(); });
    });
  }

  void Declare() override {
    const Ids stampShelf = {39, 40};
    InZoomShot(Range(0, 2), {{Pending(55), Redirect(55)}, {Pending(57), Redirect(57)}, {Otherwise(), Base()}});
    InZoomShot(6, {{Pending(64), Point(7)}, {Otherwise(), Base()}});
    InZoomShot({7, 63, 64}, {FirstPending({63, 64}), {Otherwise(), Base()}});
    InZoomShot(Range(57, 62), {{Pending(55), Redirect(55)}, FirstPending(Range(58, 62)), {Otherwise(), Base()}});
    InZoomShot({38, 39, 40}, {FirstPending(stampShelf), {Otherwise(), Base()}});
    InZoomShot(Range(46, 48), {{Pending(36), Redirect(36)},
                               {Pending(38), Redirect(38)},
                               {Pending(41), Point(41)},
                               {Pending(47), Point(47)},
                               {Pending(30), Redirect(30)},
                               {Pending(31), Redirect(31)},
                               {Pending(32), Point(32)},
                               {Pending(48), Point(48)},
                               {Otherwise(), Base()}});
    InInnerPanel(Range(32, 34), {{Pending(31), Redirect(31)}, FirstPending({33, 34}), {Otherwise(), Base()}});
    InInnerPanel(Range(41, 45), {{Pending(39), Redirect(38)},
                                 {Pending(42), Point(42)},
                                 {Pending(40), Redirect(38)},
                                 FirstPending({43, 44, 45}),
                                 {Otherwise(), Base()}});

    LeadThroughBook(49, 3);
    InAnyRoom({{Pending(32) && Done({30, 31}), Point(32)},
               {Pending(41) && Done({36, 38}), Point(41)},
               {Room(3) && (Done({30, 31}) || Pending(41)), Base()},
               {Room(3), Point(54)},
               {Room(0) && Pending(55), Point(55)},
               {Room(0) && Pending(57), Point(57)}});

    // The gloves' hint lights up where it points for a moment.
    OnShowItem(5, {{Otherwise(), {Base(), FlashGlow()}}});
    // The stamp shelf's hint is done once both of its things have been taken.
    AfterUsing(Range(38, 40), If(Done(stampShelf), {Select(38), Complete(38), MarkClose(38)}));
  }

  TaskHandle glowOff_;
};

TOLV_COMPONENT(LevelManager_1104);
TOLV_COMPONENT(HintManager_1104);

}  // namespace
}  // namespace tolv::levels
