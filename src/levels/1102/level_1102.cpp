// The House Hand.

#include "level/script/case_script.h"
#include "puzzles/case_book.h"

namespace tolv::levels {
namespace {

using level::CaseHints;
using level::CaseScript;

constexpr int kEffects = 2;      // Finn's things, in the evidence box.
constexpr int kWallet = 3;       // His wallet, open on the member card.
constexpr int kReader = 4;       // The card reader by the club's door.
constexpr int kHatch = 5;        // The door's hatch, with Dag behind it.
constexpr int kBolts = 8;        // The door's bolts, drawn from inside.
constexpr int kDoormat = 9;      // The mat that the door pushes aside.
constexpr int kSafeInside = 11;  // The owner's safe, open.
constexpr int kPlaque = 13;      // The cashier's tray with the house's plaque.
constexpr int kStake = 18;       // Dag's felt, with the file on it.
constexpr int kCall = 21;        // The cellar's telephone, lifted.
constexpr int kCardHint = 4;
constexpr int kDuelHint = 17;
constexpr int kSafeHint = 20;
constexpr int kBookHint = 44;
constexpr float kBookShutting = 2;  // From the last word laid in the book to its cover shut.

class LevelManager_1102 : public CaseScript {
 public:
  LevelManager_1102() : CaseScript(1102) {}

 private:
  void Declare() override {
    Remarks({
        // step, once or every time, who, line, letter, words
        {1, kOnce, "amir", 1, 1, {1}},
        {2, kOnce, "dag angry", 2, 2, {2}},
        {3, kEveryTime, "amir worried", 3},
        {4, kOnce, "dag", 4, 4, {4}},
        {5, kOnce, "dag angry", 5, 5, {5}},
        {6, kEveryTime, "voss", 6, 6, {6}},
        {7, kOnce, "voss", 7},
        {8, kOnce, "voss", 8, 7, {7}},
        {9, kOnce, "voss", 9, 8, {8}},
        {10, kOnce, "voss", 10},
        {11, kOnce, "dag", 11, 9, {9}},
        {12, kOnce, "voss", 12, 10, {10}},
        {13, kEveryTime, "dag", 13},
    });

    // The neon comes on as Amir's remark ends; the bell opens the hatch, and Dag speaks through it once it is open.
    // A reopening finds the hatch open and Dag still to be heard if the game was left in between.
    Whenever(Heard({1}), Finish(0, 0));
    Handler("SwitchDia2Call", {Finish(0, 1), Later(1.8f, Tell(2))});
    Whenever(StepDone(0, 1) && !Heard({2}), Tell(2));
    Whenever(Heard({3}), Hide("tag"));
    Handler("SwitchDia3Call", Later(0.5f, Tell(3)));
    Handler("SwitchDia6Call", Later(0.5f, Tell(6)));
    Handler("SwitchDia11Call", Later(0.5f, Tell(11)));
    // Dag's file is read only once it lies on his table.
    Handler("CorridorPassed", Remark("Tolv_L1102_corridor_done"));
    Handler("SwitchDia12Call", If(Flag("Zoom18Solved"), Later(0.5f, Tell(12)), Remark("Tolv_L1102_no_file")));

    Tasks({.next = {1, -1}, .delay = 1});
    Words(10);
    // A level reopened after its book was solved is over.
    SceneFlag("Level_1102_Book_Completed", CompleteLevel());

    // Finn's effects, his member card and the club's door, one close-up leading to the next.
    Handler("zm1solved", OpenZoomShot(kEffects, false));
    Handler("zm2solved", {OpenZoomShot(kWallet, false), Run("SwitchDia3Call")});
    Step({"zm3solved", "Zoom3Solved"},
         Live{OpenZoomShot(kReader, false), Complete(kCardHint), Hide("evidence_box"), Arm(2, 0)},
         Replay{Finish(2, 0), Complete(kCardHint), Hide("evidence_box")});
    Step({"zm4solved", "Zoom4Solved"}, Live{OpenZoomShot(kHatch, false), Arm(3, 0)}, Replay(Finish(3, 0)));
    Step({"zm5solved", "Zoom5Solved"}, Live{OpenZoomShot(kBolts, false), Arm(9, 0)}, Replay(Finish(9, 0)));
    Step({"zm8solved", "Zoom8Solved"}, Live{OpenZoomShot(kDoormat, false), Arm(10, 0)}, Replay(Finish(10, 0)));

    // The cashier's plaque, the owner's hidden switch and Dag's stake.
    Handler("zm12solved", {OpenZoomShot(kPlaque, false), Run("SwitchDia6Call")});
    Step({"zm15solved", "Zoom15Solved"}, Finish(12, 0));
    Handler("zm17solved", {OpenZoomShot(kStake, false), Run("SwitchDia11Call")});
    Step({"zm18solved", "Zoom18Solved"}, Show("deck"));
    Step({"Puzzle1Solved", "L1102_Puzzle1Completed"}, Live{OpenZoomShot(kSafeInside), Arm(6, 0), Complete(kSafeHint)},
         Replay{Finish(6, 0), Complete(kSafeHint)});
    Step({"MinigameSolved", "L1102_MiniGame1Completed"},
         Live{Hide("deck"), Show("cellar_door"), Complete(kDuelHint), Tell(13)},
         Replay{Complete(kDuelHint), Hide("deck"), Show("cellar_door")});
    // The duel records its own win at once and reports it to the script a moment later; a game left in between is
    // told again when it reopens, so that the cellar's door is not lost.
    ReplayIf(Flag("L1102_Minigame1Completed") && !Flag("L1102_MiniGame1Completed"), Run("MinigameSolved"));

    // The file unlocks the book; the book, solved, sets the telephone ringing, and the call locks it.
    SceneFlag("Zoom19Solved", UnlockBook());
    Handler("BookActivate", UnlockBook());
    Handler("BookDeActivate", LockBook());
    // A solved book no longer says that it waits for the file.
    const level::Effect bookDone =
        Verb([this] { Scene().FindBelow<puzzles::CaseBook>()->lockedText = "Tolv_L1102_Book_done"; });
    // Once the solved book has shut, Voss says what it holds.
    Handler("BooKSolvingCompleted", {ShowTrigger(20), Complete(kBookHint), LockBook(), bookDone,
                                     Later(kBookShutting, Remark("Tolv_L1102_Book_done"))});
    SceneFlag("BookSolved_1102", {LockBook(), ShowTrigger(20), Complete(kBookHint), bookDone});
    Handler("zm20solved", {OpenZoomShot(kCall, false), LockBook()});
    LevelEnd();
  }
};

// Inside the cashier's cage the hints first lead to the five chips that are still missing; once the book is unlocked
// its button, its cover and its three blanks follow.
class HintManager_1102 : public CaseHints {
  void Declare() override {
    level::Rules missingChips;
    for (const int chip : {6, 9, 19, 22, 25}) missingChips.push_back({Pending(chip), Redirect(chip)});
    InZoomShot({12, 13}, {Chain(missingChips), {Pending(13), Point(13)}});
    LeadThroughBook(kBookHint, 3);
  }
};

TOLV_COMPONENT(LevelManager_1102);
TOLV_COMPONENT(HintManager_1102);

}  // namespace
}  // namespace tolv::levels
