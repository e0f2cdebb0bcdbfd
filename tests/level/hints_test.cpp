/*
 * Checks where the hint engine leads a player: which object each press marks, when it first turns
 * the room or leaves a close-up, what is kept over a restart and what a press costs. Most tests
 * alternate between asking for a hint and carrying it out. Some change hint records once the level
 * is open, to get chains that its YAML does not have.
 */
#include "level/hint_fixture.h"
#include "level/interaction/frames/mini_game_manager.h"

namespace tolv::level {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

using HintEngine = HintFixture;

TEST_F(HintEngine, LeadsThroughARoomAndItsCloseUpAndResumes) {
  Open();
  EXPECT_EQ(Press(), "key");
  Use("key");
  EXPECT_EQ(Marked(), "nothing");
  EXPECT_EQ(Press(), "desk");
  Use("desk");
  EXPECT_EQ(Press(), "coin");
  Use("coin");
  EXPECT_EQ(Press(), "zoom_close");
  Use("zoom_close");
  EXPECT_EQ(Hints().SelectedHint, nullptr);

  Hub().Record().completedHints.push_back(99);  // From another version of the level.
  Hub().SaveLevelData();
  Reopen();
  // Hints 0 and 2 carry IsLast and are recorded. Hint 1, which leads to 2 through NextHintID, is
  // not in the list, yet counts as shown after the restart. The unknown id 99 is kept.
  EXPECT_THAT(Hub().Record().completedHints, ElementsAre(0, 2, 99));
  EXPECT_TRUE(Hint(1).IsShown && Hint(1).IsOpenedZS);
  EXPECT_FALSE(Hint(3).IsShown);
  EXPECT_EQ(Press(), "stairs");

  Hub().SetCanShowHint(false);
  Hints().CompleteGivenHints(3);
  EXPECT_EQ(Press(), "stairs") << "a forbidden press leaves the marker alone";
}

TEST_F(HintEngine, RedirectsToAnEarlierRoomAndThenShowsTheDrag) {
  Open();
  Use("stairs");
  // Hint 4 needs the key, so its redirect leads to hint 0, and the press itself turns the room
  // back to index 0.
  EXPECT_EQ(Press(), "key");
  EXPECT_EQ(Hub().CurrentBGIndex, 0);
  Use("key");
  Use("stairs");

  Press();
  const Vec2 slot = At("hint_marker").WorldPosition();
  EXPECT_LT(slot.x, -790);
  Run(1.4f);
  EXPECT_TRUE(At("hint_hand").IsVisible() && Hub().IsBlocked());
  Run(0.8f);
  EXPECT_FALSE(At("hint_hand").IsVisible() || At("hint_marker").IsVisible() || Hub().IsBlocked());

  // The hand is hidden but still stands where its demonstration ended, so this drag repeats what
  // was shown and must complete hint 4.
  Touch(slot, At("hint_hand").WorldPosition());
  Run(1);
  EXPECT_TRUE(Hint(4).IsCompleted);
  EXPECT_EQ(Press(), "nothing") << "the search does not go back to the hall";
  EXPECT_EQ(Hints().HintIndex, 4);
}

TEST_F(HintEngine, AMissingItemLeadsOutOfTheCloseUp) {
  Open();
  Hint(1).NextHintID = 4;
  // Without the redirect, the missing item alone has to lead from hint 4 to the key.
  Hint(4).RedirectHints.clear();
  Use("desk");
  EXPECT_EQ(Press(), "key");
  EXPECT_FALSE(Hub().GetIsInZoomShot());
}

TEST_F(HintEngine, ACircleOfCompletedHintsShowsNothing) {
  Open();
  // Hints 0 and 2 now name each other. Once both are completed, following NextHintID goes 2, 0, 2
  // and so on, and the search has to end by itself.
  Hint(2).NextHintID = 0;
  Hint(0).NextHintID = 2;
  Use("key");
  Use("desk");
  Use("coin");
  EXPECT_EQ(Press(), "nothing");
}

TEST_F(HintEngine, ExplainsOnceAndChargesUntilItHasPointed) {
  Open(R"(      dynamicOrderList: [{CheckHintID: 2, RedirectID: 1, ShowHintMessage: why}])");
  // Returns the gold that one press costs. The question about paying is answered if it comes up; a
  // free press brings none.
  const auto press = [this] {
    Hint(0).HintOrderConfigShowingID = {5, 0};
    const int before = Game().GoldCoinCount;
    Press();
    Run(1);
    if (Pointer::Get().PointOn(World::Get().Root().At("answers.accept"))) {
      const Vec2 yes = World::Get().Root().At("answers.accept").WorldBounds().Center();
      Touch(yes, yes);
      Run(1);
    }
    return before - Game().GoldCoinCount;
  };
  Game().GoldCoinCount = 500;
  Store().SaveGameData();
  EXPECT_GT(press(), 0);
  ASSERT_TRUE(At("hint_words").IsVisible());
  EXPECT_EQ(TextOf("hint_words"), "Look in the desk");
  Use("hint_note.close");
  EXPECT_EQ(Marked(), "desk");

  Reopen();
  // The restart makes the press cost gold again, but the desk is marked at once, without the
  // words. The press after it is free, as the desk has been pointed at.
  EXPECT_GT(press(), 0);
  EXPECT_EQ(Marked(), "desk");
  EXPECT_EQ(press(), 0);
  EXPECT_EQ(Marked(), "desk");
  Use("desk");
  Use("zoom_close");
  EXPECT_EQ(press(), 0);
  EXPECT_EQ(Marked(), "key") << "the explanation has done its job";
}

// A hint that costs nothing says so above the bulb for a moment; one that is paid for does not.
TEST_F(HintEngine, AHintThatCostsNothingSaysSo) {
  Open(R"(      dynamicOrderList: [{CheckHintID: 2, RedirectID: 1, ShowHintMessage: why}])");
  Game().GoldCoinCount = 500;
  Store().SaveGameData();
  Hint(0).HintOrderConfigShowingID = {5, 0};
  Press();
  Run(1);
  const Vec2 yes = World::Get().Root().At("answers.accept").WorldBounds().Center();
  Touch(yes, yes);
  Run(0.5f);
  EXPECT_LT(Game().GoldCoinCount, 500);
  EXPECT_FALSE(At("free_tag").IsVisible()) << "a paid hint says its price on the pop-up that asks for it";
  Use("hint_note.close");
  Use("desk");
  Use("zoom_close");
  Run(2.5f);

  const int gold = Game().GoldCoinCount;
  EXPECT_EQ(Press(), "key");
  EXPECT_EQ(Game().GoldCoinCount, gold);
  EXPECT_TRUE(At("free_tag").IsVisible());
  EXPECT_EQ(TextOf("free_tag.words"), "Free hint");
  Run(2.5f);
  EXPECT_FALSE(At("free_tag").IsVisible());
}

TEST_F(HintEngine, TheCrescentSendsItsSparkFirst) {
  Open();
  // For this category the marker waits for a spark: it is still on its way after 1.9 s, with the
  // screen blocked, and the desk is marked by 2.3 s.
  Hub().FolderName = data::EnumLevelCategory::Tolv51;
  Hints().CompleteGivenHints(0);
  EXPECT_EQ(Press(), "nothing");
  Run(1.9f);
  EXPECT_TRUE(At("hint_spark").IsVisible() && Hub().IsBlocked());
  Run(0.4f);
  EXPECT_EQ(Marked(), "desk");
}

TEST_F(HintEngine, AGameThatOpensCallsBackASparkOnItsWay) {
  Open("  game: {use: kit/templates/level/mini_game, with: {solution: why, instruction: Frame_Rules}}\n");
  Hub().FolderName = data::EnumLevelCategory::Tolv51;
  Hints().CompleteGivenHints(0);
  Press();
  Run(0.5f);
  The<MiniGameManager>("game").Open();
  // Three seconds are more than the spark needs to arrive, so one that was merely delayed would
  // have marked the desk by now.
  Run(3);
  EXPECT_EQ(Marked(), "nothing");
  EXPECT_EQ(At("hint_crescent").alpha, 0);
  EXPECT_FALSE(Hub().IsBlocked());
}

TEST_F(HintEngine, RefusesFaultyRecords) {
  Open();
  EXPECT_EQ(ProblemsWith(""), "");
  // The first record repeats id 4, has no button and names a hint that does not exist; the second
  // names item 6 where there are items 0 and 1. One build must report all four problems.
  EXPECT_THAT(ProblemsWith(R"(
        - {UniqueID: 4, hintType: BG, NextHintID: 8}
        - {UniqueID: 5, hintType: Inventory, InventoryObjectUniqueID: 6}
)"),
              AllOf(HasSubstr("id of an earlier hint"), HasSubstr("nothing to point at"), HasSubstr("names hint 8"),
                    HasSubstr("names item 6")));
}

TEST(HintViewport, LeavesOutTheCornersOfTheHud) {
  const std::pair<Vec2, bool> cases[] = {{{0.5f, 0.5f}, true}, {{0.1f, 0.5f}, false}, {{0.2f, 0.1f}, false},
                                         {{0.3f, 0.9f}, true}, {{0.9f, 0.2f}, false}, {{0.5f, 0.97f}, false}};
  for (const auto& [place, inside] : cases) EXPECT_EQ(BaseHintManager::CheckIfInsideViewport(place), inside);
}

}  // namespace
}  // namespace tolv::level
