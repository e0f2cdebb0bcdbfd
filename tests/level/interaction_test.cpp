/*
 * Plays one room that has items, close-ups, a panel and ordered steps, and checks how they work
 * together. An item travels to the bar, is dragged onto a target and plays a step, which may give
 * another item or arm the next step. Tests either let everything settle or stop midway, since much
 * of what is checked holds during a movement: what is blocked, what is already saved, what the bar
 * shows. Reopen in mid-course stands for a player who quits there.
 */
#include <gmock/gmock.h>

#include "data/utility_data.h"
#include "engine/render/label.h"
#include "engine/ui/keys.h"

#include "level/core/hud/level_phone.h"
#include "level/core/hud/task_manager.h"
#include "level/interaction/closeups/inner_panel_manager.h"
#include "level/interaction/closeups/zoom_shot_manager.h"
#include "level/interaction/inventory/inventory_manager.h"
#include "level/interaction/inventory/inventory_object_manager.h"
#include "level/interaction/inventory/inventory_slot.h"
#include "level/interaction/steps/animation_manager.h"
#include "level/interaction/steps/on_play_animation.h"
#include "level/level_fixture.h"

namespace tolv::level {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// A key with two uses opens the locker, which then yields a coin, and the gate. The desk has a close-up with a second
// one inside; the note in hand has a panel whose clue turns on the close-up of the safe.
constexpr char kStudy[] = R"(
BaseLevelManager: {BGs: [study]}
templates:
  spot: {size: [120, 120], Button: {}}
children:
  study:
    children:
      key: {use: spot, at: [-500, 200]}
      note: {use: spot, at: [-500, 0]}
      desk: {use: spot, at: [-200, 200]}
      safe: {use: spot, at: [-200, 0]}
      handle: {use: spot, at: [-200, -200]}
      gate: {size: [120, 120], at: [100, 0]}
      locker: {Prop: kit/props/locker, at: [500, 0]}
      lamp: {active: false}
      blind:
        Animator: {clips: {down: {length: 0.2, tracks: {y: [0, -50]}}, up: {length: 0.2, tracks: {y: [-50, 0]}}}}
        OnPlayAnimation: {animations: {AnimationTypes: [{TriggerName: down}, {TriggerName: up}]}}
  desk_shot:
    use: kit/templates/level/zoom_shot
    children:
      drawer: {use: spot, at: [200, 0]}
      big_locker: {Prop: kit/props/locker, at: [-300, 0]}
  drawer_shot:
    use: kit/templates/level/zoom_shot
    children:
      coin: {use: spot}
  safe_shot: {use: kit/templates/level/zoom_shot}
  note_panel: {use: kit/templates/level/inner_panel}
  interaction:
    InventoryObjectManager:
      InventoryObject:
        - {sprite: kit/items/key, Collectables: [{TriggerButton: key, ObjectLifeTime: 2, FromBG: true}]}
        - {sprite: kit/items/gear, Collectables: [{TriggerButton: coin, ZoomShotIndex: 1}, {}]}
        - {sprite: kit/items/tape, HasInnerPanel: true, InnerPanelIDToOpen: 0, Collectables: [{TriggerButton: note}]}
    ZoomShotManager:
      zoomShots:
        - {TriggerButton: desk, ZoomShotObject: desk_shot}
        - {TriggerButton: drawer, ZoomShotObject: drawer_shot, NumberOfCollectableObjects: 1, doNextOnComplete: CloseZS}
        - {TriggerButton: safe, ZoomShotObject: safe_shot, CanClick: false}
    InnerPanelManager:
      innerPanels:
        - {InnerPanel: note_panel, InventoryObjectUniqueID: 2, IsHaveClue: true, TurnOnNewZooms: 2}
    AnimationManager:
      animations:
        - animator: locker
          FollowOrder: true
          AnimationTypes:
            - animationTriggerType: DragDrop
              InventoryUniqueID: 0
              target: locker
              CanDragDrop: true
              TriggerName: open
              clips: [[big_locker, open]]
              doNextOnComplete: CanDoNextAnim
              OnSettled: interaction.GiveOnce(1, 1)
            - {animationTriggerType: Clicking, TriggerButton: handle, seconds: 1, doNextOnComplete: CanDoNextAnim}
            - {seconds: 1, interactionState: {objectsToShow: lamp}}
        - AnimationTypes: [{animationTriggerType: DragDrop, InventoryUniqueID: 0, target: gate, CanDragDrop: true}]
)";

