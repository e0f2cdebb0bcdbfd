/*
 * Plays a hidden object game through simulated taps, drags and elapsed time, then checks counts,
 * hints, clock, panels and saved flags. Each test starts in a freshly opened picture with a bag
 * and a drop target beside it. Reopen loads the level again from its save, so a test that goes on
 * playing has to call Enter afterwards. The waits are tuned to the animations and to the 60 second
 * limit, so changing one can move a check to the wrong side of an event.
 */
#include "engine/render/particles.h"
#include "level/interaction/hiddenobject/base_hidden_game_hint_manager.h"
#include "level/interaction/hiddenobject/hidden_game_manager.h"
#include "level/level_fixture.h"

namespace tolv::level {
namespace {

// With groupSize 2 the three finds form two groups: saw and axe first, then net alone, which is
// index 2 for IsSought.
class HiddenObjectTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    OpenLevel(R"(
children:
  tied: {active: false}
  post: {use: kit/templates/level/bag_target, with: {item: 1, flag: Tied, settled: [tied.Show]}}
  bag:
    use: kit/templates/level/bag
    with: {items: [{Name: bell, Sprite: kit/items/bell}, {Name: line, Sprite: kit/items/rope}]}
  attic:
    use: kit/templates/level/hidden_game
    with:
      flag: Searched
      groupSize: 2
      seconds: 60
      settled: [bag.AddAllHiddenObjectToUI, bag.OnHiddenPageProcessStarted]
      finds:
        saw: {Image: kit/items/saw, at: [-400, 0]}
        axe: {Image: kit/items/axe, at: [0, 0]}
        net: {Image: kit/items/net, at: [400, 0]}
)");
    Enter();
  }
  void Enter() {
    Game().Open();
    Run(0.4f);
  }
  // The wait covers the whole flight to the list, so the next group is already sought when this
  // returns after a group's last find.
  void Pick(std::string_view thing) {
    Tap(thing);
    Run(1.3f);
  }
  // Looked up anew at each call, so no reference is held across a Reopen.
  static HiddenGameManager& Game() { return The<HiddenGameManager>("attic"); }
  static std::string Hinted() { return Game().baseHiddenGameHintManager->GetCurrentHintInOrder()->button->name; }
};

TEST_F(HiddenObjectTest, GroupsComeInTurnAndLeavingPutsFindsAndHintsBack) {
  // The net belongs to the second group, so tapping it this early counts nothing.
  Pick("net");
  EXPECT_EQ(Game().CurrentCount(), 0);
  Pick("saw");
  Reopen();
  Enter();
  EXPECT_EQ(Hinted(), "axe");
  Pick("axe");
  EXPECT_TRUE(Game().IsSought(2));
  // Leaving drops the progress, whereas the Reopen above kept the saw as found.
  Tap("attic.leave");
  Enter();
  EXPECT_EQ(Hinted(), "saw");
  EXPECT_EQ(At("axe").position, Vec2{});
  EXPECT_FALSE(Game().IsSought(2));
}

TEST_F(HiddenObjectTest, AFindTappedWhileAnotherIsInTheAirCountsToo) {
  Tap("saw");
  Run(0.6f);
  Tap("axe");
  Run(0.6f);
  // The next group waits for the second find to reach the list.
  EXPECT_EQ(Game().CurrentCount(), 2);
  // The axe has flown for only 0.6 s here; the 0.7 s below make up the 1.3 s that Pick allows.
  EXPECT_FALSE(Game().IsSought(2));
  Run(0.7f);
  EXPECT_FALSE(At("saw").IsActive());
  EXPECT_FALSE(At("axe").IsActive());
  EXPECT_TRUE(Game().IsSought(2));
}

// Tapped again where it lay while it flies to the list, before its tick shows, a find costs no try; a tap there once
// it has landed and a moment has passed is a miss like any other.
TEST_F(HiddenObjectTest, ASecondTapWhereAFindWasJustTakenIsNoMiss) {
  const std::string tries = TextOf("attic.status.tries.amount");
  // Read before the tap, because the saw moves away from this spot once taken.
  const Vec2 where = At("saw").WorldPosition();
  Tap("saw");
  Run(0.3f);
  Touch(where, where);
  Run(0.6f);
  Touch(where, where);
  EXPECT_EQ(TextOf("attic.status.tries.amount"), tries);
  EXPECT_EQ(Game().CurrentCount(), 1);
  Run(2.5f);
  Touch(where, where);
  EXPECT_NE(TextOf("attic.status.tries.amount"), tries);
}

