#include <gmock/gmock.h>

#include "data/data_manager.h"
#include "minigames/bubble_shooters/bubble_shooter.h"
#include "minigames/core/rewards.h"
#include "playtest/menu_steps.h"
#include "playtest/minigames.h"

namespace tolv::minigames {
namespace {

using Cell = BubbleField::Cell;

// A field of seven columns drawn as rows from the top: a digit a colour, '.' none; row 0 hangs from the top.
BubbleField Drawn(const std::vector<std::string>& rows) {
  ShooterLevel level;
  level.layout = rows;
  return LayOut(level, 7);
}

TEST(BubbleShooters, ThreeTouchingOfAColourPopAndTwoStay) {
  BubbleField field = Drawn({"0011...", "......", "......."});
  const BubbleField::Landing pair = field.Land({0, 4}, 1, true);
  EXPECT_TRUE(pair.Popped());  // The landed ball and the two 1s beside it.
  EXPECT_EQ(field.BallCount(), 2);
  const BubbleField::Landing two = field.Land({1, 1}, 2, false);
  EXPECT_FALSE(two.Popped());
  EXPECT_EQ(two.group.size(), 1u);
  EXPECT_EQ(field.BallCount(), 3);
  // Balls two rows apart, a ball's width or more, are not joined.
  field = Drawn({"0......", "......", "0......"});
  EXPECT_FALSE(field.Land({1, 0}, 1, false).Popped());
  EXPECT_TRUE(Drawn({"0......", "......", "0......"}).Land({1, 0}, 0, false).Popped());
}

// A ball whose only hold on the top ran through popped balls drops; what hangs from the top never does.
TEST(BubbleShooters, LooseBallsDropAndTheTopHolds) {
  BubbleField field = Drawn({"11.2...", "3.....", "4......"});
  const BubbleField::Landing landing = field.Land({1, 1}, 1, false);
  ASSERT_TRUE(landing.Popped());
  EXPECT_THAT(landing.dropped, testing::UnorderedElementsAre(Cell{1, 0}, Cell{2, 0}));
  EXPECT_FALSE(field.IsEmpty({0, 3}));
  EXPECT_EQ(field.BallCount(), 1);
  // Without anything that hangs from the top, everything is loose.
  field = Drawn({".......", "22....", "5......"});
  EXPECT_EQ(field.Land({2, 1}, 2, false).dropped.size(), 1u);
  EXPECT_EQ(field.BallCount(), 0);
}

TEST(BubbleShooters, AShotTurnsAtASideToThirtyDegreesAndStopsAtTheFirstBall) {
  const BubbleField empty(7);
  // Aimed low to the right, it meets the right wall and goes on up and to the left at 30 degrees from upright.
  const BubbleField::Flight flight = empty.Trace({2, -6}, 40);
  ASSERT_GE(flight.path.size(), 3u);
  const Vec2 after = flight.path[2] - flight.path[1];
  EXPECT_NEAR(std::atan2(after.y, after.x) * 180 / 3.14159265f, 120, 0.5);
  EXPECT_TRUE(flight.touchedTop);
  EXPECT_EQ(empty.Trace({2, -6}, 60).path.size(), empty.Trace({2, -6}, 80).path.size() + 1);
  // Straight up into a ball: it stops below it and takes the nearest free cell.
  const BubbleField field = Drawn({"...1..."});
  const BubbleField::Flight up = field.Trace(field.Place({0, 3}) + Vec2{0, -5}, 90);
  EXPECT_FALSE(up.touchedTop);
  const Cell cell = field.Snap(up.path.back());
  EXPECT_EQ(cell.row, 1);
}

// Each landing has lists of its own: one that comes while another is still to pop keeps to its own group.
TEST(BubbleShooters, TwoLandingsKeepTheirOwnGroups) {
  BubbleField field = Drawn({"00.11..", "......"});
  const BubbleField::Landing first = field.Land({1, 0}, 0, false);
  const BubbleField::Landing second = field.Land({1, 3}, 1, false);
  EXPECT_THAT(first.group, testing::UnorderedElementsAre(Cell{1, 0}, Cell{0, 0}, Cell{0, 1}));
  EXPECT_THAT(second.group, testing::UnorderedElementsAre(Cell{1, 3}, Cell{0, 3}, Cell{0, 4}));
}

TEST(BubbleShooters, ThePoolNeverGivesItsLastBallAndGrowsRatherThanRunDry) {
  BallPool pool(2, 2);
  engine::Random random(5);
  std::vector<int> drawn;
  for (int i = 0; i < 3; ++i) drawn.push_back(pool.Draw(random));
  EXPECT_THAT(drawn, testing::UnorderedElementsAre(0, 1, 2));  // Ball 3 is the last: never drawn.
  const int more = pool.Draw(random);
  EXPECT_GE(more, 3);  // All in play but the last: one more of each colour.
  EXPECT_EQ(pool.Size(), 6);
  pool.Release(drawn[0]);
  BallPool fresh(1, 3);
  EXPECT_NE(fresh.Draw(random), 2);
}

// Sinking keeps every row's shift; then row 0 hangs from the top, and the row that was on top before no longer does.
TEST(BubbleShooters, TheFieldSinksTwoRowsAndTheTopRowIsMarkedAfresh) {
  BubbleField field = Drawn({"0123456", "012345"});
  field.SinkTwoRows();
  EXPECT_EQ(field.At({2, 6}).colour, 6);
  EXPECT_EQ(field.At({3, 5}).colour, 5);
  EXPECT_TRUE(field.At({2, 0}).topConnected);
  for (int column = 0; column < 7; ++column) field.Put({0, column}, 0);
  field.MarkTop(2);
  EXPECT_TRUE(field.At({0, 3}).topConnected);
  EXPECT_FALSE(field.At({2, 3}).topConnected);
}

}  // namespace
}  // namespace tolv::minigames