// The values are the places of the items in InventoryObject, which serve as their ids. The list in
// the YAML and this order have to change together; the same goes for Shot and zoomShots.
enum Kind { kDoorKey, kCoin, kNote };
enum Shot { kDesk, kDrawer, kSafe };

class InteractionTest : public LevelFixture {
 protected:
  // Each test starts in the study without texts. One that needs them opens the level a second time
  // with a text table.
  void SetUp() override {
    LevelFixture::SetUp();
    OpenLevel(kStudy);
  }

  InventoryObjectManager& Items() { return *Hub().inventoryObjectManager; }
  ZoomShotManager& Shots() { return *Hub().zoomShotManager; }
  AnimationManager& Steps() { return *Hub().animationManager; }
  // IsDone is set when a step starts to play, not when it ends, so this can be asked straight
  // after a drop.
  bool HasStarted(int object, int step) { return Steps().FindAnimationTypes(object, step)->IsDone; }

  // Gives a tap one frame to take effect, then waits until nothing blocks the screen and no item
  // is travelling. The wait ends after 1000 frames of 0.02 s, or 20 s, so that a block which is
  // never released fails the test instead of hanging it. The last 0.3 s let short movements run
  // out.
  void Settle() {
    Run(0.02f);
    for (int i = 0; i < 1000 && (Hub().IsBlocked() || Items().IsCollecting()); ++i) Run(0.02f);
    Run(0.3f);
  }
  void Press(std::string_view name) {
    Tap(name);
    Settle();
  }
  void Give(Kind kind, int id = 0) {
    Items().AddInventoryObjectToSlot(kind, id);
    Settle();
  }
  // The item must have a slot already, so it has to be in hand or on its way to the bar.
  Vec2 SlotOf(Kind kind) { return Items().FindInventoryObject(kind)->inventorySlot->Self().WorldPosition(); }
  // A drag from the slot to the middle of the target. It does not wait afterwards, so a test can
  // look at the first moments of the step.
  void Use(Kind kind, std::string_view on) { Touch(SlotOf(kind), At(on).WorldBounds().Center()); }
  // The kinds in the bar, top first, each as often as it is in hand.
  std::vector<int> InHand() {
    std::vector<int> kinds;
    for (const InventorySlot* slot : Hub().inventoryManager->SlotsInBar()) {
      kinds.insert(kinds.end(), slot->CurrentCount(), slot->InventoryObject->UniqueID);
    }
    return kinds;
  }
};

TEST_F(InteractionTest, AnItemIsSavedWhenTappedAndTheBarComesBackInOrder) {
  Press("key");
  EXPECT_THAT(InHand(), ElementsAre(kDoorKey));
  Tap("note");
  // On its way to the bar, holding up no tap.
  EXPECT_TRUE(Items().IsCollecting());
  EXPECT_FALSE(Hub().IsBlocked());
  EXPECT_THAT(InHand(), ElementsAre(kDoorKey));

  Reopen();
  // The note was still travelling when the level was left, but the tap had already saved it. The
  // latest item stands at the top.
  EXPECT_THAT(InHand(), ElementsAre(kNote, kDoorKey));
  EXPECT_FALSE(At("note").IsActive());
  EXPECT_FALSE(Hub().IsBlocked());
}

