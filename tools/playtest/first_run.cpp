/*
 * Takes the game from its start to the main menu, tapping through the privacy and language pages
 * only while the privacy policy is unaccepted.
 */
#include "playtest/first_run.h"

#include "data/data_manager.h"
#include "playtest/menu_steps.h"

namespace tolv::playtest {

void StartToMenu(Driver& driver) {
  driver.Start();
  const data::GameData& game = data::DataManager::Get().gameData;
  if (!game.PrivacyPolicyAccepted) {
    // Both values are read before the first tap, as `game` refers to live data that the taps may
    // change.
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

}  // namespace tolv::playtest
