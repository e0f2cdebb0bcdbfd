#pragma once

#include <span>

#include "engine/engine.h"

namespace tolv::engine {
class Label;
}

namespace tolv::meta {

// What earns one achievement.
struct AchievementRule {
  enum class Kind {
    kLevel,
    kQuickLevel,
    kAllUnlocked,
    kLevelsInADay,
    kDailyGifts,
    kSilverTraded,
    kSpins,
    kInvitations,
    kDeed,  // Something that a level's scene reports.
  };

  int index;
  Kind kind;
  int number = 0;   // Of the level inside its chapter, or the count to reach.
  int chapter = 0;  // From 1; zero for a goal of the whole game.
};

// Checks the rules, announces an unlock and reports it. There is one, kept across scenes.
class AchievementManager : public Component {
 public:
  static AchievementManager& Get() { return *InstanceOf<AchievementManager>(); }
  static std::span<const AchievementRule> Rules();
  static std::string TitleOf(const AchievementRule& rule);
  static bool IsUnlocked(int index);

  void Describe(Description& d) override;

  void CheckGoals();
  void CheckLevelOpened();
  void CheckLevelCompleted();
  // For scenes. Does nothing for an index that is not a deed's.
  void ReportDeed(int index);
  // It counts as unlocked once the service has taken the report; until then each check tries again.
  void UnlockAcheivementById(int id);

  Ref<Object> AchievementPopUp;
  Ref<Label> achievementText;

 private:
  void Check(std::initializer_list<AchievementRule::Kind> kinds);

  std::vector<int> announced_;
};

}  // namespace tolv::meta
