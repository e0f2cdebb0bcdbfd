#include "engine/anim/animator.h"
#include "engine/core/strings.h"
#include "engine/render/image.h"
#include "engine/render/stage.h"
#include "engine/ui/button.h"
#include "level/core/hud/progress_manager.h"
#include "level/core/hud/task_manager.h"
#include "level/format/hotspot.h"
#include "level/format/level_plan.h"
#include "level/format/walkthrough.h"
#include "level/interaction/closeups/zoom_shot_manager.h"
#include "level/interaction/frames/base_number_solving.h"
#include "level/interaction/hints/base_hint_manager.h"
#include "level/interaction/hints/hint_pointer.h"
#include "level/interaction/inventory/inventory_manager.h"
#include "level/interaction/inventory/inventory_object_manager.h"
#include "level/interaction/steps/animation_manager.h"
#include "level/level_fixture.h"
#include "level/script/level_script.h"

namespace tolv::level {
namespace {

constexpr char kRooms[] = R"(format: level
level: 1
rooms:
  hall:
    objects:
      desk: [desk, -300, -100]
      exit: [door_wood, 500, 0]
      cat: [mug, 0, 250, {hidden: true}]
  yard:
    objects:
      shed: [locker, 0, 0]
zoom_shots:
  drawers: {of: desk}
steps:
)";
constexpr int kFirstStepLine = 15;

// Uses a hint that the level below gives, one that it makes from its entry's name and a step whose id it keeps.
class SeamScript : public LevelScript {
  void Declare() override {
    Handler("Go", {Complete(Id(7)), Complete(Id(format::DerivedId("hints", "tap exit 0"))), Arm(Id::Step(1000, 0))});
  }
};
TOLV_COMPONENT(SeamScript);

// Takes the key back as soon as it has been taken, while it is still on its way to the bar.
class TakingScript : public LevelScript {
  void Declare() override { Handler("TakeKey", TakeAway(Id(3))); }
};
TOLV_COMPONENT(TakingScript);

// A stiff door that gives at the second try.
class StiffScript : public LevelScript {
  void Declare() override {
    Handler("Push", Verb([this] {
              if (++pushes_ == 2) Arm("gives");
            }));
  }
  int pushes_ = 0;
};
TOLV_COMPONENT(StiffScript);

// Means what it uses by the names that level.yaml gives, from each kind of entry.
class NamingScript : public LevelScript {
 public:
  void Go() { Run("Go"); }

 private:
  void Declare() override {
    Handler("Go", {Arm("door"), Complete("hall.exit"), Give("coin"), OpenZoomShot("drawers"), Say("hello")});
  }
};
TOLV_COMPONENT(NamingScript);

// Opens the door by itself two seconds after it was tried.
class EchoScript : public LevelScript {
  void Declare() override { Handler("Echo", Later(2, Arm("gives"))); }
};
TOLV_COMPONENT(EchoScript);

// Shuts the close-up that is open two seconds after the door was tried.
class ShutScript : public LevelScript {
  void Declare() override { Handler("Shut", Later(2, CloseAllZoomShots())); }
};
TOLV_COMPONENT(ShutScript);

// Closes its case with the drawer, as a detective's level does once the case book is written: the level then goes
// to its end by itself.
class ClosingScript : public LevelScript {
  void Declare() override {
    Handler("Close", Verb([this] { Hub().progressManager->FillForTheEnd(); }));
  }
};
TOLV_COMPONENT(ClosingScript);

// Misspells one name, means a room where a hint is wanted, and one name that two steps share.
class MisnamingScript : public LevelScript {
 public:
  // The line of its names.
  static inline int line = 0;

 private:
  void Declare() override {
    line = __LINE__ + 1;
    Handler("Go", {OpenZoomShot("drawrs"), Complete("yard"), Arm("shed")});
  }
};
TOLV_COMPONENT(MisnamingScript);

class LevelFormat : public LevelFixture {
 protected:
  void Play(const std::string& steps) {
    OpenScene(kRooms + steps,
              "Tolv_L1_item_key,Key\nTolv_L1_item_coin,Coin\nTolv_L1_locked,Locked\nTolv_L1_later,Later\n");
  }
  // Some label on screen says this.
  static bool IsShown(std::string_view text) {
    return std::ranges::count(FindAllByType<Label>(Search::kVisible), text, &Label::Text) > 0;
  }
  void TapAndWait(std::string_view path) {
    Tap(path);
    Run(2.5f);
  }
  // The hall's rooms with a cup beside the desk, which the desk drawers' close-up also shows, and these close-ups
  // added.
  static std::string RoomsWithACup(std::string_view closeUps) {
    std::string rooms =
        ReplaceAll(kRooms, "      cat:", "      cup: [mug, -130, -40, 0.5, {remark: later}]\n      cat:");
    return ReplaceAll(rooms, "  drawers: {of: desk}\n", "  drawers: {of: desk}\n" + std::string(closeUps));
  }
  // The coin, whose step wants it on the cup in `place`, dragged onto the cup as the drawers' close-up shows it.
  void DropTheCoinOnTheCupInTheDrawersCloseUp(std::string_view closeUps, std::string_view place) {
    OpenScene(RoomsWithACup(closeUps) + "  - {drop: coin, on: cup, in: " + std::string(place) + R"(, show: cat}
items: {coin: {picture: mug, held: true}}
)",
              "Tolv_L1_item_coin,Coin\nTolv_L1_later,Later\n");
    TapAndWait("drawers_trigger");
    ASSERT_TRUE(Hub().zoomShotManager->OpenedZoomShot);
    Drag("slot_coin", "zoom_shots.drawers.spots.cup_remark");
    Run(2);
  }
  // The door is tried, the bulb pressed, and the door then opens by itself; what the marker does after that.
  void PressTheBulbAsTheDoorOpensByItself(bool touched) {
    OpenScene(std::string(kRooms) + R"(  - {look: exit, remark: locked, then: script.Echo}
  - {auto: exit, name: gives, after: script, clip: open, hint: {}}
  - {drop: key, on: desk.drawer1, clip: open_1, after: []}
items: {key: {held: true}}
script: {EchoScript: }
)",
              "Tolv_L1_item_key,Key\nTolv_L1_locked,Locked\n");
    const Object& marker = At("hint_marker");
    Tap("exit_spot");
    Run(0.1f);
    Tap("hint_button");
    Run(0.3f);
    ASSERT_TRUE(marker.IsVisible());
    const Animator& door = *At("exit").Get<Animator>();
    for (int tenths = 0; tenths < 30 && !door.IsPlaying("open"); ++tenths) Run(0.1f);
    ASSERT_TRUE(door.IsPlaying("open")) << "the door opens by itself";
    EXPECT_FALSE(marker.IsVisible());
    if (touched) Touch({0, 300}, {0, 300});
    Run(3);
    EXPECT_EQ(marker.IsVisible(), !touched);
  }
  // Taps where the hint button points, and gives that object's name.
  std::string FollowHint() {
    Tap("hint_button");
    Run(0.1f);
    const Vec2 marker = At("hint_marker").WorldPosition();
    const Object* target = Pointer::Get().TargetAt(marker);
    Touch(marker, marker);
    Run(2.5f);
    return target ? target->name : "";
  }
};

TEST_F(LevelFormat, AnItemInADrawerIsTakenOnlyOnceThatIsOpen) {
  Play(R"(
  - {tap: desk.door, clip: open}
  - {take: key, from: desk.inside}
  - {drop: key, on: exit, clip: open, show: cat}
)");
  TapAndWait("drawers_trigger");
  EXPECT_FALSE(Pointer::Get().PointOn(At("key_spot")));
  TapAndWait("desk_door_spot");
  TapAndWait("key_spot");
  TapAndWait("zoom_close");
  Drag("slot_key", "exit_spot");
  Run(1);
  EXPECT_TRUE(At("cat").IsActive());
  EXPECT_EQ(TextOf("hud_percent"), "100%");
}

// A look that the steps count is passed by, and the case is closed: the level is finished, and its bar says so.
TEST_F(LevelFormat, AClosedCaseFillsTheBarThoughALookWasPassedBy) {
  Play(R"(  - {look: exit, hint: {}, remark: locked}
  - {tap: desk.door, clip: open, then: script.Close}
script: {ClosingScript: }
)");
  TapAndWait("drawers_trigger");
  EXPECT_EQ(TextOf("hud_percent"), "0%");
  TapAndWait("desk_door_spot");
  EXPECT_EQ(TextOf("hud_percent"), "100%");
  EXPECT_FALSE(Hub().progressManager->IsLastLeft());
}

