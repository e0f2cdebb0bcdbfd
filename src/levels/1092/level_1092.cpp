// Tread Marks.

#include "level/script/script.h"

namespace tolv::levels {
namespace {

class LevelManager_1092 : public CaseScript {
 public:
  LevelManager_1092() : CaseScript(1092) {}

 private:
  void Declare() override {
    Story({
        // name, number, once or every time, who, the words of `words:`, and a flag besides.
        // The forecourt.
        {"hat", 1, kOnce, "voss", {"rooks_garage", "trustee"}, "Letter1"},
        {"tread", 2, kEveryTime, "voss", {"tyre_track"}, "Letter2"},
        {"constable", 6, kOnce, "constable", {"last_night"}, "Letter3"},
        // The garage and the moor road.
        {"dag", 14, kOnce, "dag angry"},
        {"dripping", 15, kOnce, "amir"},
        {"cut_tread", 7, kOnce, "voss", {"van"}, "Letter5"},
        {"clay_print", 8, kOnce, "voss", {"red_clay"}, "Letter4"},
        {"car", 9, kOnce, "voss"},
        {"case", 10, kOnce, "voss worried"},
        {"picture_van", 19, kOnce, "voss"},
        {"picture_crash", 20, kOnce, "voss", {}, "", /*line*/ 19},
        // The shed.
        {"overalls", 11, kOnce, "voss surprised"},
        {"picture_call", 21, kOnce, "voss", {}, "", /*line*/ 19},
        {"enough_for_the_van", 16, kOnce, "voss happy"},
        // The cash box.
        {"money", 12, kEveryTime, "voss", {}, "", /*line*/ 13},
        {"message", 13, kEveryTime, "voss angry", {"caller", "telephone", "money", "shed"}, "Letter6", /*line*/ 12},
        {"finn_slipped_in", 17, kOnce, "voss angry", {"finn_rook"}, "Letter7"},
        {"finn", 18, kOnce, "finn worried"},
        // The body.
        {"face", 3, kOnce, "voss worried", {"otto_brenner"}, "Letter8"},
        {"stopped_watch", 4, kEveryTime, "voss surprised", {"pocket_watch"}, "Letter9"},
        {"shoes", 5, kEveryTime, "voss"},
    });

    Handler("TalkToDag", If(Heard("dag"), Remark("Tolv_L1092_Int_12"), Tell("dag")));
    Step("Zoom3Solved", Live(Remark("Tolv_L1092_van_open")), Replay());
    Handler("Zoom4Solved", Tell("cut_tread"));
    // The toolbox's lid comes up in the garage; what it holds is the player's to look at.
    // The painted lock keeps, besides the level's own flag, the one that its puzzle has always saved.
    Handler("Puzzle1Solved",
            {Record("L1091_Puzzle1Completed"), Remark("Tolv_L1092_lock_given"), Later(0.3f, Finish("cashbox"))});
    ReplayIf(Flag("L1092_Puzzle1Completed"), Finish("cashbox"));
    // The tyre washed, and the shed opened by the key from Brenner's car: each says what it showed.
    Handler("MudOff", Remark("Tolv_L1092_mud_off"));
    Handler("ShedOpened", Remark("Tolv_L1092_shed_opens"));
    // The garage door, unlike the shed's, is not locked: it says so as it rolls up.
    Handler("GarageOpen", Remark("Tolv_L1092_garage_unlocked"));
    Step({"BookSolved", "BookSolved_1096"}, Live{Record("ShowTaskTwoCompleted"), Complete("book_button")}, Replay());

    Whenever(Heard("hat"), {Record("Zoom0Solved"), Finish("hat")});
    Whenever(Heard("tread"), Show("man1"));
    Whenever(Heard("face"), {Record("Zoom1Solved"), Finish("dead_man")});
    Whenever(Heard("dag"), Tell("dripping"));
    Whenever(Heard({"cut_tread", "clay_print"}), Tell("picture_van"));
    Whenever(Heard({"car", "case"}), Tell("picture_crash"));
    Whenever(Heard("overalls"), Tell("picture_call"));
    Whenever(Heard({"cut_tread", "clay_print", "car", "case", "overalls"}), Record("TyreText"));
    Whenever(Heard("enough_for_the_van"), Record("ShowTaskOneCompleted"));
    Whenever(Heard({"money", "message"}), Tell("finn_slipped_in"));
    Whenever(Heard("finn_slipped_in"), Show("man2"));
    Whenever(Heard("finn"), Show("victim"));
    Whenever(Heard({"stopped_watch", "shoes"}), UnlockBook());
  }
};

class HintManager_1092 : public CaseHints {
  void Declare() override {
    const Ids inTheMud = {"look hat", "tread"};
    const Ids atTheWheel = {"arch.tread", "measure"};
    const Ids atTheRoadside = {"glove", "print"};
    const Ids inTheWreck = {"car.door", "shed_key"};
    const Ids inTheCashBox = {"wallet", "phone"};
    ReturnTo("mud", inTheMud, inTheMud);
    ReturnTo("wheel", atTheWheel, atTheWheel);
    ReturnTo("roadside", atTheRoadside, atTheRoadside);
    ReturnTo("wreck", inTheWreck, inTheWreck);
    ReturnTo("takings", inTheCashBox, inTheCashBox);
    InZoomShot(Ids{"mud"} + inTheMud, {FirstPending(inTheMud)});
    InZoomShot({"constable", "man1"}, {{Pending("tread"), Point("mud")}, {Pending("man1"), Point("man1")}});
    InZoomShot(Ids{"wheel"} + atTheWheel, {FirstPending(atTheWheel)});

    LeadThroughBook("book_button", 6);
    // What has been picked up is looked at next.
    InAnyRoom(
        {{Pending("pay") && Done("wallet"), Point("pay")}, {Pending("message") && Done("phone"), Point("message")}});
  }
};

TOLV_COMPONENT(LevelManager_1092);
TOLV_COMPONENT(HintManager_1092);

}  // namespace
}  // namespace tolv::levels
