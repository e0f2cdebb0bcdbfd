// Under the City.

#include "level/script/script.h"

namespace tolv::levels {
namespace {

class LevelManager_1107 : public CaseScript {
 public:
  LevelManager_1107() : CaseScript(1107) {}

 private:
  void Declare() override {
    // The phone: the cable, the filter hall, the relay; the book opens once the last is shown.
    Tasks({.next = {"task_drain", "task_relay", kNoTask}, .delay = 0.5f, .allShown = UnlockBook()});
    Words(10);
    Book("BookSolved_1107");
    LevelEnd();
    // The solved book closes on four more steps of the bar, and the level ends with it.
    Handler("BookClosing",
            If(!Flag("Level_1107_Book_Completed"), {Record("Level_1107_Book_Completed"), AddProgress(4)}));

    // The gate, until it opens: it waits for a card, and once the card is in, for the reader's test.
    Handler("GateLook", If(StepDone("card_in"), Remark("Tolv_L1107_gate_test"), Remark("Tolv_L1107_gate_shut")));
    // The gallery. The sluice board lights the gate's reader.
    SceneStep("BG1_PuzzleCompleted", Live{OpenZoomShot("reader_zs"), Arm("reader_on"), Complete("gate_board")},
              Replay{ArmUnlessDone("reader_on"), Complete("gate_board")});
    // The blue wire, then the red one: with the second the junction box sparks, the cable is cut off from the city's
    // current, and the filter hall's door comes free and swings open in the gallery, where the player stands.
    const Effect doorFree = {Arm("door_free"), Finish("door_free")};
    StepIf("BG1_WireCuttingProcess", Flags({"SmallWireCut", "BigWireCut"}),
           Live{CloseZoomShot(), Show("junction.sparks"), Later(0.6f, Run("OpenDoorAnimation"))},
           Replay{Hide("junction.sparks"), If(!StepDone("door_free"), doorFree)});
    Handler("OpenDoorAnimation", {Hide("junction.sparks"), doorFree});
    // Beyond the door, once it is seen open, someone walks away down the passage; a level left before that moment
    // shows it as it opens again.
    const Effect shadow = {OpenZoomShot("shadow_zs"), Arm("stranger")};
    Handler("ShowShadow", Later(1.4f, {shadow, Later(0.3f, Remark("Tolv_L1107_passage"))}));
    SceneFlag("ManShadowAppears", If(!StepDone("stranger"), shadow));
    ReplayIf(StepDone("door_free") && !Flag("ManShadowAppears"), shadow);

    // The pump hall. The dial opens the console, whose mimic board opens its drawer.
    SceneStep("BG2_RotateSolvingCompleted",
              Live{Arm("console_open"), Complete("dial_lock"), SetNext("console_zs", "key"), Select("console_zs"),
                   Remark("Tolv_L1107_dial_set")},
              Replay{ArmUnlessDone("console_open"), Complete("dial_lock"), SetNext("console_zs", "key")});
    SceneStep("BG2_PuzzleCompleted",
              Live{Arm("mimic_set"), OpenZoomShot("drawer_zs"), Complete("mimic_board"), SetNext("console_zs", "key"),
                   Select("console_zs")},
              Replay{ArmUnlessDone("mimic_set"), Complete("mimic_board"), SetNext("console_zs", "key")});

    // The filter hall. The levels on the notice let the gauges be set; set, the sump drains, and the spanner that lay
    // in it breaks the window's three panes, whose frame then swings off the sluice lever.
    Handler("BG3_PipeSolvingClueViwed", {});
    SceneStep("BG3_PipeSolvingCompleted",
              Live{OpenZoomShot("sump_zs"), Arm("sump_drained"), Complete("drain_lock"),
                   SetNext("gauges_zs", "spanner"), Remark("Tolv_L1107_sump_opens")},
              Replay{ArmUnlessDone("sump_drained"), Complete("drain_lock"), SetNext("gauges_zs", "spanner")});
    StepIf(
        "BG3_GlassBreaks", Flags({"BG3_SmallGlassBreak", "BG3_RedGlassBreak", "BG_3FourGlass"}),
        Live{CloseZoomShot(), Arm("frame_swings")},
        Replay(If(!StepDone("frame_swings"), Arm("frame_swings"), If(!StepDone("sluice_lever"), Arm("sluice_lever")))));
    Handler("BG3_DoorOpen", {});
    // Pulled, the lever lets the cistern's water out, and the way down to it opens: she takes it when the player does.
    Handler("SluiceLeverPulled", Remark("Tolv_L1107_lever_down"));

    // The cistern: Morrow's relay burnt out.
    SceneStep("BG4_PuzzleCompleted", Complete("relay_board"));
  }
};

// In the gallery, the pump hall and the filter hall the hints go by what is still to do there; the tool locker's
// hint leads back to it until the key, the pliers and the bolt cutters are all dealt with.
class HintManager_1107 : public CaseHints {
  // The gate and the way back are done once used; what lies beyond them is meant.
  Effect ToPumpHall() { return RedirectToRoom("pump_hall"); }
  Effect ToGallery() { return RedirectToRoom("gallery"); }

