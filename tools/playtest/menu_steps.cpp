/*
 * Drives the game from launch to the main menu, and from there into a chapter and its levels, by
 * tapping named controls and waiting for scenes. The quieter starts build on one another: each
 * sets its flag in the shared game data, then hands over to the next, and StartAtMenu launches the
 * game last. Flags therefore have to be set before the call that starts it.
 */
#include "playtest/menu_steps.h"

#include "data/chapters.h"
#include "data/data_manager.h"
#include "level/core/base_level_manager.h"
#include "playtest/solver.h"

namespace tolv::playtest {

using data::DataManager;

void StartToMenu(Driver& driver) {
  driver.Start();
  PassFirstRun(driver);
}

void PassFirstRun(Driver& driver) {
  const data::GameData& game = DataManager::Get().gameData;
  if (!game.PrivacyPolicyAccepted) {
    // The game data is a live reference, so both values are read before the tap, which may change
    // them.
    const int language = game.currentLanguage;
    const bool asksLanguage = game.startLanguage == 0;
    driver.Tap("privacy.accept");
    if (asksLanguage) {
      driver.Wait(0.4f);
      driver.Tap(fmt::format("language_{}", language));
      driver.Tap("languages.continue");
    }
  }
  driver.ExpectScene(data::UtilityData::newMainMenuSceneName);
  AnswerConsent(driver);
}

void AnswerConsent(Driver& driver) {
  driver.Wait(0.6f);
  // The form is optional, so its absence after the wait is no failure.
  if (driver.Find("consent")) driver.Tap("consent.decline");
}

void CollectWelcomePresent(Driver& driver) {
  driver.Wait(0.3f);
  if (!driver.Find("welcome.collect")) return;
  driver.Tap("welcome.collect");
  driver.Expect("the present gone", [&] { return driver.Find("welcome.collect") == nullptr; });
}

void StartAtMenu(Driver& driver) {
  DataManager::Get().gameData.PrivacyPolicyAccepted = true;
  driver.Start();
  driver.ExpectScene(data::UtilityData::newMainMenuSceneName);
  AnswerConsent(driver);
}

void StartAtQuietMenu(Driver& driver) {
  DataManager::Get().gameData.StartingWelcomeBonusClaimed = true;
  StartAtMenu(driver);
}

void StartAtSocialMenu(Driver& driver) {
  DataManager::Get().gameData.DailyGiftOffer.completed = true;
  StartAtQuietMenu(driver);
  driver.Expect("an account on the social service", [] { return !DataManager::Get().userData.PlayerID.empty(); });
  driver.Wait(1);
}

void ComeBackAfter(Driver& driver, int seconds) {
  driver.SkipTime(seconds);
  driver.Restart();
  StartAtMenu(driver);
}

void OpenChapter(Driver& driver, int number) {
  driver.Tap(fmt::format("chapter_{}", number));
  driver.Wait(0.4f);
  driver.Tap("story.play");
  driver.Wait(0.5f);
}

void FinishThenOpen(Driver& driver, int before, int after) {
  const auto inALevel = [] { return FindByType<level::BaseLevelManager>() != nullptr; };
  StartAtQuietMenu(driver);
  const data::Chapter& chapter = *data::FindChapterOfLevel(before);
  // Both lookups are dereferenced unchecked: `before` must belong to a chapter that has a progress
  // entry.
  data::ChapterProgress& progress = *DataManager::Get().levelData.Find(chapter.category);
  // States are indexed from the chapter's first level: with firstLevel 21, level 25 is entry 4.
  progress.LevelState[before - chapter.firstLevel] = data::UtilityData::UNLOCK_STATE;
  progress.CurrentLevel = before;
  OpenChapter(driver, chapter.Number());
  driver.Tap(fmt::format("level_{}", before));
  driver.Expect("the level before", inALevel, 120);
  Solver(driver, before).Solve();
  driver.Restart();
  StartAtQuietMenu(driver);
  // Looked up afresh, since `after` may lie in another chapter; only `before` was unlocked by
  // hand.
  OpenChapter(driver, data::FindChapterOfLevel(after)->Number());
  driver.Tap(fmt::format("level_{}", after));
  driver.Expect("the level", inALevel, 120);
}

}  // namespace tolv::playtest