// A piece that is given while its spot still shows, and then tapped there too, is in the bar once: the bar counts
// what the level has.
TEST_F(InteractionTest, AnItemGivenTwiceOrGivenAndTakenIsInTheBarOnce) {
  Give(kNote);
  Give(kNote);
  EXPECT_THAT(InHand(), ElementsAre(kNote));
  Press("note");
  // The note's spot still shows after the item was given, so tapping it collects the same piece a
  // second time, which must not add to the count.
  EXPECT_THAT(InHand(), ElementsAre(kNote));
  Reopen();
  EXPECT_THAT(InHand(), ElementsAre(kNote));
}

TEST_F(InteractionTest, AWrongItemIsBackInAQuarterOfASecond) {
  Give(kCoin);
  int refusals = 0;
  Steps().FindAnimationTypes(0, 0)->OnDroppedWrong.Add(&Hub(), [&] { ++refusals; });
  Use(kCoin, "locker");
  // The refused coin is still on its way back at 0.16 s and back in its slot by 0.26 s. The step
  // reports the wrong drop once and does not start.
  Run(0.16f);
  EXPECT_TRUE(Hub().inventoryManager->IsDragging);
  Run(0.1f);
  EXPECT_FALSE(Hub().inventoryManager->IsDragging);
  EXPECT_EQ(refusals, 1);
  EXPECT_FALSE(HasStarted(0, 0));
  EXPECT_THAT(InHand(), ElementsAre(kCoin));
}

// Two pieces taken at once are shown one after the other, and the bar's badge counts both from the first: it does not
// count up as each lands.
TEST_F(InteractionTest, TheBarsBadgeCountsABurstOfPickUpsAtOnce) {
  Settle();
  Items().MoveInventoryObjectToSlot(kCoin, 0);
  Items().MoveInventoryObjectToSlot(kCoin, 1);
  const InventorySlot& slot = *Items().FindInventoryObject(kCoin)->inventorySlot;
  const auto badge = [&] { return slot.InventoryCountPanel->IsActive() ? slot.InventoryCountText->Text() : ""; };
  // Stops as soon as the first coin has landed. The second is still to come, so the slot counts 1
  // while the badge must already say 2.
  for (int i = 0; i < 1000 && slot.CurrentCount() == 0; ++i) Run(0.02f);
  ASSERT_EQ(slot.CurrentCount(), 1);
  ASSERT_TRUE(Items().IsCollecting());
  EXPECT_EQ(badge(), "2");
  Settle();
  EXPECT_EQ(slot.CurrentCount(), 2);
  EXPECT_EQ(badge(), "2");
}

// A key with a use left comes back to the place in the bar that it left, under the note taken after it, and does not
// jump to the top.
TEST_F(InteractionTest, AnItemBackFromAUseKeepsItsPlaceInTheBar) {
  Press("key");
  Press("note");
  ASSERT_THAT(InHand(), ElementsAre(kNote, kDoorKey));
  Use(kDoorKey, "gate");
  ASSERT_TRUE(HasStarted(1, 0));
  // Waits for the step itself first: the key sets off for the bar when the step is over, and
  // Settle then covers its way back.
  for (int i = 0; i < 1000 && Steps().IsPlaying(); ++i) Run(0.02f);
  Settle();
  EXPECT_THAT(InHand(), ElementsAre(kNote, kDoorKey));
}

TEST_F(InteractionTest, AnItemOnItsWayToTheBarCanBeTakenUpFromItsSlot) {
  Settle();
  // Lifted out of the room, and just set off for the bar.
  Items().AddInventoryObjectToSlot(kDoorKey, 0);
  Run(0.6f);
  ASSERT_TRUE(Items().IsCollecting());
  Use(kDoorKey, "gate");
  EXPECT_TRUE(HasStarted(1, 0));
  // Back from a use with one left, and on its way again.
  for (int i = 0; i < 1000 && Steps().IsPlaying(); ++i) Run(0.02f);
  Run(0.1f);
  ASSERT_TRUE(Items().IsCollecting());
  Use(kDoorKey, "locker");
  EXPECT_TRUE(HasStarted(0, 0));
  Settle();
  // The gate and the locker were the key's two uses, so it is gone for good. The coin was given by
  // the locker's step.
  EXPECT_THAT(InHand(), ElementsAre(kCoin));
}