// The line of remarks takes the taps on its box for itself, but an item carried over it goes to what it covers.
TEST_F(LevelFormat, AnItemLetGoOverARemarkIsDroppedOnWhatTheRemarkCovers) {
  Play(R"(
  - {drop: key, on: exit, clip: open, show: cat}
items: {key: {held: true}}
)");
  // The item's name comes up as it is lifted; the line is laid over the door, where the item is let go.
  const Vec2 door = At("exit_spot").WorldBounds().Center();
  const Vec2 slot = PointOf("slot_key");
  Pointer& pointer = Pointer::Get();
  pointer.Down(1, slot);
  Run(0.3f);
  pointer.Move(1, Lerp(slot, door, 0.5f));
  Run(0.3f);
  Object& line = At("remark_line");
  ASSERT_TRUE(line.IsVisible());
  line.position = line.position + (door - line.WorldBounds().Center());
  Run(0.1f);
  ASSERT_TRUE(line.WorldBounds().Contains(door));
  pointer.Move(1, door);
  Run(0.1f);
  pointer.Up(1, door);
  Run(1);
  EXPECT_TRUE(At("cat").IsActive());
}

TEST_F(LevelFormat, AnItemDroppedOnWhatHasACloseUpOpensThatAndGoesOnThere) {
  Play(R"(
  - {take: key, from: exit}
  - {drop: key, on: desk.door, clip: open}
)");
  TapAndWait("key_spot");
  Drag("slot_key", "drawers_trigger");
  Run(2.5f);
  EXPECT_TRUE(Hub().zoomShotManager->OpenedZoomShot);
  EXPECT_EQ(TextOf("hud_percent"), "100%");
}

TEST_F(LevelFormat, AnItemThatNothingInACloseUpTakesIsRefusedThereAndOpensNothing) {
  // The refusal is the level's own where a step on that thing gives one, else the frame's.
  for (const auto& [wrong, refusal] : {std::pair{"", "That doesn't fit here."}, {", wrong: locked", "Locked"}}) {
    Play(fmt::format(R"(
  - {{drop: key, on: desk.door, clip: open{}}}
  - {{drop: coin, on: exit}}
items: {{key: {{held: true}}, coin: {{picture: mug, held: true}}}}
)",
                     wrong));
    Drag("slot_coin", "drawers_trigger");
    Run(0.1f);
    EXPECT_TRUE(IsShown(refusal)) << refusal;
    EXPECT_FALSE(IsShown("Coin"));
    Run(2.5f);
    EXPECT_FALSE(Hub().zoomShotManager->OpenedZoomShot);
    EXPECT_EQ(TextOf("hud_percent"), "0%");
  }
}

// A line that comes due while the player carries an item waits until the item is let go: it would take the drop for
// itself, and the item would go back unused.
TEST_F(LevelFormat, ALineThatComesDueWhileAnItemIsCarriedWaitsForTheDrop) {
  OpenScene(std::string(kRooms) + R"(  - {tap: exit, give: [key]}
  - {say: [juno: Tolv_L1_Dia_later]}
  - {drop: coin, on: exit, in: hall, show: cat, after: []}
items: {coin: {picture: mug, held: true}, key: {uses: 1}}
)",
            "Tolv_L1_item_coin,Coin\nTolv_L1_item_key,Key\nTolv_L1_Dia_later,Later\n");
  Run(2.5f);
  // The key's banner is tapped away, and the coin taken up from the bar while the key flies in: the line comes due as
  // it lands.
  Tap("exit_spot");
  Run(0.5f);
  Tap("exit_spot");
  const Vec2 from = PointOf("slot_coin");
  const Vec2 to = PointOf("exit_spot");
  Pointer::Get().Down(1, from);
  for (int step = 1; step <= 40; ++step) {
    Run(0.05f);
    Pointer::Get().Move(1, Lerp(from, to, std::min(1.f, step / 10.f)));
  }
  EXPECT_FALSE(At("dialogue_box").IsVisible()) << "the line came up under the carried item";
  Pointer::Get().Up(1, to);
  Run(1.5f);
  EXPECT_TRUE(At("cat").IsActive()) << "the drop was lost";
  EXPECT_TRUE(At("dialogue_box").IsVisible()) << "the line never came";
}

// The last step waits for the door, which opens by itself a while after the first: the card that sends the player to
// the last step comes once the door has opened, not while there is still nothing to do but wait.
TEST_F(LevelFormat, TheLastStepIsLeftOnceWhatPlaysByItselfBeforeItHasPlayed) {
  OpenScene(R"(format: level
level: 1
rooms:
  hall:
    objects:
      desk: [desk, -300, -100]
      exit: [door_wood, 500, 0]
steps:
  - {tap: desk.drawer1, clip: open_1, then: script.Echo}
  - {auto: exit, name: gives, after: script, clip: open}
  - {tap: desk.drawer2, clip: open_2, after: gives}
tasks: [{text: later, picture: door_wood}]
script: {EchoScript: }
)",
            "Tolv_L1_later,Find the way out\nTolv_L1_last_step,Open the second drawer\n");
  Run(0.5f);
  const ProgressManager& progress = *Hub().progressManager;
  Tap("desk_drawer1_spot");
  bool early = false;
  for (int tenths = 0; tenths < 15; ++tenths, Run(0.1f)) {
    early = early || progress.IsLastLeft() || IsShown("Open the second drawer");
  }
  EXPECT_FALSE(early) << "said while the door was still shut";
  const Animator& door = *At("exit").Get<Animator>();
  for (int tenths = 0; tenths < 30 && !door.IsPlaying("open"); ++tenths) Run(0.1f);
  ASSERT_TRUE(door.IsPlaying("open"));
  Run(1);
  EXPECT_TRUE(progress.IsLastLeft());
  EXPECT_TRUE(IsShown("Open the second drawer")) << "the card comes up by itself once the door is open";
}

// The shed, not yet seen, opens by itself once the player is there to see it: until then the bulb shows the way to the
// yard rather than nothing, and the card that sends the player to the last step waits for the shed.
TEST_F(LevelFormat, TheBulbLeadsToWhereAStepWaitsToPlayByItself) {
  OpenScene(R"(format: level
level: 1
rooms:
  hall:
    objects:
      desk: [desk, -300, -100]
      exit: [door_wood, 500, 0]
  yard:
    objects:
      shed: [locker, 0, 0, {hidden: true}]
zoom_shots:
  drawers: {of: desk}
steps:
  - {door: yard, on: exit, back: down}
  - {tap: desk.drawer1, clip: open_1, then: script.Echo}
  - {auto: shed, name: gives, after: script, clip: open, show: [shed]}
  - {tap: desk.drawer2, clip: open_2, after: gives}
tasks: [{text: later, picture: door_wood}]
script: {EchoScript: }
)",
            "Tolv_L1_later,Find the way out\nTolv_L1_last_step,Open the second drawer\n");
  Run(0.5f);
  TapAndWait("yard_trigger");
  TapAndWait("yard_to_hall_trigger");
  TapAndWait("drawers_trigger");
  TapAndWait("desk_drawer1_spot");
  EXPECT_EQ(FollowHint(), "zoom_close");
  ASSERT_FALSE(At("shed").Get<Animator>()->IsPlaying("open")) << "the shed waits for the player";
  EXPECT_FALSE(IsShown("Open the second drawer"));
  EXPECT_EQ(FollowHint(), "yard_trigger");
  Run(3);
  std::vector<std::string> taps(3);
  for (std::string& tap : taps) tap = FollowHint();
  EXPECT_EQ(Join(taps, " "), "yard_to_hall_trigger drawers_trigger desk_drawer2_spot");
  EXPECT_EQ(TextOf("hud_percent"), "100%");
}

TEST_F(LevelFormat, ATapThatClosesTheLastLineOrSendsTheTaskCardDownReachesNothingBehind) {
  OpenScene(std::string(kRooms) + R"(  - {say: [juno: Tolv_L1_Dia_later]}
  - {tap: exit, clip: open, show: cat}
tasks: [{text: later, picture: door_wood}]
)",
            "Tolv_L1_Dia_later,Later\nTolv_L1_later,Later\n");
  Run(1);
  // Where the phone's card stands over the way out.
  const Rect card = At("phone_canvas.handset").WorldBounds();
  const Vec2 behind = card.Intersection(At("exit_spot").WorldBounds()).Center();
  ASSERT_TRUE(At("dialogue_box").IsVisible());
  Touch(behind, behind);
  Run(1);
  EXPECT_FALSE(At("dialogue_box").IsVisible());
  EXPECT_FALSE(At("cat").IsActive());

  Hub().taskManager->JustShowTask();
  Run(1);
  ASSERT_TRUE(At("phone_canvas").IsVisible());
  Touch(behind, behind);
  Run(1);
  EXPECT_FALSE(At("phone_canvas").IsVisible());
  EXPECT_FALSE(At("cat").IsActive());
  EXPECT_EQ(Pointer::Get().TargetAt(behind), &At("exit_spot"));
}

