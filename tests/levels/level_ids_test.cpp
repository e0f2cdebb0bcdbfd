#include <fmt/core.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/scene/templates.h"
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
    lines += fmt::format("place {}: {} hint {}\n", place["root"].Text(), id,
                         place.Has("hint") ? place["hint"].Text() : "-");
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

std::string IdsOfLevel(int level) {
  Driver driver;
  MountLevel(level);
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

class LevelIds : public testing::TestWithParam<int> {};

// Saves hold these ids, so a level that is written anew must come to the same ones.
TEST_P(LevelIds, AreThoseThatSavesHold) {
  EXPECT_EQ(IdsOfLevel(GetParam()), Fixture(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelIds, testing::Values(961, 962, 971, 974, 1014, 1091, 1092));

}  // namespace
}  // namespace tolv::playtest
