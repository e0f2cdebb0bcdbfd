#include <gmock/gmock.h>

#include <filesystem>
#include <sstream>

#include "playtest/drive.h"
#include "playtest/minigames.h"
#include "playtest/monkey.h"

namespace tolv::playtest {
namespace {

// Every frame of a monkey's play, as a hash of where everything stands.
std::vector<size_t> Frames(std::uint64_t seed, bool draw) {
  Driver driver({.width = 320, .height = 180, .seed = seed, .draw = draw});
  std::vector<size_t> frames;
  const Lifetime recording;
  driver.stepped.Add(&recording, [&] {
    std::string poses;
    for (const DrawContext& shown : World::Get().DrawOrder()) {
      poses +=
          fmt::format("{}{},{},{}", shown.object->name, shown.toWorld.origin.x, shown.toWorld.origin.y, shown.alpha);
    }
    frames.push_back(std::hash<std::string>()(poses));
  });
  Monkey(driver, 80, 974);
  return frames;
}

TEST(Driver, ASeedGivesTheSameGameFrameForFrameWithDrawingOnOrOff) {
  const std::vector<size_t> frames = Frames(7, false);
  EXPECT_TRUE(frames == Frames(7, true));
  EXPECT_FALSE(frames == Frames(8, false));
}

TEST(Driver, ATemporaryPathIsNeverOneThatIsAlreadyThere) {
  // What a killed process with this one's id would have left behind: the next two names in the row.
  const std::filesystem::path first = TemporaryPath("leftover");
  const std::string stem = first.filename().string();
  const int number = std::stoi(stem.substr(stem.rfind('-') + 1));
  std::vector<std::filesystem::path> left;
  for (int next : {number + 1, number + 2}) {
    left.push_back(first.parent_path() / fmt::format("{}{}", stem.substr(0, stem.rfind('-') + 1), next));
    std::filesystem::create_directories(left.back());
  }
  const std::filesystem::path fresh = TemporaryPath("leftover");
  EXPECT_FALSE(std::filesystem::exists(fresh));
  EXPECT_THAT(left, testing::Not(testing::Contains(fresh)));
  for (const auto& folder : left) std::filesystem::remove_all(folder);
}

TEST(Driver, DriveAnswersEveryLineAndGoesOnAfterAnError) {
  Driver driver;
  // A finger's path through three points and a press held down, as a player draws a wire or holds a pedal.
  std::istringstream commands(
      "level 974\nwait soon\nwait 1\ntap nothing_of_the_kind\nstate\ndrag 100 600 300 600 300 400\ndrag 1 2 3\n"
      "hold 640 360 0.5\n");
  std::ostringstream output;
  EXPECT_FALSE(Drive(driver, commands, output));
  std::vector<Value> answers;
  for (const std::string& line : Split(Trim(output.str()), "\n")) answers.push_back(Value::ParseJson(line).value());
  ASSERT_EQ(answers.size(), 8);
  for (const size_t line : {0, 2, 4, 5, 7}) EXPECT_TRUE(answers[line]["ok"].AsBool()) << line;
  EXPECT_THAT(answers[6]["error"].Text(), testing::HasSubstr("cannot understand"));
  EXPECT_THAT(answers[1]["error"].Text(), testing::HasSubstr("soon"));
  EXPECT_THAT(answers[3]["error"].Text(), testing::HasSubstr("picture: "));
  EXPECT_EQ(answers[4]["scene"].Text(), "Tolv_974");
  EXPECT_EQ(answers[4]["room"].AsInt(-1), 0);
  EXPECT_FALSE(answers[4]["targets"].Items().empty());
}

// A first start shows the first-run page, the consent form and the welcome present before the menu: `minigame` gets
// past them all as a new player does, and reaches its game.
TEST(Driver, DrivesMiniGameFromAFirstStart) {
  Driver driver;
  std::istringstream commands("minigame memory\nstate\n");
  std::ostringstream output;
  EXPECT_TRUE(Drive(driver, commands, output)) << output.str();
  const std::vector<std::string> lines = Split(Trim(output.str()), "\n");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(Value::ParseJson(lines[0]).value()["ok"].AsBool()) << lines[0];
  const Value state = Value::ParseJson(lines[1]).value();
  ASSERT_FALSE(state["targets"].Items().empty());
  EXPECT_EQ(state["targets"].Items()[0]["name"].Text(), "Tolv_EarnedCoins_P1.game.card1");
}

// A name that `state` lists is tapped as it is written, spaces and all.
TEST(Driver, TapsANameWithASpaceInIt) {
  Driver driver;
  std::istringstream commands("minigame falling\ntap Tolv_EarnedCoins_P2.Tolv Earn Coin Manager.bar.help\n");
  std::ostringstream output;
  EXPECT_TRUE(Drive(driver, commands, output)) << output.str();
}

// The driver plays a mini game to its result page whatever the language.
TEST(Driver, PlaysAMiniGameToItsResultInAnotherLanguage) {
  Driver driver({.language = "ja"});
  EXPECT_GT(PlayMiniGame(driver, "falling", false, {}), 0);
}

}  // namespace
}  // namespace tolv::playtest
