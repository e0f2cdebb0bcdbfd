// The House Hand.

#include "level/script/script.h"

namespace tolv::levels {
namespace {

constexpr float kBookShutting = 2;  // From the last word laid in the book to its cover shut.
constexpr float kStillRinging = 6;  // From then to the end of the telephone's first ring.

class LevelManager_1102 : public CaseScript {
 public:
  LevelManager_1102() : CaseScript(1102) {}

 private:
  void Declare() override {
    Story({
        // name, number, once or every time, who, the words of `words:`, and a flag besides.
        {"dag_deals", 1, kOnce, "amir", {"dag_rook"}, "Letter1"},
        {"members_only", 2, kOnce, "dag angry", {"members_only"}, "Letter2"},
        {"finns_things", 3, kEveryTime, "amir worried"},
        {"finns_card", 4, kOnce, "dag", {"finns_card"}, "Letter4"},
        {"dag_stake", 5, kOnce, "dag angry", {"stake"}, "Letter5"},
        {"five_chips", 6, kEveryTime, "voss", {"five_chips"}, "Letter6"},
        {"office", 7, kOnce, "voss"},
        {"receipts", 8, kOnce, "voss", {"foundation"}, "Letter7"},
        {"owner_note", 9, kOnce, "voss", {"owner"}, "Letter8"},
        {"lucky_hand", 10, kOnce, "voss"},
        {"owners_file", 11, kOnce, "dag", {"file"}, "Letter9"},
        {"osk_tiede", 12, kOnce, "voss", {"osk_tiede"}, "Letter10"},
        {"deals_a_deal", 13, kEveryTime, "dag"},
    });

    // The neon comes on as Amir's remark ends; the bell opens the hatch, and Dag speaks through it once it is open.
    // A reopening finds the hatch open and Dag still to be heard if the game was left in between.
    Whenever(Heard("dag_deals"), Finish("neon"));
    Handler("SwitchDia2Call", {Finish("hatch"), Later(1.8f, Tell("members_only"))});
    Whenever(StepDone("hatch") && !Heard("members_only"), Tell("members_only"));
    Whenever(Heard("finns_things"), Hide("tag"));
    Handler("SwitchDia3Call", Later(0.5f, Tell("finns_things")));
    Handler("SwitchDia6Call", Later(0.5f, Tell("five_chips")));
    Handler("SwitchDia11Call", Later(0.5f, Tell("owners_file")));
    // Dag's file is read only once it lies on his table.
    Handler("CorridorPassed", Remark("Tolv_L1102_corridor_done"));
    Handler("SwitchDia12Call", If(Flag("Zoom18Solved"), Later(0.5f, Tell("osk_tiede")), Remark("Tolv_L1102_no_file")));

    Tasks({.next = {"task_file", kNoTask}, .delay = 1});
    Words(10);
    // A level reopened after its book was solved is over.
    SceneFlag("Level_1102_Book_Completed", CompleteLevel());

    // Finn's effects, his member card and the club's door, one close-up leading to the next.
    Handler("zm1solved", OpenZoomShot("effects", false));
    Handler("zm2solved", {OpenZoomShot("wallet_zs", false), Run("SwitchDia3Call")});
    Step({"zm3solved", "Zoom3Solved"},
         Live{OpenZoomShot("reader_zs", false), Complete("member_card"), Hide("evidence_box"), Arm("boot_shuts")},
         Replay{Finish("boot_shuts"), Complete("member_card"), Hide("evidence_box")});
    Step({"zm4solved", "Zoom4Solved"}, Live{OpenZoomShot("hatch_zs", false), Arm("reader_green")},
         Replay(Finish("reader_green")));
    Step({"zm5solved", "Zoom5Solved"}, Live{OpenZoomShot("bolts_zs", false), Arm("hatch_shuts")},
         Replay(Finish("hatch_shuts")));
    Step({"zm8solved", "Zoom8Solved"}, Live{OpenZoomShot("mat_zs", false), Arm("door_opens")},
         Replay(Finish("door_opens")));

    // The cashier's plaque, the owner's hidden switch and Dag's stake.
    Handler("zm12solved", {OpenZoomShot("plaque_zs", false), Run("SwitchDia6Call")});
    Step({"zm15solved", "Zoom15Solved"}, Finish("painting_swings"));
    Handler("zm17solved", {OpenZoomShot("stake_zs", false), Run("SwitchDia11Call")});
    Step({"zm18solved", "Zoom18Solved"}, Show("deck"));
    Step({"Puzzle1Solved", "L1102_Puzzle1Completed"},
         Live{OpenZoomShot("safe_zs"), Arm("safe_opens"), Complete("safe_board")},
         Replay{Finish("safe_opens"), Complete("safe_board")});
    Step({"MinigameSolved", "L1102_MiniGame1Completed"},
         Live{Hide("deck"), Show("cellar_door"), Complete("duel"), Tell("deals_a_deal")},
         Replay{Complete("duel"), Hide("deck"), Show("cellar_door")});
    // The duel records its own win at once and reports it to the script a moment later; a game left in between is
    // told again when it reopens, so that the cellar's door is not lost.
    ReplayIf(Flag("L1102_Minigame1Completed") && !Flag("L1102_MiniGame1Completed"), Run("MinigameSolved"));

    // The file unlocks the book; the book, solved, sets the telephone ringing, and the call locks it.
    SceneFlag("Zoom19Solved", UnlockBook());
    // Opened, the file is read: no tap on its page is wanted.
    Step({"FileOpened", "FileReadAsOpened"},
         Live(If(!Heard("osk_tiede"), {Tell("osk_tiede"), UnlockBook(), Complete({"read_file", "file_zs"})})),
         Replay(UnlockBook()));
    Handler("BookActivate", UnlockBook());
    Handler("BookDeActivate", LockBook());
    // A solved book no longer says that it waits for the file.
    const Effect bookDone = BookSays("Tolv_L1102_Book_done");
    // Once the solved book has shut, Voss says what it holds.
    // The telephone's bell strokes flash from then until it is answered, and once its first ring is over its receiver
    // goes on shaking.
    Handler("BooKSolvingCompleted",
            {ShowTrigger("phone_zs"), Complete("book_button"), LockBook(), bookDone, Show("ring_lines"),
             Later(kBookShutting, Remark("Tolv_L1102_Book_done")),
             Later(kStillRinging, If(!StepDone("telephone.handset"), Trigger({"telephone"}, "ringing")))});
    SceneFlag("BookSolved_1102", {LockBook(), ShowTrigger("phone_zs"), Complete("book_button"), bookDone});
    Handler("zm20solved", {OpenZoomShot("call_zs", false), LockBook(), Hide("ring_lines")});
    LevelEnd();
  }
};

// Inside the cashier's cage the hints first lead to the five chips that are still missing; once the book is unlocked
// its button, its cover and its three blanks follow.
class HintManager_1102 : public CaseHints {
  void Declare() override {
    Rules missingChips;
    for (const char* chip : {"mat_zs.chip", "hall.chip", "safe_zs.chip", "chip_by_coats", "chip_by_bin"}) {
      missingChips.push_back({Pending(chip), Redirect(chip)});
    }
    InZoomShot({"cashier_zs", "plaque_zs"}, {Chain(missingChips), {Pending("paid_up"), Point("paid_up")}});
    LeadThroughBook("book_button", 3);
  }
};

TOLV_COMPONENT(LevelManager_1102);
TOLV_COMPONENT(HintManager_1102);

}  // namespace
}  // namespace tolv::levels
