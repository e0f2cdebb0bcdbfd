// Two of Everything.

#include "level/interaction/hints/hint_records.h"
#include "level/script/script.h"

namespace tolv::levels {
namespace {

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
  void Declare() override {
    // The seven dialogues: the first and the last once, the others whenever the scene asks; 5 again from Amir.
    OnceStep({"SwitchDia0", "Text0Played"}, Live(Say("start")), Replay());
    const char* const talks[] = {"twins", "same_man", "tickets", "ledger_talk", "roster_talk"};
    for (int talk = 0; talk < 5; ++talk) {
      Step({fmt::format("SwitchDia{}", talk + 1), fmt::format("Text{}Played", talk + 1)}, Live(Say(talks[talk])),
           Replay());
    }
    Handler("SwitchDia5a", If(Flag("Text5Played"), Say("roster_talk")));
    // Amir's "two of everything" waits until both bags lie on the table, and the same man is named once both stills
    // have been looked at; neither is said again when a still is looked at once more.
    Handler("BothBagsLaid", If(!Flag("Text1Played"), Run("SwitchDia1")));
    Handler("SameManSeen", If(!Flag("Text2Played"), Run("SwitchDia2")));
    // The ledger's and the roster's findings are talked over once, when the line is first read (the ledger's once its
    // stamps are inked too).
    Handler("LedgerRead", If(!Flag("Text4Played") && StepDone("stamp_inked"), Run("SwitchDia4")));
    Handler("RosterRead", If(!Flag("Text5Played"), Run("SwitchDia5")));
    OnceStep({"SwitchDia6", "Text6Played"}, Live(Say("seals_talk")), Replay());

    // The phone: each clue beside its twin, then who signed them in. Both shown, Brandt comes down.
    Tasks({.next = {"task_signed", kNoTask}, .delay = 1, .allShown = Run("ShowCutScene4")});
    Words(10);
    Handler("letter4funcall", Later(3.5f, Run("letter4fun")));

    // The cage opens on Voss's key and its lamp comes on; the crate on its rack opens to gloved hands.
    Step({"zm0solved", "Zoom0Solved"}, Live{CloseAllZoomShots(), Finish("cage_open")},
         Replay(If(!StepDone("cage_open"), Play("cage_open"), Finish("cage_lamp"))));
    Step({"zm4solved", "Zoom4Solved"}, Finish("crate_open"));
    // Voss has read the log-ins off the records terminal, and puts it to sleep.
    Step({"zm8solved", "Zoom8Solved"},
         Live{Call(fmt::format("{}:Animator.Play(switch_off)", kTerminal)), Hide(kTerminalTrigger)},
         Replay{Hide(kTerminalTrigger), Hide("terminal.lamp_on"), Hide("terminal.screen_on")});
    // What a step shows, said as it happens.
    Handler("LightsOn", Remark("Tolv_L1104_lights_on"));
    Handler("SignatureRead", Remark("Tolv_L1104_signature_read"));
    Handler("BadgeSearched", Remark("Tolv_L1104_see_badge_search"));
    // The rows may be read before the stamps are inked or after: once both, the ledger is talked over.
    Handler("StampInked", If(!Flag("Text4Played") && Done("ticket_line_read"), Later(1.2f, Run("SwitchDia4"))));
    // The log-ins read off the terminal, Brandt's call comes once Voss has said what they show; a level left in
    // between has it come as it opens.
    Handler("CallComes", Later(4, Run("ShowCutScene3")));
    ReplayIf(Done("login_times") && !Flag("1104_Cutscene3"), Run("ShowCutScene3"));

    // Two clue spots a pair: the same man in both photographs, and the two tickets under the lamp. Each spot is
    // counted once, by what is saved, so that one found before a quit still counts.
    Spots("mantext", {"man1", "man2"}, Live{Show(kConcertPhoto), Show(kStationPhoto)},
          Replay{Show(kConcertPhoto), Show(kStationPhoto)});
    Spots("TRIPS", {"TRIPS1", "TRIPS2"}, Show(kPairsTable), Replay(Show(kPairsTable)));

    // Once each clue lies beside its twin the analyser prints what they say; the pairs' close-ups are done with.
    const auto pairsDone = [this] {
      return Effect{Hide(kConcertPhoto), Hide(kStationPhoto), Hide(kPairsTable), Complete("pairs")};
    };
    SceneStep({"Puzzle1Solved", "L1104_Puzzle1Completed"}, Live{Play("analyser_print"), pairsDone()},
              Replay{Finish("analyser_print"), pairsDone()});
    // Brandt's board set straight, its drawer comes open.
    SceneStep({"Puzzle2Solved", "L1104_Puzzle2Completed"},
              Live{OpenZoomShot("chess_zs"), Arm("drawer_open"), Complete("chess")},
              Replay{Finish("drawer_open"), Complete("chess")});

    // The closed book names the next thing on the case's way that is not yet done.
    const Condition pairsLaid = Flag("L1104_Puzzle1Completed");
    const Condition ledgerTalked = pairsLaid && Flag("Text4Played");
    const Condition rosterTalked = ledgerTalked && Flag("Text5Played");
    BookWaits("Tolv_L1104_Book", {{pairsLaid, "Tolv_L1104_Book_ledger"},
                                  {ledgerTalked, "Tolv_L1104_Book_roster"},
                                  {rosterTalked, "Tolv_L1104_Book_logins"},
                                  {rosterTalked && Flag("1104_Cutscene3"), "Tolv_L1104_Book_chess"}});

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
    OnceStep({"ShowCutScene3", "1104_Cutscene3"}, Live(PlayCutScene("cutscenes.the_call")), Replay());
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
      glowOff_ = After(2, [this] {
        for (Object* shown : level::Objects(kHintGlow).In(Scene())) {
          if (shown) shown->Hide();
        }
      });
    });
  }

  void Declare() override {
    const Ids stampShelf = {"magnifier", "ink_pad"};
    InZoomShot(
        {"padlock_zs", "rack_zs", "lockers_zs"},
        {{Pending("lights"), Redirect("lights")}, {Pending("desk_zs"), Redirect("desk_zs")}, {Otherwise(), Base()}});
    InZoomShot("chess_zs", {{Pending("drawer_open"), Point("chess_note")}, {Otherwise(), Base()}});
    InZoomShot({"chess_note", "chess", "drawer_open"}, {FirstPending({"chess", "drawer_open"}), {Otherwise(), Base()}});
    const Ids atTheClerksDesk = {"clerk_drawer", "cage_key", "uv_torch", "sheet_read", "gloves"};
    InZoomShot(Ids{"desk_zs"} + atTheClerksDesk,
               {{Pending("lights"), Redirect("lights")}, FirstPending(atTheClerksDesk), {Otherwise(), Base()}});
    InZoomShot(Ids{"stamp_zs"} + stampShelf, {FirstPending(stampShelf), {Otherwise(), Base()}});
    InZoomShot({"terminal_zs", "badge_search", "login_times"}, {{Pending("ledger"), Redirect("ledger")},
                                                                {Pending("stamp_zs"), Redirect("stamp_zs")},
                                                                {Pending("ledger_page"), Point("ledger_page")},
                                                                {Pending("badge_search"), Point("badge_search")},
                                                                {Pending("roster_drawer"), Redirect("roster_drawer")},
                                                                {Pending("roster"), Redirect("roster")},
                                                                {Pending("roster_page"), Point("roster_page")},
                                                                {Pending("login_times"), Point("login_times")},
                                                                {Otherwise(), Base()}});
    InInnerPanel({"roster_page", "amir_line_read", "brandt_line_read"},
                 {{Pending("roster"), Redirect("roster")},
                  FirstPending({"amir_line_read", "brandt_line_read"}),
                  {Otherwise(), Base()}});
    InInnerPanel({"ledger_page", "signature_read", "stamp_inked", "rosin_line_read", "ticket_line_read"},
                 {{Pending("magnifier"), Redirect("stamp_zs")},
                  {Pending("signature_read"), Point("signature_read")},
                  {Pending("ink_pad"), Redirect("stamp_zs")},
                  FirstPending({"stamp_inked", "rosin_line_read", "ticket_line_read"}),
                  {Otherwise(), Base()}});

    LeadThroughBook("book_button", 3);
    InAnyRoom({{Pending("roster_page") && Done({"roster_drawer", "roster"}), Point("roster_page")},
               {Pending("ledger_page") && Done({"ledger", "stamp_zs"}), Point("ledger_page")},
               {Room("office") && (Done({"roster_drawer", "roster"}) || Pending("ledger_page")), Base()},
               {Room("office"), Point("office_to_records")},
               {Room("evidence") && Pending("lights"), Point("lights")},
               {Room("evidence") && Pending("desk_zs"), Point("desk_zs")}});

    // The gloves' hint lights up where it points for a moment.
    OnShowItem("crate_open", {{Otherwise(), {Base(), FlashGlow()}}});
    // The stamp shelf's hint is done once both of its things have been taken.
    AfterUsing(Ids{"stamp_zs"} + stampShelf,
               If(Done(stampShelf), {Select("stamp_zs"), Complete("stamp_zs"), MarkClose("stamp_zs")}));
  }

  TaskHandle glowOff_;
};

TOLV_COMPONENT(LevelManager_1104);
TOLV_COMPONENT(HintManager_1104);

}  // namespace
}  // namespace tolv::levels