TEST_F(LevelFormat, APickupHoldsUpNeitherTheCloseButtonNorTheTapThatSendsTheItemOn) {
  Play("  - {take: key, from: desk.top}\n  - {drop: key, on: exit}\n");
  TapAndWait("drawers_trigger");
  Tap("key_spot");
  Run(0.3f);
  // The first tap ends the banner and sends the item to the bar; the second closes the close-up.
  Tap("zoom_close");
  Tap("zoom_close");
  Run(0.6f);
  EXPECT_FALSE(Hub().zoomShotManager->OpenedZoomShot);
}

// The tap that puts an item's banner away is the banner's, wherever it lands: the room under it answers the next one.
TEST_F(LevelFormat, ATapWhileAnItemsBannerShowsOnlyPutsItAway) {
  Play(R"(
  - {take: coin, from: exit}
  - {take: key, from: desk.top}
  - {drop: key, on: exit}
  - {drop: coin, on: exit}
)");
  Tap("coin_spot");
  // Lifted from the room, and shown.
  Run(0.8f);
  ASSERT_TRUE(At("found_item").IsVisible());
  Tap("drawers_trigger");
  Run(0.6f);
  EXPECT_FALSE(At("found_item").IsVisible());
  Run(1);
  EXPECT_FALSE(Hub().zoomShotManager->OpenedZoomShot);
  TapAndWait("drawers_trigger");
  ASSERT_TRUE(Hub().zoomShotManager->OpenedZoomShot);

  // Taken in a close-up, the key goes to the bar with no banner, and holds up no tap: the close button answers at once.
  Tap("key_spot");
  Run(0.1f);
  ASSERT_TRUE(Hub().inventoryObjectManager->IsCollecting());
  ASSERT_FALSE(At("found_item").IsVisible());
  Tap("zoom_close");
  Run(0.6f);
  EXPECT_FALSE(Hub().zoomShotManager->OpenedZoomShot);
  Run(1);
  EXPECT_FALSE(Hub().inventoryObjectManager->IsCollecting());
  EXPECT_EQ(Hub().inventoryManager->SlotsInBar().size(), 2u);
}

TEST_F(LevelFormat, ATapWhileAnItemIsLiftedOutOfTheRoomOnlyEndsItsBanner) {
  Play(R"(
  - {take: coin, from: exit}
  - {drop: coin, on: exit}
)");
  Tap("coin_spot");
  Run(0.2f);
  ASSERT_TRUE(Hub().inventoryObjectManager->IsCollecting());
  Tap("drawers_trigger");
  Run(0.6f);
  EXPECT_FALSE(At("found_item").IsVisible());
  Run(1);
  EXPECT_FALSE(Hub().zoomShotManager->OpenedZoomShot);
}

TEST_F(LevelFormat, AnItemTakenAwayOnItsWayToTheBarNeverArrives) {
  OpenScene(std::string(kRooms) + R"(  - {take: key, from: desk.top, then: script.TakeKey}
  - {drop: key, on: exit}
items: {key: {id: 3}}
script: {TakingScript: }
)",
            "Tolv_L1_item_key,Key\n");
  TapAndWait("drawers_trigger");
  Tap("key_spot");
  Run(3);
  EXPECT_FALSE(Hub().inventoryObjectManager->IsCollecting());
  EXPECT_FALSE(Hub().inventoryObjectManager->SlotHolding(3));
  Reopen();
  EXPECT_FALSE(Hub().inventoryObjectManager->SlotHolding(3));
}

TEST_F(LevelFormat, HintsOpenAToggledDrawerAsOftenAsItIsShut) {
  Play(R"(
  - {toggle: desk.drawer1, clip: [open_1, close_1], until: key}
  - {take: key, from: desk.inside1}
  - {drop: key, on: exit, clip: open}
)");
  EXPECT_EQ(FollowHint(), "drawers_trigger");
  EXPECT_EQ(FollowHint(), "desk_drawer1_spot");
  TapAndWait("desk_drawer1_spot");
  EXPECT_FALSE(Pointer::Get().PointOn(At("key_spot")));
  EXPECT_EQ(FollowHint(), "desk_drawer1_spot");
  EXPECT_EQ(FollowHint(), "key_spot");
  EXPECT_FALSE(At("hint_marker").IsVisible());
}

// What a drawer that slides open shows takes a tap at once, and answers it once the drawer stands open; where its
// front still covers it, the tap is the front's.
class DrawerFormat : public LevelFormat, public testing::WithParamInterface<const char*> {};

TEST_P(DrawerFormat, WhatADrawerBringsOutTakesATapWhileItStillOpensButTheFrontKeepsItsOwn) {
  Play(fmt::format("  - {}\n  - {{take: key, from: desk.inside1}}\n  - {{drop: key, on: exit, clip: open}}\n",
                   GetParam()));
  TapAndWait("drawers_trigger");
  const Vec2 front = PointOf("desk_drawer1_spot");
  Tap("desk_drawer1_spot");
  Run(0.1f);
  // A second tap on the front, which still covers the key there, is not the key's.
  EXPECT_NE(Pointer::Get().TargetAt(front), &At("key_spot"));
  EXPECT_TRUE(The<Hotspot>("key_spot").IsCoveredAt(front));

  const Rect spot = At("key_spot").WorldBounds();
  const Vec2 shown{spot.Center().x, spot.max.y - 5};
  ASSERT_FALSE(The<Hotspot>("key_spot").IsCoveredAt(shown));
  Touch(shown, shown);
  EXPECT_TRUE(At("hall.key").IsActive());
  Run(1);
}

// A toggle holds nothing up; a step's clip holds up every tap until it ends.
INSTANTIATE_TEST_SUITE_P(Openings, DrawerFormat,
                         testing::Values("{toggle: desk.drawer1, clip: [open_1, close_1], until: key}",
                                         "{tap: desk.drawer1, clip: open_1}"));

TEST_F(LevelFormat, ALookAtADoorGivesWayOnceTheDoorCanBeUsed) {
  Play(R"(
  - {door: yard, on: exit, hidden: true}
  - {look: exit, remark: later, then: cat.Show}
)");
  TapAndWait("exit_spot");
  EXPECT_TRUE(At("cat").IsActive());
  At("yard_trigger").Show();
  Run(0.1f);
  TapAndWait("exit_spot");
  EXPECT_EQ(Hub().CurrentBGIndex, 1);
}

// A look with a hint and `until` is suggested again, while nothing else can be done, until `until` holds; the hint
// button neither goes quiet after the first tap nor passes on to what waits for the look's end.
TEST_F(LevelFormat, ALookWithAHintIsSuggestedAgainUntilItsUntilHolds) {
  OpenScene(std::string(kRooms) + R"(  - {look: exit, hint: {}, until: gives, remark: locked, then: script.Push}
  - {auto: exit, name: gives, after: script, clip: open}
  - {take: key, in: hall, at: [0, -300], after: gives}
  - {drop: key, on: desk.drawer1, clip: open_1}
script: {StiffScript: }
)",
            "Tolv_L1_item_key,Key\nTolv_L1_locked,Locked\n");
  EXPECT_EQ(FollowHint(), "exit_spot");
  Tap("hint_button");
  Run(0.1f);
  ASSERT_TRUE(At("hint_marker").IsVisible()) << "the door is still to be tried again";
  EXPECT_EQ(FollowHint(), "exit_spot");
  Run(2);
  EXPECT_EQ(FollowHint(), "key_spot");
  EXPECT_FALSE(At("hint_marker").IsVisible());
  Reopen();
  const int look = FindByType<Walkthrough>()->beats.front().hint;
  const HintClueObjects* hint = Hub().baseHintManager->GetHintClueObject(look);
  ASSERT_NE(hint, nullptr);
  EXPECT_TRUE(hint->IsCompleted) << "and done once it holds";
}

// The bulb pressed just after a step, as the level plays one of its own: its marker does not go for good with that
// step, but comes back at what is next once the level is the player's again. A touch of the player's in between is
// a move on from the hint, which is then not shown again.
TEST_F(LevelFormat, TheBulbPressedAsTheLevelMovesByItselfAnswersOnceItHasMoved) {
  PressTheBulbAsTheDoorOpensByItself(false);
}

