/*
 * Builds the level's economy controller and passes messages between it, the hub, the timer and the
 * saves. OnCreate makes the controller and subscribes to its events before starting it, and
 * OnStart hands out the walkthrough links and asks for a UI update. Completing and skipping both
 * run through EndLevel, which asks for the congratulations page and then clears the level's stored
 * state. A plain reset clears that state without marking the level as completed.
 */
#include "level/core/main_container_level_manager.h"

#include "engine/render/label.h"
#include "level/core/base_level_manager.h"
#include "level/core/economy/tolv_data_manager.h"
#include "level/core/economy/tolv_game_manager.h"
#include "level/core/features/silver_manager.h"
#include "level/core/hud/timer_manager.h"
#include "level/core/meta_game.h"
#include "level/core/save/save_manager.h"

namespace tolv::level {
namespace {

constexpr std::string_view kControllerTemplate = "kit/templates/level/game_manager";

// Either label may be missing. The reduction text returns to zero at each refresh.
void Fill(const ValueCountButton& button, int balance) {
  if (button.CountText) button.CountText->SetText(std::to_string(balance));
  if (button.ReduceValueText) button.ReduceValueText->SetText("0");
}

}  // namespace

TOLV_COMPONENT(MainContainerLevelManager);

void MainContainerLevelManager::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(LevelID, HintCountButton, VideoCountButton, OpenedSettingsPage, ClosedSettingsPage, OpenedStorePage,
              ClosedStorePage);
  TOLV_OPERATIONS(RequestHelp, OnClickHintButton, OnClickWalkthroughButton, OnClickSettingsButton, OnClickStoreButton,
                  ReloadCurrentLevel);
}

void MainContainerLevelManager::OnLoad(Problems&) { GatherFrames(); }

void MainContainerLevelManager::OnCreate() {
  // The default of -1, like any other number below 1, gives way to the data store's current level.
  if (LevelID < 1) LevelID = CurrentLevelNumber();
  Object& controller = Instantiate(kControllerTemplate, Self());
  GameManager = controller.Get<TolvGameManager>();
  GameManager->SetCurrentLevel(LevelID);
  GameManager->tolvDataManager->SetTolvGameData();
  // The subscriptions come before InitiateGameManager, so an event raised while the controller
  // starts is already heard.
  ListenToController();
  Hub().OnLevelCompleted.Add(this, [this] { EndLevel(false); });
  // An empty name means that the app lends no manager, and the level runs without one.
  if (const std::string& manager = MetaGame::Get().inLevelManager; !manager.empty()) Instantiate(manager, controller);
  GameManager->InitiateGameManager();
}

void MainContainerLevelManager::OnStart() {
  GiveWalkthroughLinks();
  GameManager->UpdateUI();
  SilverManager* silver = Hub().Self().FindBelow<SilverManager>();
  // The controller is asked about the reward only if the level has a SilverManager to receive it.
  if (silver && GameManager->OnLevelRewarded()) silver->OnLevelRewarded();
}

void MainContainerLevelManager::ListenToController() {
  // Ties a page event to a hub flag and to this component's own event. The flag is set first, so a
  // listener to OpenedStorePage already finds the hub marked as in the store. The target event is
  // captured by reference, which works because it is a member of this component and not a local.
  const auto relay = [this](Event<>& from, void (BaseLevelManager::*setFlag)(bool), bool open, Event<>& to) {
    from.Add(this, [this, setFlag, open, &to] {
      (Hub().*setFlag)(open);
      to.Raise();
    });
  };
  relay(GameManager->OnSettingsPageOpened, &BaseLevelManager::SetIsInSettingsPage, true, OpenedSettingsPage);
  relay(GameManager->OnSettingsPageClosed, &BaseLevelManager::SetIsInSettingsPage, false, ClosedSettingsPage);
  relay(GameManager->OnStorePageOpened, &BaseLevelManager::SetIsInStorePage, true, OpenedStorePage);
  relay(GameManager->OnStorePageClosed, &BaseLevelManager::SetIsInStorePage, false, ClosedStorePage);
  GameManager->OnUIUpdate.Add(this, [this] { OnUIUpdate(); });
  GameManager->OnLevelReset.Add(this, [this] { OnLevelReset(); });
  GameManager->OnHome.Add(this, [this] { OnHome(); });
  GameManager->OnLevelSkip.Add(this, [this] { EndLevel(true); });
  GameManager->OnHelpGranted.Add(this, [this](Help help, int id) { Route(help, id); });
}

