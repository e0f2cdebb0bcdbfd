// Between Floors.

#include "level/script/script.h"

namespace tolv::levels {
namespace {

class LevelManager_1096 : public CaseScript {
 public:
  LevelManager_1096() : CaseScript(1096) {}

 private:
  void Declare() override {
    Story({
        // name, number, once or every time, who, the words of `words:`, and a flag besides.
        // The lobby.
        {"porters_book", 1, kEveryTime, "voss", {"porter"}, "Letter1"},
        {"camera", 2, kEveryTime, "voss", {"alone"}, "Letter2"},
        {"needle", 3, kEveryTime, "voss", {"twelfth_floor"}, "Letter3"},
        // The car.
        {"sollid", 4, kEveryTime, "voss", {"weak_heart"}, "Letter4"},
        {"hatch", 5, kOnce, "voss", {"painted_shut"}, "Letter5"},
        // The machine room.
        {"selector", 6, kEveryTime, "voss", {"thirteenth_contact"}, "Letter6"},
        {"footprints", 7, kEveryTime, "voss"},
        {"tape", 8, kOnce, "voss", {"twelve_seconds"}, "Letter7"},
        {"plan", 9, kEveryTime, "voss", {"floor"}, "Letter8"},
        // Floor 6A.
        {"transmitter", 10, kEveryTime, "voss", {"transmitter"}, "Letter10"},
        {"wheel_lock", 11, kOnce, "voss"},
        {"rosin", 12, kOnce, "voss", {"rosin"}, "Letter9"},
        {"wire", 13, kOnce, "voss"},
        {"handset", 14, kOnce, "voss surprised"},
        {"dial", 15, kOnce, "voss"},
        {"watched", 16, kEveryTime, "voss surprised"},
    });
    // Both tasks shown done (the call's last), the telephone's close-up closes on the closing scene.
    Tasks({.next = {"task_stop", kNoTask}, .allShown = CloseAllZoomShots()});

    // The lift's panel once the lobby has told who went up, and the car once the porter's key is in it.
    Step({"Zm4Solved", "Zoom4Solved"},
         Live{CloseAllZoomShots(), Play("lift"), Hide("lift_panel_trigger"), Remark("Tolv_L1096_lift_opens")},
         Replay(Finish("lift")));
    // Reopened in the car before its first remarks, the level goes back into the car; one who had not yet stepped in
    // finds the open lift from the lobby, as they left it.
    ReplayIf(Flag("Zoom4Solved") && Done("lift_car") && !Flag("Text4Played") && !Flag("Text5Played"),
             GoToRoom("lift_car"));
    // What the hatch and the tape say comes once their close-ups have settled, or when the level opens again.
    Handler("Zm6Solved",
            {If(Heard("sollid") && !Flag("Zoom7Solved"), Show("shelf_trigger")), Later(0.8f, Tell("hatch"))});
    ReplayIf(Flag("Zoom6Solved") && !Flag("Text5Played"), Tell("hatch"));
    // The bookcase once the car has shown that nobody came in, and the stair behind it.
    Step({"Zm7Solved", "Zoom7Solved"},
         Live{CloseAllZoomShots(), Play("bookcase"), Hide("shelf_trigger"), Remark("Tolv_L1096_stair_found")},
         Replay(Finish("bookcase")));
    Handler("Zm10Solved", Later(0.8f, Tell("tape")));
    ReplayIf(Flag("Zoom10Solved") && !Flag("Text8Played"), Tell("tape"));
    // The chest opens in the room on what waited in it, and Voss says so as its lid comes up, or when the level opens
    // again: first the lock that kept it, then what it kept. Its close-up is the player's to open.
    const Effect chestRead = {Tell("wheel_lock"), Tell("transmitter"), Complete({"chest.inside", "chest.lid_open"})};
    // Its two looks are done as it is solved, so that the bulb does not send the player to the lines on their way.
    // The lid comes up in the room as the board closes (and at once in a level reopened before it did).
    Handler("Puzzle1Solved", {Complete({"maze", "chest.inside", "chest.lid_open"}), Later(0.3f, Finish("chest"))});
    ReplayIf(Flag("L1096_Puzzle1Completed"), Finish("chest"));
    Handler("ChestOpened", Later(0.8f, chestRead));
    // The porter's book is read as it is opened.
    Handler("LogbookOpened", If(!Heard("porters_book"), {Tell("porters_book"), Complete("page")}));
    ReplayIf(Flag("L1096_Puzzle1Completed") && !Heard({"transmitter", "wheel_lock"}), chestRead);
    Whenever(Heard({"porters_book", "camera", "needle"}) && !Flag("Zoom4Solved"), Show("lift_panel_trigger"));
    // The hatch's line follows its close-up a moment later, and comes again on reopening until it is heard: the shelf
    // is there from the close-up on.
    Whenever(Heard("sollid") && (Heard("hatch") || Flag("Zoom6Solved")) && !Flag("Zoom7Solved"), Show("shelf_trigger"));

    // The book takes words once the chest, the chair and the wire have been read, and a solved book sets the telephone
    // ringing. Answering it is
    // all that is left then: the looks that the case no longer needs, and the lines that the handset brings, count as
    // done, so that the task card says at once that the telephone rings, and the bar is full with the call. The
    // telephone rings in the room from then on, and in its close-up as that opens.
    Book("BookSolved_1096");
    const Effect onlyTheCall = {Complete("book_button"), Show("call_trigger"),
                                Complete({"rosin", "aerial", "telephone.dial", "look crate"}),
                                If(!Heard("handset"), Show("phone_waves"))};
    SceneStep({"BookSolved", "BookSolved_1096"}, Live{Play("telephone"), onlyTheCall},
              Replay{Finish("telephone"), onlyTheCall});
    // It waits for who sat with the transmitter too, so that every word it offers has been found on the way.
    Whenever(Heard({"transmitter", "wheel_lock", "rosin", "wire"}) && !Flag("BookSolved_1096") &&
                 !Flag("ShowTaskTwoCompleted") && Is(bookOpen_, false),
             {Set(bookOpen_), UnlockBook()});
    // Once the chest is read, what the book still waits for: the chair and the wire, or the one of them not yet seen.
    BookWaits("Tolv_L1096_Book", {{Heard({"transmitter", "wheel_lock"}), "Tolv_L1096_Book_waited"},
                                  {Heard({"transmitter", "wheel_lock", "rosin"}), "Tolv_L1096_Book_wire"},
                                  {Heard({"transmitter", "wheel_lock", "wire"}), "Tolv_L1096_Book_chair"},
                                  {Flag("BookSolved_1096"), "Tolv_L1096_Book_phone"}});
    // The service door, once the machine room has told all it holds, opens with a word of why.
    Handler("DoorDrawn", Remark("Tolv_L1096_door_drawn"));
    // The voice on the line says it all: the dial and the watchers come with the handset.
    Whenever(Heard("handset") && !Heard({"dial", "watched"}),
             {Tell("dial"), Tell("watched"), Complete({"telephone.dial", "look crate"})});
  }

  bool bookOpen_ = false;
};

class HintManager_1096 : public CaseHints {
  void Declare() override { LeadThroughBook("book_button", 4); }  // The book's button, its cover, then the four blanks.
};

TOLV_COMPONENT(LevelManager_1096);
TOLV_COMPONENT(HintManager_1096);

}  // namespace
}  // namespace tolv::levels
