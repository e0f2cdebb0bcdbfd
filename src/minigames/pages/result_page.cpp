#include "minigames/pages/result_page.h"

#include "data/data_manager.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "minigames/core/rewards.h"
#include "minigames/core/states.h"
#include "minigames/pages/hubs.h"
#include "minigames/pages/level_list.h"
#include "startup/loading_page.h"

namespace tolv::minigames {

using data::DataManager;
using data::RunState;
using data::UtilityData;

TOLV_COMPONENT(MiniGameCongratulationPage);

void MiniGameCongratulationPage::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(timerText, scoreText, goldCoinCountText, starCountText, KeyCountText, levelText, stars, levelList,
              wonText, ruleText, ratingText, levelListButton, backdrop);
  TOLV_OPERATIONS(GoHome, updateStars, PlayOn, OpenLevelList);
}

void MiniGameCongratulationPage::OnStart() {
  if (levelList) levelList->onPlayNext.Set(this, [this] { PlayOn(); });
  // A downloaded game is played upright; this page is not.
  DataManager::Get().scenes.SetLandscape();
  RunState::Get().SetPortrait = false;
  if (const MiniGameState* played = FindState(RunState::Get().dailyPuzzleState); played && backdrop)
    backdrop->SetPicture(PictureName(std::string(played->backdrop)));
  const data::GameData& game = DataManager::Get().gameData;
  if (goldCoinCountText) goldCoinCountText->SetText(std::to_string(game.GoldCoinCount));
  if (starCountText) starCountText->SetText(std::to_string(game.TotalStarCount));
  if (KeyCountText) KeyCountText->SetText(std::to_string(game.KeyCount));
  currrentData = game.LastCompletedMinigame;
  // Without a result the page has nothing to say.
  if (currrentData.LevelNumber == 0 && currrentData.Timing == 0) return;
  if (timerText) timerText->SetText(TimeOfDayText(currrentData.Timing));
  if (scoreText) scoreText->SetText(std::to_string(currrentData.score));
  if (levelText) levelText->arguments = {std::to_string(currrentData.LevelNumber)};
  // What the win gave is its stars. The line says how the big stars and the board's score both come from the time,
  // so that the same score for two quick levels reads as the rule it is.
  if (wonText) wonText->SetText("+" + std::to_string(LastWinStars()));
  if (ruleText) ruleText->SetKey("Mini_ResultRule");
  // The big stars are a rating, with the score that goes to the board: the words under them say that neither is paid.
  if (ratingText) ratingText->arguments = {std::to_string(currrentData.star), std::to_string(currrentData.score)};
  // Its level list, for a game that has one.
  if (levelListButton) levelListButton->SetActive(HasLevelList(currrentData.minigameName));
  updateStars();
}

void MiniGameCongratulationPage::updateStars() { StartRoutine(ShowStars()); }

// The rating comes in as the panel opens, a star close on the other's heels: a slow count of one star a half second
// read as a rating of two for as long as the third was on its way.
Routine MiniGameCongratulationPage::ShowStars() {
  for (int i = 0; i < currrentData.star && i < std::ssize(stars); ++i) {
    stars[i]->Show();
    Audio::Get().Play("star");
    tween::Scale(this, stars[i].Get(), 0.5f, 0.25f).SetEase(Ease::kOutBack);
    co_await WaitSeconds(0.08f);
  }
}

void MiniGameCongratulationPage::GoHome() { BackToTheGames(); }

// The game is started from the menu, as the hub does, so that home takes the player back there.
void MiniGameCongratulationPage::PlayOn() {
  World::Get().LoadScene(UtilityData::newMainMenuSceneName).Then(&DataManager::Get(), [](bool loaded) {
    const bool downloaded = IsDownloadable(RunState::Get().dailyPuzzleState);
    if (loaded) {
      startup::LoadingPage::Get().showLoadingPage(downloaded ? UtilityData::LOADEARNEDCOINSCUSTOMGAME
                                                             : UtilityData::LOADPUZZLEID);
    }
  });
}

void MiniGameCongratulationPage::OpenLevelList() {
  if (levelList) levelList->Open(currrentData.minigameName);
}

}  // namespace tolv::minigames
