// The Gatehouse.

#include "level/script/case_script.h"

namespace tolv::levels {
namespace {

using level::CaseHints;
using level::CaseScript;
using level::Rules;

constexpr int kGateDisplay = 0;     // The gate's screen, which lights once the gatehouse switch is thrown.
constexpr int kCabinetInside = 22;  // The ward's cabinet, once its wheels are set.
constexpr int kWheelsHint = 68;
constexpr int kBookHint = 69;

constexpr int kGate = 0;
constexpr int kWard = 2;

// Hints made from the entries' names, which saves hold.
constexpr int kEyeSign = 2;
constexpr int kLever = 573272;
constexpr int kGateDisplayHint = 204265;
constexpr int kDisplayOn = 671542;
constexpr int kGateDisplaySeen = 146492;
constexpr int kScanner = 580660;
constexpr int kKeypadCloseUp = 917101;
constexpr int kKeypad = 890561;
constexpr int kRota = 832995;
constexpr int kRotaSeen = 580982;
constexpr int kScreen = 129809;
constexpr int kScreenSeen = 473928;
constexpr int kAmir = 25;
constexpr int kWardDoor = 689792;
constexpr int kLeftLockCloseUp = 620250;
constexpr int kLeftLock = 576263;
constexpr int kRightLockCloseUp = 343847;
constexpr int kRightLock = 537250;
constexpr int kBed = 332620;
constexpr int kPillow = 49;
constexpr int kBedside = 841217;
constexpr int kLastReading = 53;
constexpr int kCabinetInsideHint = 889374;

class LevelManager_1098 : public CaseScript {
 public:
  LevelManager_1098() : CaseScript(1098) {}

 private:
  void Declare() override {
    // The phone: the gate, then the wards; once both were shown the book takes its words.
    Tasks({.next = {1, -1}, .delay = 1, .allShown = UnlockBook()});

    // The gate. The switch powers its screen, and the keypad's right code opens it in the street.
    Step({"IDOORDISPLAYON", "DISPLAYON"}, Live{Arm(2, 0), OpenZoomShot(kGateDisplay, false)}, Replay(Arm(2, 0)));
    SceneStep({"bg1solvingcompleted", "bg1Solving1Completed"}, Live{CloseAllZoomShots(), Arm(23, 0)},
              Replay(Arm(23, 0)));

    // The ward's cabinet opens once its stones are home, and shows what lay in it.
    SceneStep("puzzlecompleted", Live{Arm(21, 0), OpenZoomShot(kCabinetInside, false), Complete(kWheelsHint)},
              Replay{Arm(21, 0), Complete(kWheelsHint)});

    // The words of the case book; the admission card brings three.
    Words(15, {{"no_name", "violin_case"}, {"violin_case", "december_22"}});
    Book("BookSolved");
    LevelEnd();
  }
};

// The bulb takes the gate in the order that opens it: the switch and the screen it lights, the pacemaker on the reader,
// the Foundation's eye, then the keypad. In the reception each clue sends the player to Amir and to the other clue,
// and a lock whose clue is unseen sends the player to it. In the ward the bedside monitor comes before the bed.
class HintManager_1098 : public CaseHints {
  void Declare() override {
    LeadThroughBook(kBookHint, 3);

    const Rules toTheKeypad = {
        {!Done({kLever, kDisplayOn}), Redirect(kLever)},
        {Pending(kScanner), Redirect(kScanner)},
        {Pending(kEyeSign), Redirect(kEyeSign)},
        {Pending(kGateDisplaySeen), Redirect(kGateDisplaySeen)},
        {Pending(kKeypadCloseUp), Redirect(kKeypadCloseUp)},
        {Pending(kKeypad), Point(kKeypad)},
    };
    InRoom(kGate, kGateDisplayHint, {{!Opened(kGateDisplayHint), Point(kGateDisplayHint)}, Chain(toTheKeypad)});

    InZoomShot({kRota, kRotaSeen}, {{Done(kRotaSeen) && Pending(kAmir), Redirect(kAmir)},
                                    {Done(kRotaSeen) && Pending(kWardDoor), Redirect(kWardDoor)}});
    InZoomShot({kScreen, kScreenSeen}, {{Pending(kAmir), Redirect(kAmir)},
                                        {Pending(kRotaSeen), Redirect(kRota)},
                                        {Pending(kWardDoor), Redirect(kWardDoor)}});
    InZoomShot({kWardDoor, kLeftLockCloseUp, kLeftLock, kRightLockCloseUp, kRightLock},
               {{Pending(kLeftLock) && Pending(kRotaSeen), Redirect(kRota)},
                {Pending(kRightLock) && Pending(kScreenSeen), Redirect(kScreen)}});

    InRoom(kWard, kBed, {{!Opened(kBedside), Point(kBedside)}});
    InZoomShot({kBedside, kLastReading}, {{Pending(kLastReading), Point(kLastReading)},
                                          {Pending(kBed), Redirect(kBed)},
                                          {Pending(kPillow), Redirect(kPillow)}});
    // Once the stones are home, the cabinet's close-up is what is looked at next.
    AfterUsing(kWheelsHint, Select(kCabinetInsideHint));
  }
};

TOLV_COMPONENT(LevelManager_1098);
TOLV_COMPONENT(HintManager_1098);

}  // namespace
}  // namespace tolv::levels