void MainContainerLevelManager::OnUIUpdate() {
  const TolvGameData& record = GameManager->tolvDataManager->tolvGameData;
  // With coins as the only currency, both buttons show the same balance. Given 120 gold, 3 hints
  // and 2 videos, they read 120 and 120; otherwise they read 3 and 2.
  const bool gold = GameManager->useOnlyCoins;
  Fill(HintCountButton, gold ? record.GoldCoinCount : record.HintCount);
  Fill(VideoCountButton, gold ? record.GoldCoinCount : record.VideoCount);
}

void MainContainerLevelManager::EndLevel(bool skipped) {
  // The first ending wins. A skip that arrives after a completion, or a second completion, neither
  // asks for another page nor clears anything again.
  if (std::exchange(isCompleted_, true)) return;
  BaseLevelManager& hub = Hub();
  // The completion is saved before the level's record is emptied: a crash between the two must not cost the level.
  GameManager->LoadCongratulationsPage(skipped ? 1 : 0,
                                       hub.timerManager ? static_cast<int>(hub.timerManager->Timer) : 0);
  OnLevelReset();
  // Coin and key entries go only when the level is really completed; a skipped or reset level
  // keeps them. ResetLevelData does not touch them, hence the separate call.
  if (!skipped) SaveManager::Get().ResetLevelSilverManagerData(hub.GetFolderName(), hub.CurrentLevelName);
}

void MainContainerLevelManager::OnLevelReset() {
  BaseLevelManager& hub = Hub();
  // Saving stops before the records are cleared, because a later save of the level would fill them
  // again.
  hub.StopSaving();
  // A running timer would save its time again.
  if (hub.timerManager) hub.timerManager->StopTimer(true);
  SaveManager::Get().ResetLevelData(hub.GetFolderName(), hub.CurrentLevelName);
}

void MainContainerLevelManager::OnHome() {
  Hub().SaveLevelData();
  if (Hub().timerManager) Hub().timerManager->UpdateTimerData();
}

void MainContainerLevelManager::RequestHelp(Help help, int id) { GameManager->Request(help, id); }

void MainContainerLevelManager::OnClickSettingsButton() { GameManager->OpenSettingsPage(); }

void MainContainerLevelManager::OnClickStoreButton() { GameManager->OpenStorePage(); }

void MainContainerLevelManager::ShowReduceCoinAnimation(int reduceValue,
                                                        data::DeductGoldCoinCountID deductGoldCoinCountID,
                                                        bool reduceCoin) {
  GameManager->ShowReduceCoinAnimation(reduceValue, deductGoldCoinCountID, reduceCoin);
}

void MainContainerLevelManager::ReduceGoldCoin(data::DeductGoldCoinCountID deductGoldCoinCountID) {
  GameManager->ReduceGoldCoin(deductGoldCoinCountID);
}

void MainContainerLevelManager::ShowGoldCoinButtonInOutOfMoves(bool value) {
  if (GameManager) GameManager->ShowGoldCoinButtonInOutOfMoves(value);
}

void MainContainerLevelManager::ReloadCurrentLevel() {
  // The time spent so far goes with the level into its next opening, rather than what was saved up to a minute ago.
  if (Hub().timerManager) Hub().timerManager->UpdateTimerData();
  GameManager->ReloadCurrentLevel();
}

// Voice-over counts as on as long as there is no controller to ask.
bool MainContainerLevelManager::GetIsVoiceOverOn() const { return !GameManager || GameManager->GetIsVoiceOverOn(); }

}  // namespace tolv::level
