#include "data/data_manager.h"
#include "playtest/tour/tour.h"

namespace tolv::playtest {

TOLV_TOUR_LEG(FirstRun) {
  driver.Start();
  const int language = data::DataManager::Get().gameData.currentLanguage;
  tour.Stop("intro", 2.5f);
  driver.Reach("privacy.accept");
  tour.Stop("privacy");
  driver.Tap("privacy.accept");
  driver.Wait(0.4f);
  driver.Tap(fmt::format("language_{}", language));
  tour.Stop("first_language");
}

}  // namespace tolv::playtest
