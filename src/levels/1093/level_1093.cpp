// The Halcyon.

#include "level/script/script.h"

namespace tolv::levels {
namespace {

class LevelManager_1093 : public CaseScript {
 public:
  LevelManager_1093() : CaseScript(1093) {}

 private:
  void Declare() override {
    Story({
        // name, number, once or every time, who, the words of `words:`, and a flag besides.
        // The quay and the deck.
        {"name_board", 1, kOnce, "voss", {"halcyon", "foundation"}, "Letter4"},
        {"amir", 2, kOnce, "amir", {"hour_ago"}, "Letter5"},
        {"sunde", 3, kOnce, "captain worried", {"grey_coat", "captain_sunde"}, "Letter6"},
        // The bridge and the cabin.
        {"terminal", 4, kEveryTime, "voss", {"wiped"}, "Letter3"},
        {"plaque", 5, kEveryTime, "voss"},
        {"manifest", 6, kOnce, "voss surprised", {"four_hundred"}, "Letter2"},
        {"a_call", 7, kOnce, "voss"},
        {"telephone", 8, kOnce, "voss angry", {"caller"}, "Letter11"},
        {"radio", 14, kEveryTime, "voss"},
        {"log_book", 15, kEveryTime, "voss"},
        // The hatch and the hold.
        {"hatch", 9, kEveryTime, "voss worried"},
        {"torch", 10, kEveryTime, "voss worried", {"hold"}, "Letter7"},
        {"sacks", 16, kEveryTime, "voss worried"},
        {"crates", 11, kEveryTime, "voss angry", {"rejected"}, "Letter9"},
        {"recorder", 12, kEveryTime, "voss"},
        {"delivered", 13, kEveryTime, "voss surprised", {"delivered"}, "Letter10"},
    });

    // The bottom of the shaft is the hold, whether it was reached or skipped to; the frame completes after.
    Handler("IntoTheHold", GoToRoom("hold", false));
    Handler("MinigameSolved", Record("L1093_MiniGameCompleted"));
    Handler("Puzzle1Solved", {});
    // Once the case is written, the looks it no longer needs count as done, so that the bar is full at the end for a
    // player who passed them by (the book brings their words as it unlocks).
    Handler("BookSolved", Complete({"book_button", "board", "look name_board", "look captain", "hearts",
                                    "look hold_crate", "look sacks"}));
    // The bridge's chart, up close, is read out as it opens.
    Handler("ChartSeen", Remark("Tolv_L1093_see_chart"));
    // In the dark hold the fuse box switches the work lamps on; the scene keeps them lit.
    Handler("LightOn", Remark("Tolv_L1093_lights_on"));
    // The cabin telephone starts ringing once the log is read, and goes on until it is answered.
    Handler("PhoneRings", Remark("Tolv_L1093_phone_rings"));
    // The closed book says what the case still waits for: the next thing on its way that is not yet done.
    BookWaits("Tolv_L1093_Book", {{Flag("Text6Played"), "Tolv_L1093_Book_log"},
                                  {Flag("ChairmanSeen"), "Tolv_L1093_Book_phone"},
                                  {Flag("Call"), "Tolv_L1093_Book_hold"}});

    Whenever(Heard("telephone"), Record("ShowTaskOneCompleted"));
    Whenever(Heard("delivered"), {Record("ShowTaskTwoCompleted"), UnlockBook()});
  }
};

class HintManager_1093 : public CaseHints {
  void Declare() override {
    // The book's three blanks show the pictures 1 to 3; the keypad's side hint, the plaque, is picture 0.
    LeadThroughBook("book_button", 3, /*firstSolvingHint*/ 2, /*firstPicture*/ 1);
    OnShowSolving("cabin_lock", {Call("cabin_lock.ShowSolvingSideHint"), ShowPicture(0)});

    // On deck the cabin's log comes before the hatch, and the hatch before the hold; on the quay, the hatch once the
    // log is read. The order of the rooms would put the hatch first. Each waits until its step can be done, so that
    // the button never leads to a refusal.
    const Condition hatchOpen = Flag("ShowTaskOneCompleted");
    InRoom("deck", {{Pending("log_book") && Flag("Text6Played"), Point("log_book")},
                    {Pending("look hatch") && hatchOpen, Point("look hatch")},
                    {Pending("recorder") && Flag("Landed"), Point("recorder")},
                    {Pending("manifest_page") && Done({"pad", "manifest"}), Point("manifest_page")},
                    {Pending("cable_trays") && Done("pad") && Flag("Text12Played"), Point("cable_trays")}});
    InRoom("quay", {{Pending("look hatch") && Done("log_book") && hatchOpen, Point("look hatch")}});
    // At the plaque, the console and then the keypad's close-up.
    InZoomShot("plaque_close", {{Pending("screens"), Point("screens")}, {Pending("pad"), Point("pad")}});
  }
};

TOLV_COMPONENT(LevelManager_1093);
TOLV_COMPONENT(HintManager_1093);

}  // namespace
}  // namespace tolv::levels
