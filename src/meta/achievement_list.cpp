#include "data/data_manager.h"
#include "meta/achievement_manager.h"

namespace tolv::meta {
namespace {

// Lists the achievements that the player has, and the goals that can be worked towards in this edition.
class AchievementList : public Component {
 public:
  void Describe(Description& d) override {
    Component::Describe(d);
    TOLV_FIELDS(row);
  }

  Blueprint row;

 private:
  void OnEnable() override {
    using enum AchievementRule::Kind;
    AchievementManager::Get().CheckGoals();
    Self().DestroyChildren();
    for (const AchievementRule& rule : AchievementManager::Rules()) {
      const bool unlocked = AchievementManager::IsUnlocked(rule.index);
      if (!unlocked && (rule.chapter != 0 || rule.kind == kInvitations)) continue;
      row.Make(Self(),
               Value::Map({{"title", AchievementManager::TitleOf(rule)}, {"icon", unlocked ? "trophy" : "lock"}}));
    }
  }
};

TOLV_COMPONENT(AchievementList);

}  // namespace
}  // namespace tolv::meta
