// A Watch Stopped at Twelve.

#include "level/script/case_script.h"

namespace tolv::levels {
namespace {

using level::CaseHints;
using level::CaseScript;
using level::Range;

class LevelManager_1091 : public CaseScript {
 public:
  LevelManager_1091() : CaseScript(1091) {}

 private:
  void Declare() override {
    Remarks({
        // The study.
        {1, kOnce, "voss", 1, 1, {1, 2}},
        {2, kEveryTime, "voss", 2, 4, 6},
        {3, kEveryTime, "voss", 3, 3, 5},
        {4, kEveryTime, "voss", 4},
        {5, kOnce, "voss surprised", 5},
        {6, kOnce, "voss", 6, 10, {12, 13}},
        {7, kOnce, "voss", 7, 5, 7},
        {8, kEveryTime, "voss", 8, 7, 9},
        {9, kEveryTime, "voss", 9},
        {10, kEveryTime, "voss surprised", 10, 8, 10},
        {11, kEveryTime, "voss", 11},
        {12, kOnce, "marta worried", 12, 6, 8},
        {13, kOnce, "morrow happy", 13, 9, 11},
        {25, kOnce, "voss", 25},
        {26, kOnce, "voss", 26},
        // The private rooms.
        {14, kOnce, "voss", 14},
        {15, kOnce, "voss worried", 15},
        {16, kEveryTime, "voss", 16},
        {17, kEveryTime, "voss surprised", 17, 13, 16},
        {18, kOnce, "voss", 18, 11, 14},
        {19, kOnce, "voss angry", 19, 14, {17, 18}},
        {20, kOnce, "stranger", 20, 12, 15},
        {21, kEveryTime, "voss worried", 21},
        {22, kOnce, "voss worried", 22, 15, 19},
        {23, kOnce, "voss", 23},
        {24, kOnce, "voss surprised", 24, 2, {3, 4}},
        {27, kOnce, "voss happy", 34},
    });

    Step({"Zm0Solved", "KeyCollect"}, Live([this] { Restfun(); }), Replay());
    Step({"Zm1Solved", "Zoom1Solved"}, Live(Tell(5)), Replay());
    Step({"Zm6Solved", "Zoom6Solved"}, {});
    Handler("Puzzle1Solved", OpenZoomShot(15));
    Handler("BookSolved", Complete(51));

    Whenever(Heard({2, 3, 4}) && Flag("KeyCollect"), Record("ZoomActivate"));
    Whenever(Heard(12), {Record("Zoom4Solved"), Finish(1, 0)});
    Whenever(Heard(13), {Record("Zoom5Solved"), Finish(2, 0)});
    Whenever(Heard({5, 6}), Tell(25));
    Whenever(Heard(Range(7, 11)), Tell(26));
    Whenever(Heard(Range(5, 11) + Range(14, 22)), {Record("ShowTaskTwoCompleted"), UnlockBook()});
    Whenever(Flag("ShowTaskTwoCompleted") && Is(closedUp_, false),
             {Set(closedUp_), CloseInnerPanel(), CloseAllZoomShots()});
    // Last, so that the case stays open until this remark is closed too.
    Whenever(Heard(24), Tell(19));
  }

  bool closedUp_ = false;
};

class HintManager_1091 : public CaseHints {
  void Declare() override {
    ReturnTo(0, Range(1, 5), Range(1, 5));
    ReturnTo(9, Range(10, 12), Range(10, 12));
    InZoomShot(Range(0, 5), {FirstPending(Range(1, 5))});
    InZoomShot(Range(9, 12), {FirstPending(Range(10, 12))});

    LeadThroughBook(51, 3);
    // What has been picked up is looked at next.
    for (const auto& [look, take] : {std::pair(24, 22), {32, 30}, {35, 33}, {44, 42}, {48, 45}}) {
      InAnyRoom({{Pending(look) && Done(take), Point(look)}});
    }
    InRoom(2, {{!Done({19, 20, 22}) && Done({29, 30, 33}), Point(40)}});
  }
};

TOLV_COMPONENT(LevelManager_1091);
TOLV_COMPONENT(HintManager_1091);

}  // namespace
}  // namespace tolv::levels