TEST_F(HiddenObjectTest, QuittingRightAfterTheLastFindStillCompletes) {
  Pick("saw");
  Pick("axe");
  Tap("net");
  // Reopens with the net still in flight, so the find must be saved at the tap and not on landing.
  Reopen();
  Enter();
  Tap("all_found.collect");
  EXPECT_TRUE(Game().isCompleted);
  EXPECT_FALSE(Game().IsOpen());
}

TEST_F(HiddenObjectTest, FiveMissesLockThePictureForFiveSeconds) {
  for (int miss = 0; miss < 5; ++miss) Touch({0, 250}, {0, 250});
  Pick("saw");
  EXPECT_EQ(Game().CurrentCount(), 0);
  // The blocked Pick already used 1.3 s, so 5.3 s have passed and the lock is over.
  Run(4);
  Pick("saw");
  EXPECT_EQ(Game().CurrentCount(), 1);
}

TEST_F(HiddenObjectTest, EachWayOutOfTimeWorks) {
  // The cases share one save, so give_up, which ends the game, comes last.
  const struct {
    const char* option;
    int found;
    const char* clock;
    bool allFound;
  } kCases[] = {
      {"start_again", 0, "00:00:58", false}, {"more_time", 1, "00:00:58", false}, {"give_up", 1, "00:00:00", true}};
  for (const auto& [option, found, clock, allFound] : kCases) {
    SCOPED_TRACE(option);
    Pick("saw");
    Run(60);
    ASSERT_TRUE(At("attic.out_of_moves").IsVisible());
    Run(0.4f);
    Tap(fmt::format("attic.{}", option));
    // A clock refilled to 60 s has run 1.6 s by the check and reads 58.
    Run(1.6f);
    EXPECT_FALSE(At("attic.out_of_moves").IsVisible());
    EXPECT_EQ(Game().CurrentCount(), found);
    EXPECT_EQ(TextOf("attic.time.amount"), clock);
    EXPECT_EQ(At("all_found").IsVisible(), allFound);
    Reopen();
    Enter();
  }
  EXPECT_TRUE(Hub().HasFlag("Searched"));
}

TEST_F(HiddenObjectTest, AMissCanBurstIntoParticles) {
  OpenLevel(R"(
children:
  attic:
    use: kit/templates/level/hidden_game
    with: {finds: {saw: {Image: kit/items/saw, at: [-400, 0]}}}
    children:
      .view.board.scenery: {HiddenGameClickBlocker: {ShowParticleEffect: true, ClickEffect: burst}}
      .view.board: {children: {burst: {Particles: {burst: 12, playOnShow: false}}}}
)");
  Enter();
  // As playOnShow is false, only this miss can have started the particles.
  Touch({0, 250}, {0, 250});
  EXPECT_TRUE(The<Particles>("burst").IsPlaying());
  EXPECT_EQ(At("burst").WorldPosition(), (Vec2{0, 250}));
  EXPECT_FALSE(At("attic.miss").IsVisible());
}

TEST_F(HiddenObjectTest, NoLimitIsKept) {
  Run(60.5f);
  Tap("attic.unlimited");
  Reopen();
  Enter();
  // Longer than the full 60 s, so a limit restored by the reopening would show.
  Run(61);
  EXPECT_FALSE(At("attic.out_of_moves").IsVisible());
}

TEST_F(HiddenObjectTest, ATargetTakesOnlyItsItemFromTheBagAndRemembersIt) {
  Tap("attic.skip");
  Run(0.4f);
  Tap("all_found.collect");
  Run(0.6f);
  // The target wants item 1, counted from zero, which is the line; the bell slides back to its
  // place.
  Drag("bag.bell", "post");
  Run(0.3f);
  EXPECT_EQ(At("bag.bell").position, Vec2{});
  EXPECT_FALSE(At("tied").IsActive());
  Drag("bag.line", "post");
  Run(0.1f);
  // The first pass checks the state right after the drop, the second the same state loaded from
  // the save.
  for (int visit = 0; visit < 2; ++visit, Reopen()) {
    EXPECT_TRUE(At("tied").IsActive());
    EXPECT_TRUE(At("bag.bell").IsVisible());
    EXPECT_FALSE(At("bag.line").IsVisible());
  }
}

}  // namespace
}  // namespace tolv::level