TEST_F(LevelFormat, TheBulbPressedAsTheLevelMovesByItselfLeavesATouchInBetweenAlone) {
  PressTheBulbAsTheDoorOpensByItself(true);
}

// The same where the level shuts the close-up in which the marker stood: it comes back in the room.
TEST_F(LevelFormat, TheBulbPressedInACloseUpThatTheLevelShutsAnswersAgainInTheRoom) {
  OpenScene(std::string(kRooms) + R"(  - {look: exit, remark: locked, then: script.Shut}
  - {tap: desk.door, clip: open, after: []}
script: {ShutScript: }
)",
            "Tolv_L1_locked,Locked\n");
  const Object& marker = At("hint_marker");
  Tap("exit_spot");
  Run(0.1f);
  Tap("drawers_trigger");
  Run(1);
  Tap("hint_button");
  Run(0.3f);
  ASSERT_TRUE(At("desk_door_spot").WorldBounds().Contains(marker.WorldPosition()));
  for (int tenths = 0; tenths < 30 && Hub().zoomShotManager->OpenedZoomShot; ++tenths) Run(0.1f);
  ASSERT_FALSE(Hub().zoomShotManager->OpenedZoomShot) << "the level shuts the close-up";
  Run(2);
  ASSERT_TRUE(marker.IsVisible());
  EXPECT_TRUE(At("drawers_trigger").WorldBounds().Contains(marker.WorldPosition()));
}

TEST_F(LevelFormat, ACloseUpFollowsItsPropButNotAShudder) {
  Play("  - {tap: desk.door, clip: open}\n");
  const auto doorAt = [] { return At("desk_door_spot").WorldPosition().x; };
  TapAndWait("drawers_trigger");
  const float start = doorAt();
  At("hall.desk").position.x += 10;
  Run(0.1f);
  EXPECT_GT(doorAt(), start + 5);
  At("hall.desk").position.x += 600;
  Run(0.1f);
  EXPECT_NEAR(doorAt(), start, 60);
}

TEST_F(LevelFormat, QuittingInTheMiddleOfAClipLosesNothingAndRepeatsNothing) {
  Play(R"(
  - {tap: exit, clip: open, hide: desk, then: cat.ToggleActive}
  - {do: BaseLevelManager.AddCustomStringToSaveData(Followed)}
)");
  Tap("exit_spot");
  ASSERT_TRUE(Hub().animationManager->IsPlaying());
  Reopen();
  EXPECT_FALSE(At("hall.desk").IsActive());
  EXPECT_TRUE(At("cat").IsActive());
  EXPECT_TRUE(Hub().HasFlag("Followed"));
  Reopen();
  EXPECT_FALSE(At("hall.desk").IsActive());
  EXPECT_FALSE(At("cat").IsActive());
}

TEST_F(LevelFormat, ATapOnAnotherThingWhileAClipPlaysIsAnsweredWhenTheClipEnds) {
  OpenScene(R"(format: level
level: 1
rooms:
  hall:
    objects:
      lamp: [desk, -300, -100]
      exit: [door_wood, 500, 0]
steps:
  - {tap: exit, clip: open}
  - {look: lamp, remark: locked, hint: 3, after: []}
)",
            "Tolv_L1_locked,Locked\n");
  Tap("exit_spot");
  ASSERT_TRUE(Hub().animationManager->IsPlaying());
  // As when another clip that held the level has ended first.
  Hub().SetAnimationCanvasState(false);
  Tap("lamp_spot");
  Run(0.1f);
  EXPECT_FALSE(IsShown("Locked"));
  bool answered = false;
  for (int tick = 0; tick < 40 && !answered; ++tick) {
    Run(0.1f);
    answered = IsShown("Locked");
  }
  EXPECT_FALSE(Hub().animationManager->IsPlaying());
  EXPECT_TRUE(answered);
}

// A close-up that names no backdrop of its own stands on its room's wall, in the room's colour; one that names one
// keeps it, and a room of the level's own drawing leaves the kit's wood.
TEST_F(LevelFormat, ACloseUpStandsOnTheWallOfItsRoom) {
  struct Case {
    const char* room;
    const char* closeUp;
    const char* backdrop;
    const char* surface;
  };
  const Case cases[] = {
      {"shell: workshop, ", "", "kit/rooms/closeup_brick", "#8a5a44"},
      {"shell: office, colors: {wall: '#445566'}, ", "", "kit/rooms/closeup_plaster", "#445566"},
      {"shell: laboratory, ", "", "kit/rooms/closeup_tiles", "#b4d2d0"},
      {"shell: workshop, ", ", shell: closeup_metal", "kit/rooms/closeup_metal", nullptr},
      {"", "", "kit/rooms/closeup_wood", nullptr},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.room + std::string(each.closeUp));
    OpenScene(fmt::format(R"(format: level
level: 1
rooms:
  hall: {{{}objects: {{desk: [desk, -300, -100]}}}}
zoom_shots:
  drawers: {{on: desk{}}}
steps:
  - {{tap: desk.drawer1, clip: open_1}}
)",
                          each.room, each.closeUp));
    TapAndWait("drawers_trigger");
    const Object& backdrop = At("drawers.backdrop");
    ASSERT_TRUE(backdrop.IsVisible());
    const Image& image = *backdrop.Get<Image>();
    EXPECT_EQ(image.picture, each.backdrop);
    if (each.surface) {
      ASSERT_TRUE(image.colors.contains("surface"));
      EXPECT_EQ(image.colors.at("surface"), *Color::Parse(each.surface));
    }
  }
}

TEST_F(LevelFormat, HintsLeadOutOfCloseUpsAndBackToEarlierRooms) {
  Play(R"(
  - {door: yard, on: exit, back: down}
  - {tap: shed, clip: open}
  - {tap: desk.door, clip: open, after: shed}
  - {tap: shed.door, clip: close, after: desk.door}
)");
  std::vector<std::string> taps(8);
  for (std::string& tap : taps) tap = FollowHint();
  EXPECT_EQ(Join(taps, " "),
            "yard_trigger shed_spot yard_to_hall_trigger drawers_trigger desk_door_spot zoom_close yard_trigger "
            "shed_door_spot");
}

TEST_F(LevelFormat, AStepForTheScriptWaitsUnderItsIdsAndATapTooEarlyCompletesNoHint) {
  Play("  - {tap: exit, step: [6, 4], hint: 13, after: script, early: later}\n");
  TapAndWait("exit_spot");
  EXPECT_FALSE(Hub().baseHintManager->GetHintClueObject(13)->IsCompleted);
  Hub().animationManager->SetCanClick(6, 4, true);
  TapAndWait("exit_spot");
  EXPECT_TRUE(Hub().baseHintManager->GetHintClueObject(13)->IsCompleted);
}

TEST_F(LevelFormat, ATapWithoutTheItemADropTooEarlyAndAWrongItemEachSayWhy) {
  Play(R"(
  - {drop: key, on: exit, remark: locked}
  - {drop: key, on: desk, in: hall, after: exit, early: later}
  - {drop: coin, on: desk, in: hall, after: []}
items: {key: {held: true}, coin: {picture: mug, held: true}}
)");
  Tap("exit_spot");
  EXPECT_TRUE(IsShown("Locked"));
  Drag("slot_key", "desk_spot");
  Run(0.1f);
  EXPECT_TRUE(IsShown("Later"));
  EXPECT_FALSE(Hub().animationManager->IsPlaying());
  // The exit waits for the key.
  Drag("slot_coin", "exit_spot");
  Run(0.1f);
  EXPECT_TRUE(IsShown("That doesn't fit here."));
  EXPECT_FALSE(IsShown("That is no use here."));
}

TEST_F(LevelFormat, AnItemDroppedWhileAClipPlaysIsAnsweredAndTheRightOneTooEarlyOnABareThingHearsWhy) {
  Play(R"(
  - {tap: exit, clip: open, name: opened, show: cat}
  - {drop: coin, on: exit, after: opened, name: paid}
  - {drop: key, on: cat, after: paid, early: later}
items: {key: {held: true}, coin: {picture: mug, held: true}}
)");
  Tap("exit_spot");
  ASSERT_TRUE(Hub().animationManager->IsPlaying());
  // As when another clip that held the level has ended first.
  Hub().SetAnimationCanvasState(false);
  Drag("slot_coin", "drawers_trigger");
  Run(0.1f);
  EXPECT_TRUE(IsShown("That doesn't fit here."));
  Run(4);

  // The cat has no remark of its own, and the key is wanted there only once the coin is paid.
  ASSERT_TRUE(At("cat").IsVisible());
  Drag("slot_key", "cat");
  Run(0.1f);
  EXPECT_TRUE(IsShown("Later"));
  EXPECT_FALSE(IsShown("That doesn't fit here."));
}

