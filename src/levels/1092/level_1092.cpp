// Tread Marks.

#include "level/script/case_script.h"

namespace tolv::levels {
namespace {

using level::CaseHints;
using level::CaseScript;
using level::Range;

class LevelManager_1092 : public CaseScript {
 public:
  LevelManager_1092() : CaseScript(1092) {}

 private:
  void Declare() override {
    Remarks({
        {1, kOnce, "voss", 1, 1, {1, 2}},
        {2, kEveryTime, "voss", 2, 2, 3},
        {3, kOnce, "voss worried", 3, 8, 12},
        {4, kEveryTime, "voss surprised", 4, 9, 13},
        {5, kEveryTime, "voss", 5},
        {6, kOnce, "constable", 6, 3, 4},
        {7, kOnce, "voss", 7, 5, 6},
        {8, kOnce, "voss", 8, 4, 5},
        {9, kOnce, "voss", 9},
        {10, kOnce, "voss worried", 10},
        {11, kOnce, "voss surprised", 11},
        {12, kEveryTime, "voss", 13},
        {13, kEveryTime, "voss angry", 12, 6, Range(7, 10)},
        {14, kOnce, "dag angry", 14},
        {15, kOnce, "amir", 15},
        {16, kOnce, "voss happy", 16},
        {17, kOnce, "voss angry", 17, 7, 11},
        {18, kOnce, "finn worried", 18},
        {19, kOnce, "voss", 19},
        {20, kOnce, "voss", 19},
        {21, kOnce, "voss", 19},
    });

    Handler("TalkToDag", If(Heard(14), Remark("Tolv_L1092_Int_12"), Tell(14)));
    Step("Zoom3Solved", {});
    Handler("Zoom4Solved", Tell(7));
    Handler("Puzzle1Solved", OpenZoomShot(10));
    Step({"BookSolved", "BookSolved_1096"}, Live{Record("ShowTaskTwoCompleted"), Complete(34)}, Replay());

    Whenever(Heard(1), {Record("Zoom0Solved"), Finish(4, 0)});
    Whenever(Heard(2), Show("man1"));
    Whenever(Heard(3), {Record("Zoom1Solved"), Finish(5, 0)});
    Whenever(Heard(14), Tell(15));
    Whenever(Heard({7, 8}), Tell(19));
    Whenever(Heard({9, 10}), Tell(20));
    Whenever(Heard(11), Tell(21));
    Whenever(Heard(Range(7, 11)), Record("TyreText"));
    Whenever(Heard(16), Record("ShowTaskOneCompleted"));
    Whenever(Heard({12, 13}), Tell(17));
    Whenever(Heard(17), Show("man2"));
    Whenever(Heard(18), Show("victim"));
    Whenever(Heard({4, 5}), UnlockBook());
  }
};

class HintManager_1092 : public CaseHints {
  void Declare() override {
    ReturnTo(0, {1, 2}, {1, 2});
    ReturnTo(13, {14, 15}, {14, 15});
    ReturnTo(5, {16, 17}, {16, 17});
    ReturnTo(6, {19, 20}, {19, 20});
    ReturnTo(11, {24, 26}, {24, 26});
    InZoomShot(Range(0, 2), {FirstPending({1, 2})});
    InZoomShot({9, 10}, {{Pending(2), Point(0)}, {Pending(10), Point(10)}});
    InZoomShot(Range(13, 15), {FirstPending({14, 15})});

    LeadThroughBook(34, 6);
    InAnyRoom({{Pending(29) && Done(24), Point(29)}, {Pending(31) && Done(26), Point(31)}});
  }
};

TOLV_COMPONENT(LevelManager_1092);
TOLV_COMPONENT(HintManager_1092);

}  // namespace
}  // namespace tolv::levels