TEST_F(InteractionTest, AnItemsNameStaysAfterAWrongDropAndGoesWithAUseOrAnOpenedPanel) {
  OpenLevel(kStudy, "Coin,A coin\nKey,The door key\nNote,A note\n");
  Items().FindInventoryObject(kCoin)->LocalizationText = "Coin";
  Items().FindInventoryObject(kDoorKey)->LocalizationText = "Key";
  Items().FindInventoryObject(kNote)->LocalizationText = "Note";
  Give(kCoin);
  Give(kDoorKey);
  const Object& line = At("remark_line");
  Use(kCoin, "locker");
  Run(0.5f);
  EXPECT_TRUE(line.IsActive()) << "the player may look again at what was refused";
  Use(kDoorKey, "locker");
  EXPECT_FALSE(line.IsActive());

  Give(kNote);
  // A touch that starts and ends on the slot is a tap, not a drag, and opens the note's panel.
  Touch(SlotOf(kNote), SlotOf(kNote));
  EXPECT_FALSE(line.IsActive());
  EXPECT_TRUE(Hub().GetIsInInnerPanel());
}

TEST_F(InteractionTest, AnItemDroppedWhereNothingTakesItemsIsRefusedInWords) {
  OpenLevel(kStudy, "Coin,A coin\n");
  Items().FindInventoryObject(kCoin)->LocalizationText = "Coin";
  Give(kCoin);
  const Vec2 bare{900, 900};
  // Makes sure that no object there accepts drops, since a refusal by an object is a different
  // case from a drop on nothing.
  ASSERT_FALSE(Pointer::Get().HandlerAt(bare, PointerKind::kDrop));
  Touch(SlotOf(kCoin), bare);
  Run(0.1f);
  EXPECT_EQ(TextOf("remark_words"), "That doesn't fit here.");
  Settle();
  EXPECT_THAT(InHand(), ElementsAre(kCoin));
}

TEST_F(InteractionTest, AnItemReturnsUntilItsUsesAreSpent) {
  Give(kDoorKey);
  // The finger decides, not the item that floats above it: aimed with the item alone, it comes back.
  Touch(SlotOf(kDoorKey), At("gate").WorldPosition() - Vec2{0, InventorySlot::kCarryHeight});
  Settle();
  EXPECT_FALSE(HasStarted(1, 0));
  Touch(SlotOf(kDoorKey), At("gate").WorldPosition());
  EXPECT_TRUE(HasStarted(1, 0));
  Settle();
  EXPECT_THAT(InHand(), ElementsAre(kDoorKey));

  Reopen();
  // The use at the gate was saved, so this is the key's second and last.
  Use(kDoorKey, "locker");
  Settle();
  EXPECT_THAT(InHand(), ElementsAre(kCoin));
  Reopen();
  EXPECT_THAT(InHand(), ElementsAre(kCoin));
}

TEST_F(InteractionTest, QuittingInMidStepLosesNothing) {
  Give(kDoorKey);
  // Kept from the shut copy, to tell after the restart that the doors are open and not merely
  // alike.
  const Vec2 shut = At("big_locker.door").scale;
  Use(kDoorKey, "locker");
  // Quits in the very moment of the drop. The step counts as played: both lockers open, the coin
  // is given, and the key is back with one use left.
  Reopen();
  EXPECT_NE(At("locker.door").scale, shut);
  EXPECT_EQ(At("big_locker.door").scale, At("locker.door").scale);
  EXPECT_THAT(InHand(), ElementsAre(kCoin, kDoorKey));

  // The tap is armed again, and so is the automatic step after it.
  Tap("handle");
  EXPECT_TRUE(HasStarted(0, 1));
  Reopen();
  Settle();
  EXPECT_TRUE(At("lamp").IsActive());
  // The object is recorded as completed now that its three steps are done. The other object, the
  // gate, has not been played and is not in the list.
  EXPECT_THAT(Hub().Record().completedAnimationsID, ElementsAre(0));
}