TEST_F(LevelFormat, TheRightItemTooEarlyOnAnotherPartOfItsPropIsToldWhatIsMissingAndTheTapStaysThere) {
  Play(R"(
  - {tap: desk.door, clip: open}
  - {drop: key, on: desk.inside, early: later, remark: later}
items: {key: {held: true}}
)");
  TapAndWait("drawers_trigger");
  Drag("slot_key", "desk_door_spot");
  Run(0.1f);
  EXPECT_TRUE(IsShown("Later"));
  EXPECT_FALSE(IsShown("That doesn't fit here."));
  Run(4);
  TapAndWait("desk_door_spot");
  Drag("slot_key", "desk_inside_spot");
  Run(2);
  EXPECT_EQ(TextOf("hud_percent"), "100%");
}

TEST_F(LevelFormat, AStepTappedTooEarlySpeaksOfTheFirstThingItStillWaitsFor) {
  Play(R"(
  - {tap: desk.door, clip: open, after: []}
  - {tap: desk.drawer1, clip: open_1, after: []}
  - {tap: exit, after: [desk.door, desk.drawer1], early: {desk.door: locked, desk.drawer1: later}, show: cat}
)");
  TapAndWait("exit_spot");
  EXPECT_TRUE(IsShown("Locked"));
  TapAndWait("drawers_trigger");
  TapAndWait("desk_door_spot");
  TapAndWait("zoom_close");
  Tap("exit_spot");
  EXPECT_TRUE(IsShown("Later"));
  EXPECT_FALSE(IsShown("Locked"));
  Run(2.5f);
  TapAndWait("drawers_trigger");
  TapAndWait("desk_drawer1_spot");
  TapAndWait("zoom_close");
  // The card says what is left.
  PutTaskCardAway();
  TapAndWait("exit_spot");
  EXPECT_TRUE(At("cat").IsActive());
}

TEST_F(LevelFormat, TheRightItemOnWhatHasACloseUpThatCannotOpenYetIsToldWhatIsMissing) {
  std::string rooms = kRooms;
  rooms = ReplaceAll(rooms, "drawers: {of: desk}", "drawers: {of: desk, after: exit}");
  OpenScene(rooms + R"(
  - {tap: exit, clip: open}
  - {look: desk, in: hall, until: exit, remark: locked}
  - {drop: key, on: desk.door, in: drawers, clip: open, early: later}
items: {key: {held: true}}
)",
            "Tolv_L1_item_key,Key\nTolv_L1_locked,Locked\nTolv_L1_later,Later\n");
  Drag("slot_key", "desk_spot");
  Run(0.1f);
  EXPECT_TRUE(IsShown("Later"));
  EXPECT_FALSE(IsShown("That doesn't fit here."));
  Run(4);
  TapAndWait("exit_spot");
  Drag("slot_key", "drawers_trigger");
  Run(3);
  EXPECT_EQ(TextOf("hud_percent"), "100%");
}

TEST_F(LevelFormat, TheRightItemOnWhatALaterCloseUpOfItsOwnOpensFromIsToldWhatIsMissing) {
  // The drop lies in a picture of its own, two close-ups in from the desk, and waits for the desk's door.
  std::string rooms = kRooms;
  rooms = ReplaceAll(rooms, "drawers: {of: desk}",
                     "drawers: {of: desk}\n  letter: {on: desk.inside, in: drawers, after: desk.door, "
                     "objects: {paper: [note, 0, 0, 2]}}");
  OpenScene(rooms + R"(
  - {tap: desk.door, clip: open}
  - {drop: key, on: paper, in: letter, early: later}
items: {key: {held: true}}
)",
            "Tolv_L1_item_key,Key\nTolv_L1_later,Later\n");
  Drag("slot_key", "drawers_trigger");
  Run(0.1f);
  EXPECT_TRUE(IsShown("Later"));
  EXPECT_FALSE(IsShown("That doesn't fit here."));
  Run(4);
  TapAndWait("drawers_trigger");
  Drag("slot_key", "desk_door_spot");
  Run(0.1f);
  EXPECT_TRUE(IsShown("Later"));
  Run(4);
  TapAndWait("desk_door_spot");
  Drag("slot_key", "letter_trigger");
  Run(3);
  EXPECT_EQ(TextOf("hud_percent"), "100%");
}

TEST_F(LevelFormat, AnItemWantedNowInACloseUpIsNotTooEarlyForALaterDropOfItThere) {
  // The second drop waits for the first: the item dropped on the close-up's trigger goes in to the first.
  Play(R"(
  - {drop: key, on: desk.door, in: drawers, name: paid, early: later}
  - {drop: key, on: desk.door, in: drawers, name: paid_up, after: paid, early: later}
items: {key: {held: true}}
)");
  Drag("slot_key", "drawers_trigger");
  Run(0.1f);
  EXPECT_FALSE(IsShown("Later"));
  Run(3);
  EXPECT_TRUE(Hub().zoomShotManager->OpenedZoomShot);
  EXPECT_EQ(TextOf("hud_percent"), "50%");
  Drag("slot_key", "desk_door_spot");
  Run(3);
  EXPECT_EQ(TextOf("hud_percent"), "100%");
}

TEST_F(LevelFormat, AnItemDroppedOnAThingThatIsOnlyToBeLookedAtIsRefused) {
  // In the thing's own `wrong` words where it has them, else in the frame's; in the room and in a close-up that
  // shows it alike.
  for (const auto& [wrong, refusal] : {std::pair{"", "That doesn't fit here."}, {", wrong: locked", "Locked"}}) {
    std::string rooms = kRooms;
    rooms = ReplaceAll(rooms, "      cat:",
                       fmt::format("      cup: [mug, 300, 250, 0.5, {{remark: later{0}}}]\n"
                                   "      jar: [mug, -130, -40, 0.5, {{remark: later{0}}}]\n      cat:",
                                   wrong));
    OpenScene(rooms + R"(
  - {drop: coin, on: exit, clip: open}
items: {coin: {picture: mug, held: true}}
)",
              "Tolv_L1_item_coin,Coin\nTolv_L1_later,Later\nTolv_L1_locked,Locked\n");
    Drag("slot_coin", "rooms.hall.spots.cup_remark");
    Run(0.1f);
    EXPECT_TRUE(IsShown(refusal)) << refusal;
    EXPECT_FALSE(IsShown("Coin"));
    Run(2);
    TapAndWait("drawers_trigger");
    ASSERT_TRUE(Hub().zoomShotManager->OpenedZoomShot);
    Drag("slot_coin", "zoom_shots.drawers.spots.jar_remark");
    Run(0.1f);
    EXPECT_TRUE(IsShown(refusal)) << refusal;
    EXPECT_EQ(TextOf("hud_percent"), "0%");
  }
}

TEST_F(LevelFormat, AThingSeenInACloseUpOfItsRoomTakesTheItemItsStepThereWants) {
  DropTheCoinOnTheCupInTheDrawersCloseUp("", "hall");
  EXPECT_TRUE(At("cat").IsActive());
  EXPECT_EQ(TextOf("hud_percent"), "100%");
}

// A panel beside a machine: its own close-up takes the item, and so does the machine's, which shows it too.
TEST_F(LevelFormat, AThingSeenInTheCloseUpOfAThingBesideItTakesTheItemItsOwnCloseUpWants) {
  DropTheCoinOnTheCupInTheDrawersCloseUp("  cup_close: {of: cup, zoom: 3}\n", "cup_close");
  EXPECT_TRUE(At("cat").IsActive());
  EXPECT_FALSE(IsShown("That doesn't fit here."));
}

TEST_F(LevelFormat, AThingBesideWhatACloseUpEnlargesSaysItsRemarkThereToo) {
  OpenScene(RoomsWithACup("") + "  - {tap: exit}\n", "Tolv_L1_later,Later\n");
  TapAndWait("drawers_trigger");
  ASSERT_TRUE(Hub().zoomShotManager->OpenedZoomShot);
  Tap("zoom_shots.drawers.spots.cup_remark");
  EXPECT_TRUE(IsShown("Later"));
}

