#include "level/script/script.h"

namespace tolv::levels {
namespace {

// Running on Empty: the lane's switch box and shutter, the depot's lock box and the car's own lock, and the charging
// bay's post and breakers.
class LevelManager_975 : public level::LevelScript {
 public:
  void Describe(Description& d) override {
    LevelScript::Describe(d);
    TOLV_FIELDS(carSlideSolving);
    TOLV_OPERATIONS(PlayingID);
  }

  // The bonnet, opened (0) or shut (1): the hint table leads into the engine only while it is open.
  void PlayingID(int id) {
    if (id == 0) BG2CarzoomEnabled = true;
    if (id == 1) BG2CarzoomEnabled = false;
  }

  Ref<Object> carSlideSolving;
  // Read by the hint table.
  bool BG2CarzoomEnabled = false;

 private:
  void Declare() override {
    SceneFlag("BG1SwitchBoxLightGlow", If(!StepDone("box_glow"), {OpenZoomShot("switch_view"), Arm("box_glow")}));
    Handler("BG1SwithOnAnim", Arm("box_glow"));
    SceneFlag("BG1ShutterDoorOpen", If(!StepDone("card_taken"), OpenZoomShot("reader_view")));
    SceneStep({"BG2_CustomSolvingCompleted", "BG2CustomSolvingCompleted"},
              Live{Complete("flap_lock"), CloseZoomShot(), Play("boot_open")},
              Replay{Complete("flap_lock"), ArmUnlessDone("boot_open")});
    SceneStep({"BG2_PuzzleCompleted", "BG2PuzzleCompleted"},
              Live{Complete("grid"), Arm("box_open"), OpenZoomShot("box_view")},
              Replay{Complete("grid"), ArmUnlessDone("box_open")});
    Step({"Task1Completed", "FirstTaskCompleted"}, CompleteTask("task_shutter", "task_charge"));
    Step({"Task2Completed", "SecondTaskCompleted"}, CompleteTask("task_charge", kNoTask));
    SceneStep("StartVideoCutsceneCompleted", Live(Later(0.5f, {ShowTask(), Run("Text_BG1StartingText")})), Replay());
    Handler("MidVideoCutsceneEnd", ShowTask());
    Handler("EndVideoCutsceneCall", PlayCutScene("cutscenes.ending"));

    Handler("Text_BG1StartingText", SayOnce("lane"));
    Handler("Text_BG2Cube1SeeText", SayOnce("box"));
    Handler("Text_BG3CharGingPlaceText", SayOnce("bay"));
    Handler("JustShowTask", ShowTask());
    SceneFlag("BonnetOpened", Set(BG2CarzoomEnabled));
  }
};

// The hint button waits for what the player can use: the fuse before the switch box, the charging post before the
// car's lock, the fuses before the breakers, and the bonnet before the engine.
class HintManager_975 : public level::HintRouter {
 public:
  void Describe(Description& d) override {
    HintRouter::Describe(d);
    TOLV_FIELDS(levelManager);
  }

  Ref<LevelManager_975> levelManager;

 private:
  Condition BonnetOpen() {
    return [this] { return levelManager->BG2CarzoomEnabled; };
  }

  void Declare() override {
    const Ids rooms = {"lane", "depot", "charge_bay"};
    // In the rooms, by the next hint in order.
    InRoom(rooms, "switch_view", {{!Opened("switch_view"), Point("switch_view")}, {Pending("fuse"), Point("fuse")}});
    InRoom(rooms, "reader_view",
           {{!Opened("reader_view"), Point("reader_view")}, {Pending("key_card"), Point("key_card")}});
    InRoom(rooms, "flap_view", {{Opened("socket_view"), Base()}, {Otherwise(), Point("charge_bay")}});
    InRoom(rooms, "car.bonnet",
           {{Pending("charger_live"), Point("charge_bay")},
            {BonnetOpen(), Point("engine_view")},
            {Otherwise(), Point("car.bonnet")}});
    // The post's close-up holds its socket and card slot, and its screen's own close-up inside.
    InRoom(rooms, "screen_view",
           {{!Opened("socket_view"), Point("socket_view")},
            {Pending("lead"), Point("charge_bay_to_depot")},
            {Pending("socket_view"), Point("socket_view")}});
    InRoom(rooms, "breakers_view", {{Pending("box_fuses"), Point("charge_bay_to_depot")}});

    // In the close-ups, by the cursor.
    InZoomShot("box_on", {{!Opened("switch_view"), Redirect("switch_view")},
                          {Pending("fuse"), Redirect("fuse")},
                          {Pending("switch_view"), Redirect("switch_view")}});
    const Rules toTheBreakers = {{Pending("box_view"), Redirect("box_view")},
                                 {!Opened("socket_view"), Redirect("socket_view")},
                                 {Pending("flap_view"), Redirect("flap_view")},
                                 {Pending("socket_view"), Redirect("socket_view")},
                                 {Pending("card_ok"), Redirect("card_ok")}};
    InZoomShot("breakers_view", {{Pending("breaker_a.door"), Point("breaker_a.door")},
                                 {InBar("fuses") && Pending("breaker_a.socket"), Point("breaker_a.socket")},
                                 {InBar("fuses") && Pending("breaker_b.socket"), Point("breaker_b.socket")},
                                 Chain(toTheBreakers)});

    // An item's hint reached from a close-up.
    OnReachingItem("lead_in", {{Pending("flap_view"), Redirect("flap_view")}});
    OnReachingItem("card_ok", {{!Opened("socket_view"), Redirect("socket_view")},
                               {Pending("flap_view"), Redirect("flap_view")},
                               {Pending("socket_view"), Redirect("socket_view")}});
    OnReachingItem("plugged", {{Pending("box_fuses"), Redirect("box_view")},
                               {!Opened("reader_view"), Redirect("reader_view")},
                               {Pending("key_card"), Redirect("key_card")},
                               {Pending("reader_view"), Redirect("reader_view")},
                               {!Opened("socket_view"), Redirect("socket_view")},
                               {Pending("flap_view"), Redirect("flap_view")},
                               {Pending("socket_view"), Redirect("socket_view")},
                               {Pending("card_ok"), Redirect("card_ok")},
                               {Pending("breakers_view"), Redirect("breakers_view")}});
    OnShowSolving("flap_lock", {Call("flap_lock.ShowSolvingPaidHint"), Record("BG2CarSlideSolvingSidePanelViewed")});

    // What the player has just done moves the cursor on.
    AfterUsing("switch_box.door", {Select("box_on"), SetNext("box_on", "box_glow")});
    AfterUsing("grid", {Select("box_view"), SetNext("box_view", "box_fuses")});
    AfterUsing("flap_lock", {Select("flap_view"), SetNext("flap_view", "lead")});
    AfterUsing({"breaker_a.door", "breaker_a.socket", "breaker_b.socket", "breaker_a.switch", "charger_live"},
               Select("breakers_view"));
  }
};

TOLV_COMPONENT(LevelManager_975);
TOLV_COMPONENT(HintManager_975);

}  // namespace
}  // namespace tolv::levels
