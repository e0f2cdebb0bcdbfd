/*
 * Builds the list of completion rewards, one row for each entry in the tables of all kinds, and
 * decides whether the button that opens it is shown. The rows are made anew on each enabling, in
 * two passes over the same tables, first what can be claimed and then the rest. A click passes the
 * reward to RewardClaims, which does the paying, and the row then switches its own look.
 */
#include <algorithm>

#include "data/data_manager.h"
#include "data/text/localization_manager.h"
#include "economy/rewards/reward_claims.h"
#include "engine/ui/button.h"

namespace tolv::economy {
namespace {

using data::CompletionRewards;
using data::DataManager;
using data::LocalizationManager;
using Kind = CompletionRewards::Kind;

// In the order of Kind.
constexpr const char* kTitles[] = {"Tolv_C_TaskRewards",
                                   "Tolv_Common_Puzzle Completed",
                                   "Tolv_Common_Hidden Completed",
                                   "Tolv_Common_Solving Completed",
                                   "Menu_DailyGift",
                                   "Tolv_Common_MiniGame_Completed"};
// Indexed by a reward's place within its level or day, so one number can have at most four
// rewards.
constexpr const char* kOrdinals[] = {"Tolv_Common_FirstSay", "Tolv_Common_SecondSay", "Tolv_Common_ThirdSay",
                                     "Tolv_Common_FourthSay"};

// The list of all completion rewards, where one that was put off can be claimed. Those that can come first.
class NewAchivementRewardSystem : public Component {
 public:
  void Describe(Description& d) override {
    Component::Describe(d);
    TOLV_FIELDS(row);
  }

  Blueprint row;

 private:
  void OnEnable() override {
    // Without this the rows of the last opening would stay beside the new ones.
    Self().DestroyChildren();
    for (const bool claimable : {true, false}) {
      for (const Kind kind : CompletionRewards::kKinds) AddRows(kind, claimable);
    }
  }

  void AddRows(Kind kind, bool claimable) {
    const CompletionRewards rewards = CompletionRewards::Of(kind, DataManager::Get().gameData);
    // Numbers count from 1 while the table counts from 0, so level 1 is read from table[0].
    for (int number = 1; number <= std::ssize(rewards.table); ++number) {
      const std::vector<int>& indexes = rewards.table[number - 1];
      for (const int index : indexes) {
        // PositionOf gives where the number's rewards begin in the flat lists, and index is the
        // offset from there. If a level begins at 4, its second reward, with index 1, is at 5.
        const RewardClaims::Reward reward{kind, number, rewards.PositionOf(number) + index};
        // A reward passes this test in just one of the two passes, so it gets a single row.
        if (rewards.CanClaim(reward.position) != claimable) continue;
        std::string title = LocalizationManager::Localize(kTitles[static_cast<size_t>(kind)]);
        // The sheets place the title and the number where their language wants them: "目標1：{0}", "{0}日目".
        if (indexes.size() > 1) title = LocalizationManager::Localize(kOrdinals[index], title);
        AddRow(reward, title, claimable, data::EntryAt(rewards.claimed, reward.position));
      }
    }
  }

  void AddRow(const RewardClaims::Reward& reward, const std::string& title, bool claimable, bool claimed) {
    const std::string unit =
        LocalizationManager::Localize(reward.kind == Kind::kDaily ? "Tolv_C_Day" : "Tolv_Common_Level", reward.number);
    // The three flags choose the row's look. One that can be neither claimed now nor was claimed
    // before is locked; a reward already taken has claimable false and claimed true, so locked is
    // false.
    Object& made = row.Make(Self(), Value::Map({{"title", title},
                                                {"level", unit},
                                                {"gold", RewardClaims::GoldOf(reward)},
                                                {"locked", !claimable && !claimed},
                                                {"claimable", claimable},
                                                {"claimed", claimed}}));
    // The reward is captured by copy, because the loop's own is gone by the time of a click. The
    // row is captured by reference and is also the handler's owner.
    made.At("claim").Get<Button>()->onClick.Add(&made, [reward, &made] {
      RewardClaims::Get().Claim(reward);
      // Only this row is changed, so it keeps its place among the claimable ones until the list is
      // next enabled.
      made.At("claim").Hide();
      made.At("taken").Show();
    });
  }
};

// Shows the button that opens that list, once there is something in it.
class RewardAwakener : public Component {
 public:
  void Describe(Description& d) override {
    Component::Describe(d);
    TOLV_FIELDS(OpenAchivemnetRewardPopUpBTN);
  }

  Ref<Object> OpenAchivemnetRewardPopUpBTN;

 private:
  void OnEnable() override {
    // Offered rewards count even after they are claimed, so the button stays once the first has
    // been offered. This is looked up on enabling only; an offer made later shows at the next one.
    OpenAchivemnetRewardPopUpBTN->SetActive(std::ranges::any_of(CompletionRewards::kKinds, [](Kind kind) {
      return std::ranges::count(CompletionRewards::Of(kind, DataManager::Get().gameData).offered, true) > 0;
    }));
  }
};

TOLV_COMPONENT(NewAchivementRewardSystem);
TOLV_COMPONENT(RewardAwakener);

}  // namespace
}  // namespace tolv::economy
