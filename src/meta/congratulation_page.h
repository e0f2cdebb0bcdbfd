#pragma once

#include "engine/engine.h"

namespace tolv::engine {
class Label;
}

namespace tolv::meta {

struct LevelResult {
  int stars = 0;
  int score = 0;
};
LevelResult ConvertTimeToScore(int seconds);

// The level-end page: time, score and stars, the level's reward, and the ways on.
class CongratulationPage : public Component {
 public:
  // The values of GameData::congratulationPageId.
  static constexpr int kCompleted = 0;
  static constexpr int kSkipped = 1;
  static constexpr int kChallengeLost = 2;

  void Describe(Description& d) override;

  void LoadHomePage();
  void ResetLevel();
  void NextLevel();
  void OpenNextLevelSelection();

  // The reward panel's buttons.
  void startDirectClaim() { Claim(1); }
  void AdClaimFunc();
  void CloseFuncLevelEndReward();

  Ref<Label> CurrentLevelText;
  Ref<Label> levelTitle;
  Ref<Label> CurrentLevelScoreText;
  Ref<Label> CurrentLevelTimeText;
  Ref<Object> StarAnimPage;
  std::vector<Ref<Object>> Stars;
  Ref<Object> NextInternet;
  Ref<Object> FinalLevelObject;
  // Says, after a chapter's last level, that its tale is done.
  Ref<Object> TaleDoneObject;
  Ref<Object> CommonClaimRewardObject;

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  void SetCurrentLevelScore();
  void CheckNeedToGiveLevelCompleteReward();
  void RecordCompletion();
  void AnalyticsCheck();
  void Claim(int factor);
  Routine ShowStarAnimPage();
  static void OpenLevel(int level);

  int star_ = 0;
  int coinReward_ = 0;  // Zero once it has been claimed or declined.
};

}  // namespace tolv::meta
