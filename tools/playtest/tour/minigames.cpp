#include "playtest/minigames.h"
#include "playtest/menu_steps.h"
#include "playtest/tour/tour.h"

namespace tolv::playtest {

// The mini games' hub, and a downloaded game's way onto the device and off it again.
TOLV_TOUR_LEG(MiniGames) {
  StartAtQuietMenu(driver);
  driver.Tap("mini_games");
  tour.Stop("mini_games");
  driver.Tap("list.slide");
  tour.Stop("mini_games_chosen");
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

// Hexa blocks' own menu, its pause dialog, and the gift of its third level.
TOLV_TOUR_LEG(HexaBlocks) {
  StartAtQuietMenu(driver);
  EnterMiniGame(driver, "hexa");
  driver.Tap("levels_button");
  tour.Stop("hexa_worlds");
  driver.Tap("w1");
  tour.Stop("hexa_levels");
  driver.Tap("levels.close");
  driver.Tap("pause");
  tour.Stop("hexa_pause");
  driver.Tap("resume");
  for (int level = 1; level <= 2; ++level) {
    CoverHexaLevel(driver);
    driver.Tap(driver.Reach("win.collect", 10));
    driver.Expect("the award collected", [&] { return !driver.Find("win.collect"); });
  }
  driver.Reach("gift_dialog.open", 5);
  tour.Stop("hexa_gift");
  driver.Tap("gift_dialog.open");
  driver.Reach("gift_dialog.done", 5);
  tour.Stop("hexa_gift_open");
  driver.Tap("gift_dialog.done");
}

// Hex merge's board: each cell within a seam of its own, so that the board reads as cells side by side.
TOLV_TOUR_LEG(HexMerge) {
  StartAtQuietMenu(driver);
  EnterMiniGame(driver, "hex");
  driver.Wait(1);
  tour.Stop("hex_merge_board");
}

}  // namespace tolv::playtest
