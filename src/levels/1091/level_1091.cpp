// A Watch Stopped at Twelve.

#include "level/script/script.h"

namespace tolv::levels {
namespace {

class LevelManager_1091 : public CaseScript {
 public:
  LevelManager_1091() : CaseScript(1091) {}

 private:
  void Declare() override {
    Story({
        // name, number, once or every time, who, the words of `words:`, and a flag besides.
        // The study.
        {"lindqvist", 1, kOnce, "voss", {"lindqvist", "treasurer"}, "Letter1"},
        {"scar", 2, kEveryTime, "voss", {"heart"}, "Letter4"},
        {"watch", 3, kEveryTime, "voss", {"pocket_watch"}, "Letter3"},
        {"spectacles", 4, kEveryTime, "voss"},
        {"drafts", 5, kOnce, "voss surprised"},
        {"window", 6, kOnce, "voss", {"window", "burglar"}, "Letter10"},
        {"pills", 7, kOnce, "voss", {"pills"}, "Letter5"},
        {"brandy", 8, kEveryTime, "voss", {"brandy"}, "Letter7"},
        {"founders", 9, kEveryTime, "voss"},
        {"diary", 10, kEveryTime, "voss surprised", {"midnight"}, "Letter8"},
        {"clock", 11, kEveryTime, "voss"},
        {"marta", 12, kOnce, "marta worried", {"marta"}, "Letter6"},
        {"morrow", 13, kOnce, "morrow happy", {"morrow"}, "Letter9"},
        {"nobody_came_in", 25, kOnce, "voss"},
        {"last_minute", 26, kOnce, "voss"},
        // The private rooms.
        {"bed", 14, kOnce, "voss"},
        {"revolver", 15, kOnce, "voss worried"},
        {"group_photo", 16, kEveryTime, "voss"},
        {"radio", 17, kEveryTime, "voss surprised", {"radio_signal"}, "Letter13"},
        {"violin", 18, kOnce, "voss", {"clara"}, "Letter11"},
        {"addressed", 19, kOnce, "voss angry", {"attache_case", "police"}, "Letter14"},
        {"caller", 20, kOnce, "stranger", {"caller"}, "Letter12"},
        {"threat", 21, kEveryTime, "voss worried"},
        {"names", 22, kOnce, "voss worried", {"list_of_names"}, "Letter15"},
        {"clinic_pass", 23, kOnce, "voss"},
        {"confession", 24, kOnce, "voss surprised", {"confession", "twelve"}, "Letter2"},
        {"staircase", 27, kOnce, "voss happy", {}, "", /*line*/ 34},
    });

    Step({"Zm0Solved", "KeyCollect"}, Live([this] { Restfun(); }), Replay());
    // The drafts are remarked on two seconds after the brick comes out; a level left in between still hears them.
    Step({"Zm1Solved", "Zoom1Solved"}, Live(Later(2, Tell("drafts"))), Replay(If(!Heard("drafts"), Tell("drafts"))));
    Step({"Zm6Solved", "Zoom6Solved"}, {});
    Handler("Puzzle1Solved", OpenZoomShot("safe_inside"));
    // A scene in the study shuts the close-up it comes after: it plays over the room, and leaves the player there.
    Handler("CloseUpsShut", {CloseInnerPanel(), CloseAllZoomShots()});
    Handler("BookSolved", Complete("book_button"));

    const Ids theBody = {"scar", "watch", "spectacles"};
    const Ids theStudy = {"pills", "brandy", "founders", "diary", "clock"};
    const Ids thePrivateRooms = {"bed",       "revolver", "group_photo", "radio", "violin",
                                 "addressed", "caller",   "threat",      "names"};
    Whenever(Heard(theBody) && Flag("KeyCollect"), Record("ZoomActivate"));
    Whenever(Heard("marta"), {Record("Zoom4Solved"), Finish("marta")});
    Whenever(Heard("morrow"), {Record("Zoom5Solved"), Finish("morrow")});
    Whenever(Heard({"drafts", "window"}), Tell("nobody_came_in"));
    Whenever(Heard(theStudy), Tell("last_minute"));
    Whenever(Heard(Ids{"drafts", "window"} + theStudy + thePrivateRooms),
             {Record("ShowTaskTwoCompleted"), UnlockBook()});
    Whenever(Flag("ShowTaskTwoCompleted") && Is(closedUp_, false),
             {Set(closedUp_), CloseInnerPanel(), CloseAllZoomShots()});
    // Last, so that the case stays open until this remark is closed too.
    Whenever(Heard("confession"), Tell("addressed"));
  }

  bool closedUp_ = false;
};

class HintManager_1091 : public CaseHints {
  void Declare() override {
    const Ids onTheBody = {"chest", "watch", "spectacles", "dropped_book", "house_key"};
    const Ids onTheDesk = {"pills", "brandy", "diary"};
    ReturnTo("body", onTheBody, onTheBody);
    ReturnTo("desk_top", onTheDesk, onTheDesk);
    InZoomShot(Ids{"body"} + onTheBody, {FirstPending(onTheBody)});
    InZoomShot(Ids{"desk_top"} + onTheDesk, {FirstPending(onTheDesk)});

    LeadThroughBook("book_button", 3);
    // What has been picked up is looked at next.
    for (const auto& [look, take] : {std::pair("group_photo", "photo"),
                                     {"threat", "note"},
                                     {"visiting_card", "surgeon_card"},
                                     {"names", "ledger"},
                                     {"confession", "attache_case"}}) {
      InAnyRoom({{Pending(look) && Done(take), Point(look)}});
    }
    InRoom("sitting_room",
           {{!Done({"nightstand.drawer", "revolver", "photo"}) && Done({"sofa.cushion", "note", "surgeon_card"}),
             Point("sitting_room_to_bedroom")}});
  }
};

TOLV_COMPONENT(LevelManager_1091);
TOLV_COMPONENT(HintManager_1091);

}  // namespace
}  // namespace tolv::levels