TEST_F(LevelFormat, WhatAScriptAddressesHasTheIdsAndTheOrderThatTheLevelGives) {
  OpenScene(R"(format: level
level: 1
items: {key: {id: 3, scripted: [1, 2], uses: 1}, hammer: {text: item_key, uses: 1}}
rooms:
  hall:
    shell: study
    mirror: true
    hint_order: [78]
    objects: {board: tool_board, gap: {at: [600, 0], size: [200, 400]}}
  yard: {}
zoom_shots:
  tools: {id: 7, of: board, hint: {id: 6, done: script}, hidden: true}
  secret: {id: 8, on: false, objects: {safe: safe}}
inner_panels:
  note: {id: 2, on: gap}
dialogues:
  hello: {id: 5, lines: [juno: Tolv_L1_Dia_hello], EndingSave: Heard}
hints: [{id: 78, on: gap}, {id: 79, in: yard}]
steps:
  - {take: hammer, object: board.hammer, item: [4, 2], hint: 9, close: true}
  - {auto: safe, step: [6, 4], after: script, clip: open, flag: Opened}
  - {say: hello}
  - {door: yard, in: hall, arrow: right, after: {flag: Heard}, hint: 21, back: left, back_hint: 22}
)",
            "Tolv_L1_item_key,Key\nTolv_L1_Hello,Hello\n");
  std::vector<int> ids;
  for (const HintClueObjects& hint : Hub().baseHintManager->hintClueObjects) {
    if (hint.UniqueID < 1000) ids.push_back(hint.UniqueID);
  }
  EXPECT_EQ(ids, (std::vector{78, 6, 9, 21, 22, 79}));
  EXPECT_TRUE(Hub().inventoryObjectManager->FindInventoryObjectCollectable(3, 2));

  Hub().zoomShotManager->FindZoomShot(7)->TriggerButton->Self().Show();
  TapAndWait("tools_trigger");
  TapAndWait("board_hammer_spot");
  EXPECT_TRUE(Hub().inventoryObjectManager->SlotHolding(4));
  EXPECT_FALSE(Hub().GetIsInZoomShot());
  EXPECT_FALSE(Hub().baseHintManager->GetHintClueObject(6)->IsCompleted);

  Hub().zoomShotManager->OpenNewZoomShot(8);
  Run(1);
  Hub().animationManager->SetCanPlay(6, 4, true);
  Run(2);
  EXPECT_TRUE(Hub().HasFlag("Opened"));
  EXPECT_FALSE(At("arrow_to_yard").IsActive());
  Touch({0, 0}, {0, 0});
  Run(2);
  EXPECT_TRUE(At("arrow_to_yard").IsActive());
}

TEST_F(LevelFormat, TheCloseUpsThatCanOpenFromWhatIsShownAreMadeReadyFirst) {
  OpenScene(R"(format: level
level: 1
rooms:
  hall:
    objects: {desk: [desk, -300, -100], exit: [door_wood, 500, 0]}
  yard:
    objects: {shed: [locker, 0, 0]}
zoom_shots:
  drawers: {id: 1, of: desk, objects: {box: [cartons, 0, 0]}}
  box: {id: 2, in: drawers, on: box}
  secret: {id: 3, on: false, in: hall}
  tools: {id: 4, of: shed}
steps:
  - {tap: exit}
)");
  const auto expected = [] {
    std::vector<std::string> names;
    for (const Ref<const Object>& each : engine::Stage::Get().Expected()) names.push_back(each->name);
    return names;
  };
  // The one that only a script opens is expected anywhere in its room, after those that can be tapped.
  EXPECT_EQ(expected(), (std::vector<std::string>{"drawers", "secret"}));
  Hub().zoomShotManager->OpenNewZoomShot(1);
  Run(1);
  // From a close-up no room comes next, so there the dialogue box comes after them.
  EXPECT_EQ(expected(), (std::vector<std::string>{"box", "secret", "dialogue_box"}));
  Hub().zoomShotManager->CloseAllZoomShots(false);
  Hub().ChangeToBG(1, false);
  Run(0.1f);
  EXPECT_EQ(expected(), (std::vector<std::string>{"tools"}));
}

TEST_F(LevelFormat, ATakeOutsideItsCloseUpIsRefused) {
  const std::pair<const char*, bool> kCases[] = {
      {"at: [-700, -100]", true}, {"from: exit.inside", true}, {"at: [-300, -100]", false}, {"from: desk.top", false}};
  Play("  - {tap: exit}");
  for (const auto& [place, refused] : kCases) {
    const TemporaryContent faulty{
        {"pages/faulty.yaml",
         fmt::format("{}  - {{take: key, in: drawers, {}}}\n  - {{drop: key, on: exit}}", kRooms, place)}};
    Problems problems;
    if (Object* built = BuildScene("pages/faulty", World::Get().Root(), problems)) built->Destroy();
    const std::string fault = fmt::format("faulty.yaml:{}: 'key' lies outside its close-up", kFirstStepLine);
    EXPECT_EQ(problems.Text().find(fault) != std::string::npos, refused) << place << "\n" << problems.Text();
  }
}

TEST_F(LevelFormat, TheMarkerGoesAsSoonAsItsItemIsTaken) {
  Play("  - {take: key, in: hall, at: [0, 0]}\n  - {drop: key, on: exit}");
  Tap("hint_button");
  ASSERT_TRUE(At("hint_marker").IsVisible());
  Tap("key_spot");
  EXPECT_FALSE(At("hint_marker").IsVisible());
}

TEST_F(LevelFormat, AThingsOwnRemarkAnswersInItsRoomAndThroughItsCloseUp) {
  OpenScene(R"(format: level
level: 1
rooms:
  hall:
    objects:
      desk: [desk, -300, -100, {remark: desk_words}]
      exit: [door_wood, 500, 0, {sound: locked}]
zoom_shots:
  drawers: {of: desk, after: exit}
steps:
  - {tap: exit}
)",
            "Tolv_L1_desk_words,An old desk\n");
  Tap("rooms.hall.spots.desk_remark");
  EXPECT_TRUE(IsShown("An old desk"));
  Run(5);
  EXPECT_FALSE(IsShown("An old desk"));
  TapAndWait("exit_spot");
  TapAndWait("drawers_trigger");
  ASSERT_TRUE(Hub().zoomShotManager->OpenedZoomShot);
  Tap("zoom_shots.drawers.spots.desk_remark");
  EXPECT_TRUE(IsShown("An old desk"));
}

TEST_F(LevelFormat, TheCheckFindsWhatAnswersATapWithNothingAndADropThatWouldSayNothingTooEarly) {
  Problems problems;
  Value level = Value::ParseYaml(fmt::format("{}{}", kRooms, R"(  - {tap: desk.door}
  - {take: key, from: desk.inside}
  - {drop: key, on: exit, remark: locked}
  - {drop: key, on: desk, in: hall}
)"),
                                 "level.yaml", problems);
  level.Take("format");
  const format::LevelPlan plan(level, problems);
  ASSERT_TRUE(problems.IsEmpty()) << problems.Text();
  Problems found;
  // The cat stands for what the caller excuses: a picture that is part of the wall, or one under a way in.
  plan.CheckAnswers(
      found, [](const std::string&, const std::string& path, bool) { return path.ends_with(".cat"); },
      [](const std::string&) {
        return std::vector<std::string>{"door", "drawer1"};
      },
      [](const std::string&, const std::string&) { return false; });
  // The desk and the exit answer; the first drop waits for nothing but its key, which the player must have. The
  // second would say nothing to a tap that comes before the key, or to the key too early.
  EXPECT_EQ(found.Lines().size(), 3u) << found.Text();
  EXPECT_NE(found.Text().find(fmt::format("level.yaml:{}: a tap where this drop waits", kFirstStepLine + 3)),
            std::string::npos)
      << found.Text();
  EXPECT_NE(found.Text().find("level.yaml:11: 'shed' can be seen and answers a tap with nothing"), std::string::npos)
      << found.Text();
  EXPECT_NE(found.Text().find(fmt::format("level.yaml:{}: this drop can come before", kFirstStepLine + 3)),
            std::string::npos)
      << found.Text();
}