namespace tolv::playtest {
namespace {

using minigames::BubbleShooter;

BubbleShooter& EnterShooter(Driver& driver, std::string_view name) {
  StartAtQuietMenu(driver);
  EnterMiniGame(driver, name);
  return *FindByType<BubbleShooter>();
}

// The ten levels as the scene has them, each played to an empty field within its shots.
TEST(BubbleShooters, EveryOneOfTheTenLevelsCanBeCleared) {
  Driver driver;
  const BubbleShooter& game = EnterShooter(driver, "bubbles");
  ASSERT_EQ(game.levels.size(), 10u);
  for (size_t i = 0; i < game.levels.size(); ++i) {
    EXPECT_TRUE(minigames::SolveShooterLevel(game.levels[i], game.columns, game.Cannon(), game.LimitRow()))
        << "level " << i + 1;
  }
}

TEST(BubbleShooters, BothAreWonAndLostByTapsAndPay) {
  for (const char* name : {"bubbles", "bubbles-endless"}) {
    for (const bool lose : {false, true}) {
      Driver driver;
      EXPECT_GT(PlayMiniGame(driver, name, lose, {}), 0) << name << (lose ? " lost" : " won");
    }
  }
}

// With not one shot to spare, the last shot empties the field: a win, the award of the first level, and the layout
// back in place behind the panel, though the next ball was still on its way into the cannon.
TEST(BubbleShooters, ALastShotThatClearsTheFieldWinsAndRestoresTheLevel) {
  Driver driver;
  BubbleShooter& game = EnterShooter(driver, "bubbles");
  const auto shots = minigames::SolveShooterLevel(game.levels[0], game.columns, game.Cannon(), game.LimitRow());
  ASSERT_TRUE(shots);
  game.levels[0].maxBall = static_cast<int>(shots->size());
  driver.Tap("restart");
  int left = game.BallCount();
  ASSERT_EQ(left, game.levels[0].maxBall);
  for (; left > 0; --left) {
    driver.WaitFor([&] { return game.IsPlayable() && game.InFlight() == 0; });
    const auto shot = minigames::BestShot(game.Field(), game.Cannon(), game.Loaded(), game.Spare(), game.LimitRow());
    ASSERT_TRUE(shot);
    if (shot->swap) driver.Tap("swap");
    const float radians = shot->degrees * 3.14159265f / 180;
    const Vec2 heading{std::cos(radians), std::sin(radians)};
    driver.Tap(game.ToWorld(game.Cannon() + heading * std::min(5.0f, 3.0f / std::max(0.01f, std::abs(heading.x)))));
  }
  driver.Reach("win.collect");
  EXPECT_FALSE(driver.Find("reset_panel.again"));
  EXPECT_EQ(game.Field().BallCount(), minigames::LayOut(game.levels[0], game.columns).BallCount());
  driver.Tap("win.collect");
  driver.Expect("the next level", [&] { return game.LevelIndex() == 1; });
  EXPECT_EQ(data::DataManager::Get().gameData.TotalStarCount, minigames::CreditedStars(5));
  EXPECT_TRUE(game.IsPlayable());
}

}  // namespace
}  // namespace tolv::playtest
