#pragma once

#include "data/ids.h"
#include "level/core/economy/help.h"
#include "level/core/level_component.h"
#include "level/core/value_count_button.h"

namespace tolv::level {

class HiddenGameManager;
class MiniGameManager;
class PuzzleManager;
class SolvingManager;
class TolvGameManager;

// The switchboard between a level's frames and its economy controller: a help button's request goes out with the
// frame's id, and the answer is routed back by that id. It also ends, skips, resets and leaves the level.
class MainContainerLevelManager : public LevelComponent {
 public:
  void Describe(Description& d) override;

  void RequestHelp(Help help, int id);
  void OnClickHintButton() { RequestHelp(Help::kLevelHint, 0); }
  void OnClickHiddenGameHintButton(int id) { RequestHelp(Help::kHiddenGameHint, id); }
  void OnClickWalkthroughButton() { RequestHelp(Help::kLevelWalkthrough, 0); }
  void OnClickSettingsButton();
  void OnClickStoreButton();

  void ShowReduceCoinAnimation(int reduceValue, data::DeductGoldCoinCountID deductGoldCoinCountID, bool reduceCoin);
  void ReduceGoldCoin(data::DeductGoldCoinCountID deductGoldCoinCountID);
  void ShowGoldCoinButtonInOutOfMoves(bool value);
  void ReloadCurrentLevel();
  bool GetIsVoiceOverOn() const;
  // The level has been completed or skipped.
  bool IsCompleted() const { return isCompleted_; }

  // Null if there is no such frame.
  PuzzleManager* FindPuzzleManager(int id) const;
  MiniGameManager* FindMiniGameManager(int id) const;
  SolvingManager* FindSolvingManager(int id) const;
  HiddenGameManager* FindHiddenGameManager(int id) const;

  // Made when the container is created, so there for everybody's first frame.
  Ref<TolvGameManager> GameManager;
  // The level's number inside its chapter; that of the current level, if it is left out.
  int LevelID = -1;
  // Every frame in the level, in the scene's order.
  std::vector<Ref<PuzzleManager>> PuzzleManagers;
  std::vector<Ref<SolvingManager>> SolvingManagers;
  std::vector<Ref<MiniGameManager>> MiniGameManagers;
  std::vector<Ref<HiddenGameManager>> HiddenGameManagers;
  ValueCountButton HintCountButton;
  ValueCountButton VideoCountButton;
  Event<> OpenedSettingsPage, ClosedSettingsPage;
  Event<> OpenedStorePage, ClosedStorePage;

 protected:
  void OnLoad(Problems& problems) override;
  void OnCreate() override;
  void OnStart() override;

 private:
  void ListenToController();
  void OnUIUpdate();
  void EndLevel(bool skipped);
  void OnLevelReset();
  void OnHome();

  // In container_frames.cpp.
  void GatherFrames();
  void GiveWalkthroughLinks();
  void Route(Help help, int id);

  bool isCompleted_ = false;
};

}  // namespace tolv::level