TEST_F(InteractionTest, AStepPlaysOnlyWhenArmedAndOnlyOnce) {
  // The object follows its order, so the handle does nothing until the locker's step has been
  // played.
  Press("handle");
  EXPECT_FALSE(HasStarted(0, 1));
  Give(kDoorKey);
  Use(kDoorKey, "locker");
  Settle();
  EXPECT_EQ(At("big_locker.door").scale, At("locker.door").scale) << "the hidden copy has kept up";
  // The locker's drop has been used up, so the gate is the one target left that waits for an item.
  ASSERT_EQ(Steps().PendingDrops().size(), 1u);
  EXPECT_EQ(Steps().PendingDrops()[0].target, &At("gate"));

  // Keeps the automatic third step from following. CurrentIndex then shows how often the handle's
  // step was counted: armed again by hand, it must not play a second time.
  Steps().FindAnimationTypes(0, 1)->doNextOnComplete = DoNextOnComplete::kNothing;
  Press("handle");
  Steps().SetCanClick(0, 1, true);
  Press("handle");
  EXPECT_EQ(Steps().FindAnimations(0)->CurrentIndex, 2);
}

TEST_F(InteractionTest, ASelfContainedAnimationRepeatsAndSavesNothing) {
  // Each pair is the step to play and the height at which the blind must rest. Step 0 works again
  // after step 1, so playing it did not use it up. Step 2 does not exist, and asking for it leaves
  // the blind where it was.
  for (const auto& [step, y] : {std::pair{0, -50}, {1, 0}, {0, -50}, {2, -50}}) {
    At("blind").Get<OnPlayAnimation>()->PlayAnimation(step);
    Settle();
    EXPECT_NEAR(At("blind").position.y, y, 0.01);
  }
  EXPECT_THAT(Hub().Record().JSONCompletedAnimationTypesID, IsEmpty());
}

TEST_F(InteractionTest, RemovalsMayFollowEachOtherWhileSlotsSlide) {
  Give(kDoorKey);
  Give(kCoin, 0);
  Give(kCoin, 1);
  // The coin has the top place now. In the end the key, as the last item left, must have moved up
  // to exactly this point.
  const Vec2 top = SlotOf(kCoin);
  Give(kNote);
  Items().RemoveInventoryObject(kNote, true);
  Items().RemoveInventoryObject(kCoin, true);
  Items().RemoveInventoryObject(kCoin, true);
  // Two coins were given, so this third removal finds none and must change nothing, least of all
  // take the key.
  Items().RemoveInventoryObject(kCoin, true);
  Settle();
  EXPECT_THAT(InHand(), ElementsAre(kDoorKey));
  EXPECT_EQ(SlotOf(kDoorKey), top);
  Reopen();
  EXPECT_THAT(InHand(), ElementsAre(kDoorKey));
}

TEST_F(InteractionTest, AFullBarScrollsUnderADragAlongIt) {
  EXPECT_FALSE(At("item_bar_track").IsActive());
  std::string kinds;
  // These items count as collected from the start, so the level opens with seven kinds in the bar,
  // more than it can show at once.
  for (int i = 0; i < 7; ++i) kinds += "{sprite: kit/items/key, Collectables: [{IsCollected: true}]}, ";
  OpenLevel("children: {interaction: {InventoryObjectManager: {InventoryObject: [" + kinds + "]}}}");
  EXPECT_TRUE(At("item_bar_track").IsActive());
  EXPECT_FALSE(Pointer::Get().PointOn(At("slot_0")));

  const Vec2 start = At("slot_2").WorldPosition();
  // The drag goes 400 along the bar and 40 across it, which scrolls the bar instead of lifting the
  // item out.
  Touch(start, start + Vec2{40, 400});
  Settle();
  EXPECT_TRUE(Pointer::Get().PointOn(At("slot_0")));
  EXPECT_FALSE(Hub().inventoryManager->IsDragging);
}