// A drop that waits leaves its spot shut, so its remark answers only where the thing cannot be seen before it is armed,
// or where a tap there finds the awaited step; its `early` is for the item, never for a bare tap.
TEST_F(LevelFormat, TheCheckHearsADropOnlyOnceItIsArmed) {
  constexpr char kHall[] = R"(format: level
level: 1
rooms:
  hall:
    objects:
      desk: [desk, -300, -100]
      bell: [mug, -600, 300]
      gate: [door_wood, 500, 0]
      box: {prop: mug, in: desk.inside}
      cat: [mug, 0, 250, {hidden: true}]
      foot: {at: [0, -300], size: [400, 400]}
      lamp: [mug, 0, -300]
      cart: {prop: locker, at: [300, -300], alpha: 0}
      crate: {prop: mug, on: cart.top}
steps:
  - {take: key, in: hall, at: [-700, -400]}
)";
  struct Case {
    const char* steps;
    const char* thing;
    bool covered;
    bool silent;
  };
  const Case kCases[] = {
      {"{drop: key, on: gate, remark: r}", "gate", false, false},
      {"{tap: bell}\n  - {drop: key, on: gate, after: bell, remark: r, early: e}", "gate", false, true},
      {"{drop: key, on: gate, after: {flag: Rung}, remark: r, early: e}", "gate", false, true},
      {"{drop: key, on: gate, early: e}", "gate", false, true},
      // Inside the desk, the box is seen only once the door that the drop waits for is open.
      {"{tap: desk.door}\n  - {drop: key, on: box, remark: r, early: e}", "box", false, false},
      {"{tap: bell, show: cat}\n  - {drop: key, on: cat, after: bell, remark: r, early: e}", "cat", false, false},
      {"{tap: bell}\n  - {drop: key, on: cat, after: bell, remark: r, early: e}", "cat", false, true},
      {"{auto: cart, clip: open}\n  - {drop: key, on: crate, remark: r, early: e}", "crate", false, false},
      {"{drop: key, on: foot, remark: r}\n  - {drop: key, on: lamp, after: foot, remark: r, early: e}", "lamp", true,
       false},
      {"{drop: key, on: foot, remark: r}\n  - {drop: key, on: lamp, after: foot, remark: r, early: e}", "lamp", false,
       true},
  };
  for (const Case& each : kCases) {
    Problems problems;
    Value level = Value::ParseYaml(fmt::format("{}  - {}\n", kHall, each.steps), "level.yaml", problems);
    level.Take("format");
    const format::LevelPlan plan(level, problems);
    ASSERT_TRUE(problems.IsEmpty()) << each.steps << "\n" << problems.Text();
    Problems found;
    plan.CheckAnswers(
        found, [](const std::string&, const std::string&, bool) { return false; },
        [](const std::string&) { return std::vector<std::string>{}; },
        [&](const std::string& outer, const std::string& inner) {
          return each.covered && outer.ends_with(".foot") && inner.ends_with(".lamp");
        });
    const std::string silent = fmt::format("'{}' can be seen and answers a tap with nothing", each.thing);
    EXPECT_EQ(found.Text().find(silent) != std::string::npos, each.silent) << each.steps << "\n" << found.Text();
  }
}

TEST_F(LevelFormat, TheCheckHearsEachPieceThatCanBeSeenWhereOnlySomeOfAThingAnswers) {
  Problems problems;
  Value level =
      Value::ParseYaml(fmt::format("{}{}", kRooms, "  - {door: yard, on: exit}\n  - {tap: shed.door, clip: open}\n"),
                       "level.yaml", problems);
  level.Take("format");
  const format::LevelPlan plan(level, problems);
  ASSERT_TRUE(problems.IsEmpty()) << problems.Text();
  // The shed's own body is the piece with the empty name.
  const auto piecesOf = [](const std::string& path) {
    return path.ends_with(".shed") ? std::vector<std::string>{"", "door", "door.lock", "vent", "vent.slats"}
                                   : std::vector<std::string>{};
  };
  Problems found;
  plan.CheckAnswers(
      found, [](const std::string&, const std::string& path, bool) { return path.find(".shed") == std::string::npos; },
      piecesOf, [](const std::string&, const std::string&) { return false; });
  // The door and what is drawn on it answer; the body and the vent beside it say nothing.
  EXPECT_EQ(found.Lines().size(), 3u) << found.Text();
  for (const char* silent : {"'shed' can be", "'shed.vent' can be", "'shed.vent.slats' can be"}) {
    EXPECT_NE(found.Text().find(fmt::format("level.yaml:11: {} seen and answers a tap with nothing", silent)),
              std::string::npos)
        << found.Text();
  }
}

TEST_F(LevelFormat, FaultsAreReportedAtTheirLine) {
  const std::pair<const char*, const char*> kCases[] = {
      {"{tap: sofa}", "unknown object 'sofa'"},
      {"{tap: exit, clips: open}", "unknown key 'clips'"},
      {"{clip: open, tap: exit}", "must begin with its verb"},
      {"{tap: exit, after: nothing}", "no step is named"},
      {"{take: key, from: desk.top}", "has no use"},
      {"{drop: key, on: exit}", "nothing gives the player 'key'"},
      {"{drop: key, on: exit}\n  - {take: key, from: exit.inside}", "can never be done"},
      {"{tap: shed}\n  - {door: yard, on: exit, after: shed}", "'yard' cannot be reached"},
      {"{tap: exit, after: [], early: {desk.door: locked}}\n  - {tap: desk.door}", "which this step does not wait for"},
  };
  for (const auto& [steps, message] : kCases) {
    Problems problems;
    Value level = Value::ParseYaml(fmt::format("{}  - {}", kRooms, steps), "level.yaml", problems);
    level.Take("format");
    const format::LevelPlan plan(level, problems);
    ASSERT_EQ(problems.Lines().size(), 1u) << steps << "\n" << problems.Text();
    EXPECT_TRUE(problems.Text().starts_with(fmt::format("level.yaml:{}:", kFirstStepLine))) << problems.Text();
    EXPECT_NE(problems.Text().find(message), std::string::npos) << problems.Text();
  }
}

TEST_F(LevelFormat, AClockShowsTheTimeItIsGivenAndRefusesOneThatIsNoTime) {
  OpenScene(R"(format: level
level: 1
rooms:
  hall:
    objects:
      clock: [wall_clock, 0, 200, {time: "21:10", remark: later}]
steps:
)",
            "Tolv_L1_later,Later\n");
  EXPECT_FLOAT_EQ(At("hall.clock.minute").angle, -60);
  EXPECT_FLOAT_EQ(At("hall.clock.hour").angle, -275);

  for (const char* time : {"25:00", "9:60", "nine", "9:10pm"}) {
    Problems problems;
    Value level = Value::ParseYaml(
        fmt::format("level: 1\nrooms:\n  hall:\n    objects:\n      clock: [wall_clock, 0, 0, {{time: \"{}\"}}]\n",
                    time),
        "level.yaml", problems);
    const format::LevelPlan plan(level, problems);
    EXPECT_NE(problems.Text().find("`time` is a time of day"), std::string::npos) << time << ": " << problems.Text();
  }
}

TEST_F(LevelFormat, AWayBackMustBeDrawn) {
  const auto problemsOf = [](const char* back) {
    Problems problems;
    Value level = Value::ParseYaml(fmt::format(R"(level: 1
rooms:
  hall:
    objects:
      exit: [door_wood, 500, 0]
  yard:
    objects:
      gap: {{at: [-600, 0], size: [200, 300]}}
      gate: [gate, 0, 0]
steps:
  - {{door: yard, on: exit, back: {}}}
)",
                                               back),
                                   "level.yaml", problems);
    const format::LevelPlan plan(level, problems);
    return problems.Text();
  };
  EXPECT_NE(problemsOf("gap").find("the way back 'gap' is not drawn"), std::string::npos) << problemsOf("gap");
  EXPECT_EQ(problemsOf("gate"), "");
  EXPECT_EQ(problemsOf("left"), "");
}

// A content update that adds or removes a step moves no other id: saves hold them.
TEST_F(LevelFormat, IdsThatTheLevelLeavesOutComeFromNamesAndNotFromTheOrder) {
  const auto idsOf = [](const std::string& steps) {
    Problems problems;
    Value level = Value::ParseYaml(kRooms + steps, "level.yaml", problems);
    level.Take("format");
    const format::LevelPlan plan(level, problems);
    EXPECT_TRUE(problems.IsEmpty()) << problems.Text();
    std::map<std::string, std::array<int, 3>> ids;
    for (const format::Entry& entry : plan.entries) ids[entry.label] = {entry.ids[0], entry.ids[1], entry.hint};
    for (const format::PlacePlan& place : plan.places) ids[place.name] = {place.id, 0, place.hint};
    for (const format::ItemPlan& item : plan.items) ids[item.name] = {item.id, 0, 0};
    return ids;
  };
  const std::string door = "  - {door: yard, on: exit}\n";
  const std::string shed = "  - {tap: shed}\n  - {take: key, from: shed.inside}\n";
  const std::string drop = "  - {drop: key, on: exit}\n";
  const auto before = idsOf(door + shed + drop);
  const auto after = idsOf("  - {tap: desk.drawer1}\n" + door + shed + "  - {tap: cat}\n" + drop);
  EXPECT_GE(after.at("tap desk.drawer1 0")[0], format::kFirstDerivedId);
  for (const auto& [name, ids] : before) EXPECT_EQ(after.at(name), ids) << name;
  const auto without = idsOf(door + "  - {take: key, in: yard, at: [0, 0]}\n" + drop);
  EXPECT_EQ(without.at("drop exit 0"), before.at("drop exit 0"));
  EXPECT_EQ(without.at("door yard 0"), before.at("door yard 0"));
}

