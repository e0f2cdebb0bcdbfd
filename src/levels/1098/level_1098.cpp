// The Gatehouse.

#include "level/script/script.h"

namespace tolv::levels {
namespace {

class LevelManager_1098 : public CaseScript {
 public:
  LevelManager_1098() : CaseScript(1098) {}

 private:
  void Declare() override {
    // The phone: the gate, then the wards; once both were shown the book takes its words. The words it brings with it,
    // the Foundation's eye and Amir's "closed a year", need no look of their own then, so the task card says at once
    // that the book is all that is left, and the bar fills with it.
    Tasks({.next = {"task_wards", kNoTask}, .delay = 1, .allShown = {UnlockBook(), Complete({"eye", "amir_talk"})}});

    // The gate. The switch powers its screen, which wakes as the player looks at it, and the keypad's right code opens
    // it in the street.
    Step({"IDOORDISPLAYON", "DISPLAYON"}, Arm("display"));
    Handler("ReaderAwake", Remark("Tolv_L1098_reader_awake"));
    SceneStep({"bg1solvingcompleted", "bg1Solving1Completed"}, Live{CloseAllZoomShots(), Arm("clinic_gate")},
              Replay(Arm("clinic_gate")));

    // The ward's cabinet opens once its stones are home, and shows what lay in it.
    SceneStep("puzzlecompleted", Live{Arm("cabinet"), OpenZoomShot("cabinet_inside", false), Complete("wheels")},
              Replay{Arm("cabinet"), Complete("wheels")});

    // The words of the case book; the admission card brings three.
    Words(15, {{"no_name", "violin_case"}, {"violin_case", "december_22"}});
    // The bed tells two things: a book tapped with the blanket turned back but its dust unread names the dust.
    BookWaits("Tolv_L1098_Book", {{Flag("Letter9") && !Flag("Letter10"), "Tolv_L1098_Book_dust"}});
    Book("BookSolved");
    LevelEnd();
  }
};

// The bulb takes the gate in the order that opens it: the switch and the screen it lights, the pacemaker on the reader,
// the Foundation's eye, then the keypad. In the reception each clue sends the player to Amir and to the other clue,
// and a lock whose clue is unseen sends the player to it. In the ward the bedside monitor comes before the bed.
class HintManager_1098 : public CaseHints {
  void Declare() override {
    LeadThroughBook("book_button", 3);

    const Rules toTheKeypad = {
        {!Done({"lever", "display"}), Redirect("lever")},
        {Pending("scanner"), Redirect("scanner")},
        {Pending("eye"), Redirect("eye")},
        {Pending("see gate_display"), Redirect("see gate_display")},
        {Pending("gate_keypad"), Redirect("gate_keypad")},
        {Pending("gate_lock"), Point("gate_lock")},
    };
    InRoom("gate", "gate_display", {{!Opened("gate_display"), Point("gate_display")}, Chain(toTheKeypad)});

    InZoomShot({"rota", "see rota"}, {{Done("see rota") && Pending("amir_talk"), Redirect("amir_talk")},
                                      {Done("see rota") && Pending("ward_door_zs"), Redirect("ward_door_zs")}});
    InZoomShot({"reception_screen", "see reception_screen"}, {{Pending("amir_talk"), Redirect("amir_talk")},
                                                              {Pending("see rota"), Redirect("rota")},
                                                              {Pending("ward_door_zs"), Redirect("ward_door_zs")}});
    InZoomShot({"ward_door_zs", "left_lock_zs", "left_lock", "right_lock_zs", "right_lock"},
               {{Pending("left_lock") && Pending("see rota"), Redirect("rota")},
                {Pending("right_lock") && Pending("see reception_screen"), Redirect("reception_screen")}});

    InRoom("ward", "bed_zs", {{!Opened("bedside"), Point("bedside")}});
    InZoomShot({"bedside", "last_reading"}, {{Pending("last_reading"), Point("last_reading")},
                                             {Pending("bed_zs"), Redirect("bed_zs")},
                                             {Pending("pillow"), Redirect("pillow")}});
    // Once the stones are home, the cabinet's close-up is what is looked at next.
    AfterUsing("wheels", Select("cabinet_inside"));
  }
};

TOLV_COMPONENT(LevelManager_1098);
TOLV_COMPONENT(HintManager_1098);

}  // namespace
}  // namespace tolv::levels