TEST_F(InteractionTest, AnItemRemovedInFlightNeverSettles) {
  Items().AddInventoryObjectToSlot(kNote, 0);
  // Removed before any time has passed, while the item is still on its way. It must not land
  // afterwards, and the screen must not stay blocked for it.
  Items().RemoveInventoryObject(kNote);
  Settle();
  EXPECT_THAT(Hub().inventoryManager->SlotsInBar(), IsEmpty());
  EXPECT_FALSE(Hub().IsBlocked());
}

TEST_F(InteractionTest, AZoomShotTakesFourTenthsOfASecondAndReturnsToTheOneBelow) {
  Tap("desk");
  Run(0.32f);
  EXPECT_TRUE(Hub().IsBlocked());
  Run(0.08f);
  EXPECT_FALSE(Hub().IsBlocked());

  // The drawer lies inside the desk's close-up, so its own close-up hides the desk's, and closing
  // it brings the desk's back before the room.
  Press("drawer");
  EXPECT_FALSE(At("desk_shot").IsActive());
  Press("zoom_close");
  EXPECT_TRUE(At("desk_shot").IsActive());
  Press("zoom_close");
  EXPECT_FALSE(Hub().GetIsInZoomShot());
  EXPECT_TRUE(Hub().GetCanShowHint());

  Press("desk");
  Press("drawer");
  // From two levels deep, one call has to lead straight back to the room and not stop at the desk.
  Shots().CloseAllZoomShots();
  Settle();
  EXPECT_FALSE(Hub().GetIsInZoomShot());
}

TEST_F(InteractionTest, TheBackKeyClosesWhatIsOnTopALayerAPressAndOnlyTheRoomAsksToLeave) {
  const auto back = [this] {
    // Heard in the next frame.
    Keys::Get().Press("Escape");
    Run(0.05f);
    Settle();
  };
  // A tiny page takes the place of the pop-up that asks about leaving, so that its loading can be
  // seen without its real content.
  const TemporaryContent pages{{"pages/PopUpScene.yaml", "alpha: 1"}};
  const auto asksToLeave = [] { return World::Get().IsSceneLoaded(data::UtilityData::popSceneName); };
  Press("desk");
  Press("drawer");
  back();
  EXPECT_TRUE(At("desk_shot").IsActive());
  back();
  EXPECT_FALSE(Hub().GetIsInZoomShot());

  Give(kNote);
  Touch(SlotOf(kNote), SlotOf(kNote));
  Settle();
  ASSERT_TRUE(Hub().GetIsInInnerPanel());
  back();
  EXPECT_FALSE(Hub().GetIsInInnerPanel());
  EXPECT_FALSE(asksToLeave());

  // A close-up on its way in is not yet to be closed, and the level is not left from it either.
  Tap("desk");
  Keys::Get().Press("Escape");
  Run(0.05f);
  Settle();
  EXPECT_TRUE(Hub().GetIsInZoomShot());
  EXPECT_FALSE(asksToLeave());
  back();
  EXPECT_FALSE(Hub().GetIsInZoomShot());
  back();
  EXPECT_TRUE(asksToLeave());
}

TEST_F(InteractionTest, TheTaskPhoneMakesWayForACloseUpButACompletedTaskIsShownToTheEnd) {
  Hub().taskManager->JustShowTask();
  Run(0.5f);
  ASSERT_TRUE(At("phone_canvas").IsVisible());
  Press("desk");
  EXPECT_FALSE(At("phone_canvas").IsVisible());
  Press("zoom_close");

  // The study has no tasks of its own, so they are set by hand. The two lists go by the same index
  // and need the same length.
  Hub().taskManager->TaskTexts = {"Task_Completed"};
  Hub().taskManager->IsTaskShown = {false};
  Hub().taskManager->JustShowTask();
  Hub().taskManager->ShowTaskCompleted(0, -1);
  // Unlike the card that merely shows the task, a completion is shown once, so opening a close-up
  // must not cut it short.
  Press("desk");
  EXPECT_TRUE(At("phone_canvas").IsVisible());
}