// Ids handed out in order before then are kept by the name of their entry or close-up.
TEST_F(LevelFormat, SavedIdsAreKeptAndEveryLineOfThemAndEveryDerivedIdIsChecked) {
  const auto plan = [](const std::string& saved, const std::string& steps) {
    Problems problems;
    Value level = Value::ParseYaml(fmt::format("{}{}saved_ids: {}\n", kRooms, steps, saved), "level.yaml", problems);
    level.Take("format");
    const format::LevelPlan made(level, problems);
    return std::pair(made.entries.empty() ? -1 : made.entries[0].hint, problems.Text());
  };
  EXPECT_EQ(plan("{hints: {tap exit 0: 1000, drawers: 1001}}", "  - {tap: exit}\n"), std::pair(1000, std::string()));
  EXPECT_EQ(plan("{steps: {tap exit 0: [6, 2], tap shed 0: 6}}", "  - {tap: exit}\n  - {tap: shed}\n").second, "")
      << "steps that share their object";

  const int drawers = format::DerivedId("hints", "drawers");
  const std::string tap = "  - {tap: exit}\n";
  const std::string pinned = "  - {tap: exit, hint: 5}\n";
  const std::string derived = fmt::format("  - {{tap: exit, hint: {}}}\n", drawers);
  const std::array<std::string, 3> kFaults[] = {
      {"{hints: {tap gone 0: 1001}}", tap, "keeps the hint id of 'tap gone 0', which the level lacks"},
      {"{hints: {tap exit 0: 1001}}", pinned, "'tap exit 0' has its hint id in `saved_ids` too"},
      {"{steps: {tap exit 0: [6, 2]}}", "  - {tap: exit, step: [6, 1]}\n",
       "'tap exit 0' has its step id in `saved_ids` too"},
      {"{hints: {drawers: 1001, tap exit 0: 1001}}", tap, "the hint id 1001 is used twice"},
      {"{rooms: {}}", tap, "unknown key 'rooms'"},
      {"{}", derived, fmt::format("the hint id {} that 'drawers' takes from its name is another's", drawers)},
  };
  for (const auto& [saved, steps, fault] : kFaults) {
    const std::string problems = plan(saved, steps).second;
    EXPECT_NE(problems.find(fault), std::string::npos) << saved << "\n" << problems;
  }
}

// What a lock needs, and what follows it, the level says: a script has nothing to replay.
TEST_F(LevelFormat, ALockTurnsOnceItsClueHoldsAndWhatItArmsAndOpensFollowsIt) {
  OpenScene(R"(format: level
level: 1
rooms:
  hall:
    objects:
      desk: [desk, -300, -100]
      safe: [safe, 300, -100]
      board: [notice_board, 0, 250]
zoom_shots:
  plan: {of: board, flag: PlanSeen}
  dials: {on: safe.door, until: code, objects: {code: {use: kit/templates/level/number_lock, with: {code: "000"}}}}
  drawers: {of: desk}
steps:
  - {solve: code, clues: [{flag: PlanSeen}], side_hint: OldSideHint, open: drawers}
  - {tap: desk.drawer1, after: code, clip: open_1}
)");
  const auto lock = [] { return &The<BaseNumberSolving>("dials.stage.code"); };
  const auto drawer = [] {
    const Beat& tap = FindByType<Walkthrough>()->beats[1];
    return Hub().animationManager->FindAnimationTypes(tap.ids[0], tap.ids[1]);
  };
  Run(0.5f);
  EXPECT_FALSE(lock()->IsAllCluesViewed);
  TapAndWait("plan_trigger");
  EXPECT_TRUE(Hub().HasFlag("PlanSeen"));
  EXPECT_TRUE(lock()->IsAllCluesViewed);

  // A save of a level whose script kept these flags opens as it stood.
  Hub().AddCustomStringToSaveData("OldSideHint");
  Reopen();
  Run(0.5f);
  EXPECT_TRUE(lock()->IsAllCluesViewed);
  EXPECT_TRUE(lock()->IsSideHintViewed);
  EXPECT_FALSE(drawer()->CanClick);

  lock()->AutoSolveSolving();
  Run(3);
  EXPECT_TRUE(drawer()->CanClick);
  ASSERT_TRUE(Hub().zoomShotManager->OpenedZoomShot);
  EXPECT_EQ(Hub().zoomShotManager->OpenedZoomShot->Name, "drawers");
  Reopen();
  Run(0.5f);
  EXPECT_TRUE(drawer()->CanClick);
}

// Whatever a script uses, level.yaml gives where a reader of either can find it: an id that the file leaves out would
// move with the file.
TEST_F(LevelFormat, AScriptUsesOnlyIdsThatTheLevelGives) {
  Play("  - {tap: shed}\n");
  const TemporaryContent level{{"pages/seam.yaml", std::string(kRooms) + R"(  - {tap: exit}
  - {tap: shed, hint: 7}
saved_ids: {steps: {tap shed 0: 1000}}
script: {SeamScript: }
)"}};
  Problems problems;
  if (Object* built = engine::BuildScene("pages/seam", World::Get().Root(), problems)) built->Destroy();
  const std::string text = problems.Text();
  EXPECT_NE(text.find(fmt::format("uses the hint id {} of 'tap exit 0', which level.yaml leaves out",
                                  format::DerivedId("hints", "tap exit 0"))),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("uses the step id 1000 of 'tap shed 0'"), std::string::npos) << text;
  EXPECT_EQ(text.find("id 7 "), std::string::npos) << text;
}

// A script says what it means by name, and a name is looked up as the level loads, so that a wrong one is refused there
// with the line of the script and the names that it comes nearest.
TEST_F(LevelFormat, AScriptNamesTheEntriesOfItsLevel) {
  constexpr char kNamed[] = R"(  - {tap: exit, step: [5, 0], after: script, called: door, hint: 4}
  - {tap: shed}
  - {tap: shed}
items:
  coin: {scripted: [0], uses: 1}
dialogues:
  hello: [juno: Tolv_L1_Hello]
)";
  OpenScene(kRooms + std::string(kNamed) + "script: {NamingScript: }\n",
            "Tolv_L1_item_coin,Coin\nTolv_L1_Hello,Hello\n");
  Run(0.5f);
  const Beat& door = FindByType<Walkthrough>()->beats[0];
  AnimationType* step = Hub().animationManager->FindAnimationTypes(door.ids[0], door.ids[1]);
  ASSERT_TRUE(step);
  EXPECT_FALSE(step->CanClick);
  FindByType<NamingScript>()->Go();
  Run(0.5f);
  EXPECT_TRUE(step->CanClick);
  EXPECT_TRUE(Hub().baseHintManager->GetHintClueObject(4)->IsCompleted);
  EXPECT_TRUE(
      Hub().inventoryObjectManager->FindInventoryObjectCollectable(format::DerivedId("items", "coin"), 0)->IsCollected);
  ASSERT_TRUE(Hub().zoomShotManager->OpenedZoomShot);
  EXPECT_EQ(Hub().zoomShotManager->OpenedZoomShot->Name, "drawers");

  const TemporaryContent level{{"pages/misnamed.yaml", kRooms + std::string(kNamed) + "script: {MisnamingScript: }\n"}};
  Problems problems;
  if (Object* built = engine::BuildScene("pages/misnamed", World::Get().Root(), problems)) built->Destroy();
  const std::string text = problems.Text();
  EXPECT_NE(text.find(fmt::format("format_test.cpp:{}: 'drawrs' is no entry of level 1: did you mean 'drawers'?",
                                  MisnamingScript::line)),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("'yard' is a room of level 1, and no hint"), std::string::npos) << text;
  EXPECT_NE(text.find("'shed' means 2 steps of level 1: 'tap shed 0' (give it a `called` name), 'tap shed 1'"),
            std::string::npos)
      << text;
}

}  // namespace
}  // namespace tolv::level