  void Declare() override {
    LeadThroughBook("book_button", 2, /*firstSolvingHint*/ 2);
    const Ids wireTools = {"wiring_note", "bolt_cutters"};
    InRoom("gallery", {{Pending("card"), Redirect("locker_zs")},
                       {Pending("reader_on"), Redirect("reader_zs")},
                       {Pending("pliers"), ToPumpHall()},
                       {Pending("small_wire"), Redirect("junction_zs")},
                       {Done("bolt_cutters") && Pending("big_wire"), Redirect("big_wire")},
                       {AnyDone(wireTools) && Pending("filter_hall"), Redirect("filter_hall")},
                       {!AnyDone(wireTools), ToPumpHall()},
                       {Pending("shadow_zs"), Redirect("shadow_zs")}});
    InRoom("pump_hall", {{Pending("handle"), Redirect("bench_zs")},
                         {Pending("handle_in"), Redirect("console_zs")},
                         {Pending("chart_zs"), Redirect("chart_zs")},
                         {Pending("key"), Redirect("console_zs")},
                         {Pending("pliers"), Redirect("tools_zs")},
                         {Pending("small_wire"), ToGallery()},
                         {Pending("tools_zs"), Redirect("tools_zs")},
                         {Pending("pump_hall_to_gallery"), ToGallery()}});
    InRoom("filter_hall", {{Pending("notice_zs"), Redirect("notice_zs")},
                           {Pending("drain_lock"), Redirect("gauges_zs")},
                           {Pending("sump_zs"), Redirect("sump_zs")},
                           {Pending("gauges_zs"), Redirect("gauges_zs")},
                           {Pending("window_zs"), Redirect("window_zs")}});
    // The console: the handle, the dial, the mimic board behind it, and the key in its drawer.
    InZoomShot("console_zs", {{Pending("handle_in"), Point("handle_in")},
                              {Pending("chart_zs"), Redirect("chart_zs")},
                              {Pending("dial_lock"), Point("dial_zs")},
                              {Pending("mimic_board"), Point("mimic_board")},
                              {Pending("key"), Point("key")},
                              {Otherwise(), PointAtClose()}});
    // A riddle whose clue is not yet seen leads to the clue.
    OnReachingSolving("dial_lock", {{Pending("chart_zs"), Redirect("chart_zs")}});
    OnReachingSolving("drain_lock", {{Pending("notice_zs"), Redirect("notice_zs")}});
    const Ids inTheLocker = {"pliers", "wiring_note", "bolt_cutters"};
    ReturnTo("tools_zs", inTheLocker, inTheLocker);
  }
};

TOLV_COMPONENT(LevelManager_1107);
TOLV_COMPONENT(HintManager_1107);

}  // namespace
}  // namespace tolv::levels