TEST_F(InteractionTest, TheTaskPhoneWaitsForAnOpenCloseUpOrPanelToClose) {
  for (const std::string_view opener : {"desk", "note"}) {
    if (opener == "note") {
      Give(kNote);
      Touch(SlotOf(kNote), SlotOf(kNote));
    } else {
      Press(opener);
    }
    Settle();
    ASSERT_TRUE(Hub().GetIsInZoomShot() || Hub().GetIsInInnerPanel()) << opener;
    Hub().taskManager->JustShowTask();
    Run(1);
    // A task asked for while something is open is neither shown over it nor dropped: it comes once
    // the room is back.
    EXPECT_FALSE(At("phone_canvas").IsVisible()) << opener;
    Press(Hub().GetIsInZoomShot() ? "zoom_close" : "inner_close");
    Run(0.5f);
    EXPECT_TRUE(At("phone_canvas").IsVisible()) << opener;
    // Lets the phone leave by itself before the second round, which would otherwise start with it
    // still up.
    Run(6);
  }
}

TEST_F(InteractionTest, OnceEveryTaskIsDoneThePhonePointsOnwardAndNotAtTheLastTask) {
  TaskManager& tasks = *Hub().taskManager;
  tasks.TaskTexts = {"Level_WrongItem", "Level_NotYet"};
  tasks.IsTaskShown = {false, false};
  tasks.ShowTaskCompleted(0, 1);
  Run(6);
  tasks.ShowTaskCompleted(1, -1);
  Run(6);
  const LevelPhone& phone = *tasks.levelPhone;
  tasks.JustShowTask();
  Run(1);
  // With both tasks done there is no task left to show, so the phone must not repeat the text of
  // the last one, and it shows the tick.
  EXPECT_NE(phone.taskText->Text(), "Not yet. Something else has to come first.");
  EXPECT_TRUE(phone.tickGameObject->IsActive());
  Run(6);

  // A text set here takes the place of the finished tasks and points to something still to do, so
  // the tick is gone.
  tasks.NextText = "Level_WrongItem";
  tasks.JustShowTask();
  Run(1);
  EXPECT_EQ(phone.taskText->Text(), "That doesn't fit here.");
  EXPECT_FALSE(phone.tickGameObject->IsActive());
}

TEST_F(InteractionTest, ATaskDoneInsideACloseUpKeepsItsPaceAndIsPresentedBackInTheRoom) {
  Hub().taskManager->TaskTexts = {"Task_Completed", "Task_Completed"};
  Hub().taskManager->IsTaskShown = {false, false};
  Press("desk");
  Hub().taskManager->ShowTaskCompleted(0, 1);
  // Longer than a completion normally stands. The task is recorded as shown and the next becomes
  // current in that time, though the phone stays out of sight until the close-up is closed.
  Run(4.5f);
  EXPECT_FALSE(At("phone_canvas").IsVisible());
  EXPECT_TRUE(Hub().taskManager->IsTaskShown[0]);
  EXPECT_EQ(Hub().Record().currentTaskIndex, 1);
  Press("zoom_close");
  Run(0.5f);
  EXPECT_TRUE(At("phone_canvas").IsVisible());
  Run(4.5f);
  EXPECT_FALSE(At("phone_canvas").IsVisible());

  Press("desk");
  Hub().taskManager->ShowTaskCompleted(1, -1);
  // This time the player leaves the close-up while the completion's time still runs. It must be
  // presented in the room all the same, and for its full length.
  Run(1);
  Press("zoom_close");
  Run(0.5f);
  EXPECT_TRUE(At("phone_canvas").IsVisible());
  Run(4.5f);
  EXPECT_FALSE(At("phone_canvas").IsVisible());
  EXPECT_TRUE(Hub().taskManager->IsTaskShown[1]);
}

