#include <gmock/gmock.h>
#include <unistd.h>

#include "app/game.h"
#include "data/data_manager.h"
#include "engine/core/settings.h"
#include "host/host_process.h"
#include "platform/packs/pack_store.h"
#include "platform/platform.h"
#include "playtest/menu_steps.h"
#include "playtest/minigames.h"

namespace tolv::playtest {
namespace {

using data::DataManager;

// The whole road of a downloaded game: its pack from a host of its own, upright play, the award, and back.
TEST(MiniGameDownloads, ATileMatchPackComesFromAStandAloneHostAndIsPlayedUpright) {
  const auto folder = std::filesystem::temp_directory_path() / fmt::format("tolv-minigame-host-{}", getpid());
  {
    const host::HostProcess host(folder, fmt::format("--packs '{}'", app::PackFolder().string()));
    Settings::Override("host", host.Address());
    Driver driver;
    EXPECT_GT(PlayMiniGame(driver, "tiles", false, {}), 0);
    EXPECT_EQ(DataManager::Get().gameData.TotalStarCount, 20);
    EXPECT_TRUE(platform::Platform::Get().GetPacks().IsCached("earnedcoins_p15"));
    // The result page stands level again, and so does the menu it leads to.
    EXPECT_GT(World::Get().Root().size.x, World::Get().Root().size.y);
    driver.Tap("ways.home");
    driver.ExpectScene(data::UtilityData::newMainMenuSceneName);
  }
  Settings::ClearOverrides();
  std::filesystem::remove_all(folder);
}

// With no host to ask, the loading page says so and offers to try again; its home button leads back.
TEST(MiniGameDownloads, WithoutAHostTheDownloadFailsCleanly) {
  Driver::Options options;
  options.offline = true;
  Driver driver(options);
  StartAtQuietMenu(driver);
  driver.Tap("mini_games");
  driver.Wait(0.5f);
  for (int push = 0; push < 6 && !driver.PointOn("list.tiles"); ++push) {
    const Vec2 middle = driver.Reach("games");
    driver.Drag(middle - Vec2{0, 200}, middle + Vec2{0, 200}, 0.3f);
    driver.Wait(0.5f);
  }
  driver.Tap("list.tiles");
  driver.Tap("stage.play");
  driver.Reach("refresh");
  EXPECT_FALSE(InMiniGame("tiles"));
  driver.Tap("loading_home");
  driver.ExpectScene(data::UtilityData::newMainMenuSceneName);
  driver.Wait(1);
  EXPECT_FALSE(InMiniGame("tiles"));
  EXPECT_GT(World::Get().Root().size.x, World::Get().Root().size.y);
}

}  // namespace
}  // namespace tolv::playtest
