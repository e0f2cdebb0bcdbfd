#include "playtest/menu_steps.h"
#include "playtest/tour/tour.h"

namespace tolv::playtest {

// The mini games' hub, and a downloaded game's way onto the device and off it again.
TOLV_TOUR_LEG(MiniGames) {
  StartAtQuietMenu(driver);
  driver.Tap("mini_games");
  tour.Stop("mini_games");
  driver.Tap("all_games");
  tour.Stop("mini_games_all");
  driver.Tap("older_hub.close");
  driver.Wait(0.5f);
  for (int push = 0; push < 16 && !driver.PointOn("list.tiles.download"); ++push) {
    const Vec2 middle = driver.Reach("games");
    driver.Drag(middle - Vec2{0, 80}, middle + Vec2{0, 80}, 0.8f);
    driver.Wait(0.5f);
  }
  driver.Tap("list.tiles.download");
  tour.Stop("mini_games_download");
  driver.Tap("offline_panel.confirm_download");
  driver.Reach("list.tiles.delete", 30);
  tour.Stop("mini_games_downloaded");
  driver.Tap("list.tiles.delete");
  tour.Stop("mini_games_delete");
  driver.Tap("offline_panel.confirm_delete");
  driver.Reach("list.tiles.download");
}

}  // namespace tolv::playtest
