/*
 * Covers the first start, a level that fails to load without a connection, and downloading and
 * removing chapters and levels. Each leg depends on the order of its steps, as one step makes the
 * state that the next one pictures.
 */
#include "data/data_manager.h"
#include "platform/platform.h"
#include "platform/web/web_client.h"
#include "playtest/menu_steps.h"
#include "playtest/tour/tour.h"

namespace tolv::playtest {

TOLV_TOUR_LEG(FirstRun) {
  driver.Start();
  // Read after the start, so that the language tapped below is the one already in use: with 3 it
  // taps language_3, and the tour's language stays as it was.
  const int language = data::DataManager::Get().gameData.currentLanguage;
  tour.Stop("intro", 2.5f);
  driver.Reach("privacy.accept");
  tour.Stop("privacy");
  driver.Tap("privacy.accept");
  driver.Wait(0.4f);
  driver.Tap(fmt::format("language_{}", language));
  tour.Stop("first_language");
}

TOLV_TOUR_LEG(Loading) {
  StartAtQuietMenu(driver);
  OpenChapter(driver, 51);
  // Goes offline only once the chapter is open, and online again before the refresh, which must
  // succeed to reach the scene.
  platform::Platform::Get().GetWeb().SetOffline(true);
  driver.Tap("level_1014.download");
  tour.Stop("no_connection");
  driver.Tap("open_selected");
  driver.Reach("refresh");
  tour.Stop("loading_failed", 3);
  platform::Platform::Get().GetWeb().SetOffline(false);
  driver.Tap("refresh");
  tour.Stop("loading", 0.3f);
  driver.ExpectScene("Tolv_1014");
}

TOLV_TOUR_LEG(Downloads) {
  StartAtQuietMenu(driver);
  driver.Tap("chapter_49");
  driver.Tap("story.download");
  tour.Stop("download_chapter");
  driver.Tap("confirm_download");
  driver.Reach("story.remove");
  tour.Stop("story_downloaded");
  driver.Tap("story.remove");
  tour.Stop("remove_chapter");
  // The chapter is kept, since the next steps need its levels on the device. Level 962 is then
  // really removed, which brings its download button back.
  driver.Tap("download_question.close");
  driver.Tap("story.play");
  tour.Stop("levels_downloaded");
  driver.Tap("level_962.remove");
  tour.Stop("remove_level");
  driver.Tap("confirm_delete");
  driver.Tap("level_962.download");
  tour.Stop("download_level");
  driver.Tap("download_question.close");
  driver.Tap("level_962");
  tour.Stop("unlock_level");
}

}  // namespace tolv::playtest
