/*
 * Gives access to the run's shared state and builds the configuration values that cannot be
 * constants. Links, names and cipher texts are looked up in the settings at each call, while board
 * and achievement names are computed from an index.
 */
#include "data/utility_data.h"

#include <fmt/core.h>

#include "engine/core/settings.h"
#include "engine/scene/world.h"

namespace tolv::data {
namespace {

struct RunStateService : engine::Service {
  RunState values;
};

}  // namespace

// Returns a reference into the world's service, so a change made through it is seen by every other
// caller.
RunState& RunState::Get() { return engine::World::Get().GetService<RunStateService>().values; }

std::string UtilityData::allLeaderBoard(int index) {
  constexpr int kBoards = 219;
  // Names count from 1: index 179 gives "level_180", indexes 180 to 199 give an empty text, and
  // index 200 gives "level_201".
  const bool hasCloudBoardInstead = index >= 180 && index <= 199;
  return index < 0 || index >= kBoards || hasCloudBoardInstead ? "" : fmt::format("level_{}", index + 1);
}

std::string UtilityData::AchievementsNames(int id) {
  constexpr int kNamed = 53;
  // Ids 0 to 52 become ACHIEVEMENT_1 to ACHIEVEMENT_53.
  return id < 0 || id >= kNamed ? "" : fmt::format("ACHIEVEMENT_{}", id + 1);
}

std::string UtilityData::TimerServerLink() { return engine::Settings::Get("time_page"); }

std::string UtilityData::currentFullPromotionLink() { return engine::Settings::Get("full_promotion_link"); }

std::string UtilityData::currentFullPromotionLinkCongratualtionPage() {
  return engine::Settings::Get("full_promotion_link_level_end");
}

std::string UtilityData::currentGameName() { return engine::Settings::Get("full_promotion_game"); }

std::string UtilityData::key() { return engine::Settings::Get("link_key"); }

std::string UtilityData::privacyPolicy() { return engine::Settings::Get("privacy_policy"); }

std::string UtilityData::termsAndConditions() { return engine::Settings::Get("terms_and_conditions"); }

std::string UtilityData::iv() { return engine::Settings::Get("link_iv"); }

}  // namespace tolv::data