TEST_F(InteractionTest, AnEmptiedZoomShotClosesAndStaysShut) {
  Press("desk");
  Press("drawer");
  Press("coin");
  // The coin was the one item the drawer's close-up holds, so taking it closes that close-up and
  // leads back to the desk's.
  EXPECT_EQ(Shots().OpenedZoomShot->UniqueID, kDesk);
  Reopen();
  Press("desk");
  Press("drawer");
  // Pressing the emptied drawer after the restart opens nothing: the desk's close-up stays the
  // open one.
  EXPECT_EQ(Shots().OpenedZoomShot->UniqueID, kDesk);
}

TEST_F(InteractionTest, ARefusedDelayedOpeningReleasesTheScreen) {
  // The safe cannot be clicked yet, so the opening is refused, but after the delay. The screen is
  // blocked from the start, and the refusal has to release it or the level would stay locked.
  Shots().OpenNewZoomShot(kSafe, 0.2f);
  EXPECT_TRUE(Hub().IsBlocked());
  Run(0.3f);
  EXPECT_FALSE(Hub().IsBlocked());

  Hub().innerPanelManager->FindInnerPanel(0)->CanClick = false;
  Hub().innerPanelManager->OpenNewInnerPanel(0, 0.2f);
  Run(0.3f);
  EXPECT_FALSE(Hub().IsBlocked());
  // The refused panel must give back the hints as well as the screen.
  EXPECT_TRUE(Hub().GetCanShowHint());
}

TEST_F(InteractionTest, APanelsClueTurnsAZoomShotOnUnlessItIsOffForGood) {
  Give(kNote);
  // The gate does not want the note. The drag starts on its slot like a tap does, and still must
  // not open the panel.
  Use(kNote, "gate");
  EXPECT_FALSE(Hub().GetIsInInnerPanel()) << "a drag is no tap";
  Press("desk");
  Touch(SlotOf(kNote), SlotOf(kNote));
  Settle();
  EXPECT_TRUE(At("note_panel").IsActive());
  // The panel took over from the desk's close-up, so closing the panel leads to the room.
  EXPECT_FALSE(Hub().GetIsInZoomShot());
  Press("inner_close");
  EXPECT_FALSE(Hub().GetIsInInnerPanel());

  Reopen();
  // Index 2 in TurnOnNewZooms is the safe. The clue's effect lasts over the restart, although the
  // YAML sets CanClick to false.
  EXPECT_TRUE(Shots().FindZoomShot(kSafe)->CanClick);
  Shots().RemoveClickToZoomShot(kSafe);
  // The clue has been seen and would turn the safe on again at each start. The removal is recorded
  // too and has to win over it.
  Reopen();
  EXPECT_FALSE(Shots().FindZoomShot(kSafe)->CanClick);
}

TEST_F(InteractionTest, StepsThatCouldNeverPlayAreRefused) {
  const std::pair<std::string_view, std::string_view> kCases[] = {
      {"{animationTriggerType: Clicking}", "no TriggerButton"},
      {"{animationTriggerType: DragDrop}", "wants no item"},
      {"{TriggerName: fly}", "unknown clip 'fly'"},
      {"{UniqueID: 1}, {}", "both have the id 1"}};
  for (const auto& [steps, message] : kCases) {
    // Doubled braces give single ones in the formatted text; the remaining pair is where the steps
    // go.
    const std::string yaml = fmt::format("AnimationManager: {{animations: [{{AnimationTypes: [{}]}}]}}", steps);
    Problems problems;
    const Value scene = Value::ParseYaml(yaml, "steps.yaml", problems);
    // The call is wrapped in a lambda so that the matcher makes it and can catch the exception.
    EXPECT_THAT([&] { InstantiateFrom(scene, World::Get().Root(), "steps"); },
                testing::ThrowsMessage<std::exception>(HasSubstr(std::string(message))));
  }
}

}  // namespace
}  // namespace tolv::level
