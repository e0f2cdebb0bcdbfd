#include <fmt/core.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/strings.h"
#include "engine/scene/loader.h"
#include "engine/scene/templates.h"
#include "level/format/level_plan.h"
#include "playtest/driver.h"

namespace tolv::playtest {
namespace {

using engine::Value;

// Every id that a save may hold, as the level's scene comes to have them: the beats' steps and hints, the close-ups,
// the items and their collectables, and the order of the hints.
std::string IdsOf(const Value& scene) {
  std::string lines;
  for (const Value& beat : scene["Walkthrough"]["beats"].Items()) {
    lines += fmt::format("beat {}: ids {} {} hint {}\n", beat["name"].Text(), beat["ids"].Items()[0].Text(),
                         beat["ids"].Items()[1].Text(), beat["hint"].Text());
  }
  for (const Value& place : scene["Walkthrough"]["places"].Items()) {
    std::string id;
    for (const char* kind : {"room", "zoomShot", "innerPanel"}) {
      if (place.Has(kind)) id = fmt::format("{} {}", kind, place[kind].Text());
    }
    lines +=
        fmt::format("place {}: {} hint {}\n", place["root"].Text(), id, place.Has("hint") ? place["hint"].Text() : "-");
  }
  const Value& interaction = scene["children"][".interaction"];
  for (const Value& item : interaction["InventoryObjectManager"]["InventoryObject"].Items()) {
    std::string collectables;
    for (const Value& each : item["Collectables"].Items()) collectables += " " + each["UniqueID"].Text();
    lines += fmt::format("item {}: id {} collectables{}\n", item["Name"].Text(), item["UniqueID"].Text(), collectables);
  }
  std::string hints;
  for (const Value& hint : scene["children"][".hints"]["BaseHintManager"]["hintClueObjects"].Items()) {
    hints += " " + hint["UniqueID"].Text();
  }
  return lines + "hints" + hints + "\n";
}

// The level's pack must be mounted.
std::string IdsOfLevel(int level) {
  engine::Problems problems;
  const Value scene = engine::SceneDescription(fmt::format("levels/{}/level", level), problems);
  EXPECT_TRUE(problems.IsEmpty()) << problems.Text();
  return problems.IsEmpty() ? IdsOf(scene) : "";
}

std::string Fixture(int level) {
  std::ifstream file(fmt::format("{}/levels/level_ids/{}.txt", TOLV_SOURCE_TESTS, level));
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

class LevelIds : public testing::TestWithParam<int> {
 protected:
  void SetUp() override { MountLevel(GetParam()); }

  Driver driver_;
};

// Saves hold these ids, so a level that is written anew must come to the same ones.
TEST_P(LevelIds, AreThoseThatSavesHold) { EXPECT_EQ(IdsOfLevel(GetParam()), Fixture(GetParam())); }

// WRITE_NEW: writes the fixture of a level in the list that has none yet, and leaves every other as it is.
TEST_P(LevelIds, DISABLED_WRITE_NEW) {
  const std::filesystem::path file = fmt::format("{}/levels/level_ids/{}.txt", TOLV_SOURCE_TESTS, GetParam());
  if (std::filesystem::exists(file)) GTEST_SKIP() << file << " stays as it is";
  const std::string ids = IdsOfLevel(GetParam());
  ASSERT_FALSE(ids.empty());
  std::ofstream(file) << ids;
}

// A content update that adds a step must not move a player's progress onto other steps.
TEST_P(LevelIds, StayWhenAStepIsAddedBeforeAllOthers) {
  const std::string before = IdsOfLevel(GetParam());
  engine::Problems problems;
  Value document = engine::LoadDocument(fmt::format("levels/{}/level", GetParam()), {}, problems);
  for (const char* key : {"format", "templates"}) document.Take(key);
  ASSERT_TRUE(problems.IsEmpty()) << problems.Text();
  const std::string room = document["rooms"].Members()[0].first;
  const std::string object = document["rooms"][room]["objects"].Members()[0].first;
  std::vector<Value>& steps = document.At("steps").Items();
  steps.insert(steps.begin(),
               Value::ParseYaml(fmt::format("{{tap: {}.{}, in: {}, name: added}}", room, object, room), "", problems));
  const level::format::LevelPlan plan(document, problems);
  ASSERT_TRUE(problems.IsEmpty()) << problems.Text();
  std::string after = IdsOf(level::format::WriteScene(plan));

  const auto added = after.find("beat tap added 0: ids ");
  ASSERT_NE(added, std::string::npos);
  const auto end = after.find('\n', added) + 1;
  const std::vector<std::string> ids = engine::Split(after.substr(added, end - added - 1), " ");
  EXPECT_GE(std::stoi(ids[5]), 100000);
  EXPECT_GE(std::stoi(ids[8]), 100000);
  after.erase(added, end - added);
  // The new hint takes its place in the order of the steps, and so may a close-up's that it comes before.
  const auto withoutOrder = [](const std::string& ids) { return ids.substr(0, ids.rfind("hints ")); };
  const auto hintsOf = [](const std::string& ids) {
    std::vector<std::string> hints = engine::Split(engine::Trim(ids.substr(ids.rfind("hints ") + 6)), " ");
    std::ranges::sort(hints);
    return hints;
  };
  std::vector<std::string> hints = hintsOf(after);
  ASSERT_EQ(std::erase(hints, ids[8]), 1u);
  EXPECT_EQ(hints, hintsOf(before));
  EXPECT_EQ(withoutOrder(after), withoutOrder(before));
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelIds,
                         testing::Values(961, 962, 963, 964, 965, 966, 967, 968, 969, 970, 971, 972, 973, 974, 975, 976,
                                         977, 978, 979, 980, 1014, 1091, 1092, 1093, 1094, 1095, 1096, 1097, 1098, 1099,
                                         1100, 1101, 1102, 1103, 1104, 1105, 1106, 1107, 1108, 1109, 1110));

}  // namespace
}  // namespace tolv::playtest
