#include <gmock/gmock.h>
#include <unistd.h>

#include "app/game.h"
#include "data/data_manager.h"
#include "engine/core/settings.h"
#include "engine/render/image.h"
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
    // The result page stands level again, in the tile match's own room, and so does the menu it leads to.
    EXPECT_GT(World::Get().Root().size.x, World::Get().Root().size.y);
    EXPECT_EQ(driver.Find("backdrop")->Get<engine::Image>()->picture, PictureName("pages/minigames/art/tiles_room"));
    driver.Tap("ways.home");
    driver.ExpectScene(data::UtilityData::newMainMenuSceneName);
    // Its tiles show pictures, as its rule says, on the first levels as on the later ones: no numbers.
    driver.Tap("mini_game_hub.close");
    EnterMiniGame(driver, "tiles");
    driver.Expect("the tiles", [&] { return !driver.FindAll("face.picture").empty(); });
    EXPECT_TRUE(driver.FindAll("face.digit").empty());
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

// The loading page says why a game cannot be had: a host that has no such pack, and one that does not answer.
TEST(MiniGameDownloads, AGameThatCannotBeHadSaysWhy) {
  const auto folder = std::filesystem::temp_directory_path() / fmt::format("tolv-minigame-none-{}", getpid());
  std::filesystem::create_directories(folder / "packs");
  const host::HostProcess host(folder / "host", fmt::format("--packs '{}'", (folder / "packs").string()));
  for (const auto& [address, says] : {std::pair<std::string, std::string>{host.Address(), "does not have this game"},
                                      {"http://127.0.0.1:9", "the server did not answer"}}) {
    Settings::Override("host", address);
    Driver driver;
    StartAtQuietMenu(driver);
    driver.Tap("mini_games");
    driver.Wait(0.5f);
    for (int push = 0; push < 16 && !driver.PointOn("list.tiles"); ++push) {
      const Vec2 middle = driver.Reach("games");
      driver.Drag(middle - Vec2{0, 80}, middle + Vec2{0, 80}, 0.8f);
      driver.Wait(0.5f);
    }
    driver.Tap("list.tiles");
    driver.Tap("stage.play");
    driver.Expect(
        says, [&] { return driver.Shows(says); }, 60);
    EXPECT_FALSE(driver.Shows("internet")) << address;
  }
  Settings::ClearOverrides();
  std::filesystem::remove_all(folder);
}

// The hub's list, pushed up until the entry of the tile match shows.
void OpenHubAtTiles(Driver& driver) {
  StartAtQuietMenu(driver);
  driver.Tap("mini_games");
  driver.Wait(0.5f);
  for (int push = 0; push < 16 && !driver.PointOn("list.tiles.download") && !driver.PointOn("list.tiles.delete");
       ++push) {
    const Vec2 middle = driver.Reach("games");
    driver.Drag(middle - Vec2{0, 80}, middle + Vec2{0, 80}, 0.8f);
    driver.Wait(0.5f);
  }
}

// Ahead of play: the entry's button asks, downloads from a host of its own with a bar, marks the game as on the device
// and then offers to delete it, which takes the pack away again.
TEST(MiniGameDownloads, TheHubDownloadsAndDeletesAGameAheadOfPlay) {
  const auto folder = std::filesystem::temp_directory_path() / fmt::format("tolv-minigame-list-{}", getpid());
  {
    const host::HostProcess host(folder, fmt::format("--packs '{}'", app::PackFolder().string()));
    Settings::Override("host", host.Address());
    Driver driver;
    OpenHubAtTiles(driver);
    DataManager& store = DataManager::Get();
    const engine::Lifetime listener;
    std::vector<std::pair<int, bool>> ends;
    float mostProgress = -1;
    store.miniGamePacks.DownloadCompleted.Add(&listener, [&](int game, bool ok) { ends.emplace_back(game, ok); });
    store.miniGamePacks.MiniGamesProgressUpdater.Add(&listener, [&](int game, float part) {
      if (game == 15) mostProgress = std::max(mostProgress, part);
    });

    // Chosen, the game says what its arrow and its bin are for.
    driver.Tap("list.tiles");
    driver.Expect("the tile match chosen", [&] { return driver.Shows("It downloads the first time you play it"); });
    EXPECT_TRUE(driver.TextFaults().empty()) << driver.TextFaults().front();
    driver.Tap("list.tiles.download");
    driver.Reach("offline_panel.confirm_download");
    EXPECT_TRUE(driver.Shows("0.1 MB"));
    EXPECT_EQ(driver.Find("offline_panel.confirm_delete"), nullptr);
    driver.Tap("offline_panel.confirm_download");
    driver.Reach("list.tiles.delete", 30);
    EXPECT_TRUE(platform::Platform::Get().GetPacks().IsCached("earnedcoins_p15"));
    EXPECT_NE(driver.Find("list.tiles.offline"), nullptr);
    EXPECT_EQ(driver.Find("list.tiles.download"), nullptr);
    EXPECT_EQ(driver.Find("list.tiles.progress"), nullptr);
    EXPECT_GE(mostProgress, 0);
    EXPECT_EQ(ends, (std::vector<std::pair<int, bool>>{{15, true}}));

    // Tapped twice, the second download is refused while the first runs; here the pack is there, so delete.
    driver.Tap("list.tiles.delete");
    driver.Tap("offline_panel.confirm_delete");
    driver.Reach("list.tiles.download");
    EXPECT_FALSE(platform::Platform::Get().GetPacks().IsCached("earnedcoins_p15"));
    EXPECT_EQ(driver.Find("list.tiles.offline"), nullptr);

    // With the question switched off the button acts at once.
    store.gameData.DontShowMiniGame = true;
    driver.Tap("list.tiles.download");
    driver.Reach("list.tiles.delete", 30);
    EXPECT_EQ(driver.Find("offline_panel.confirm_download"), nullptr);
  }
  Settings::ClearOverrides();
  std::filesystem::remove_all(folder);
}

// A host that answers nobody: both tries fail, once reported, and the entry keeps its download button with no pack and
// no part of one left behind. Offline, the button says so and asks nothing.
TEST(MiniGameDownloads, WithoutAHostTheHubsDownloadFailsCleanly) {
  Settings::Override("host", "http://127.0.0.1:9");
  {
    Driver driver;
    OpenHubAtTiles(driver);
    DataManager& store = DataManager::Get();
    const engine::Lifetime listener;
    std::vector<std::pair<int, bool>> ends;
    store.miniGamePacks.DownloadCompleted.Add(&listener, [&](int game, bool ok) { ends.emplace_back(game, ok); });
    driver.Tap("list.tiles.download");
    driver.Tap("offline_panel.confirm_download");
    store.miniGamePacks.DownloadCustomGamesContentPack("earnedcoins_p15", 15);  // already under way: starts nothing
    driver.Expect(
        "the download's end", [&] { return !ends.empty(); }, 60);
    driver.Wait(1);
    EXPECT_EQ(ends, (std::vector<std::pair<int, bool>>{{15, false}}));
    EXPECT_TRUE(store.miniGamePacks.downloadingBundles.empty());
    driver.Reach("list.tiles.download");
    EXPECT_EQ(driver.Find("list.tiles.progress"), nullptr);
    const auto& packs = platform::Platform::Get().GetPacks();
    EXPECT_FALSE(packs.IsCached("earnedcoins_p15"));
    EXPECT_TRUE(packs.Folders().empty());
  }
  Settings::ClearOverrides();
  {
    Driver::Options options;
    options.offline = true;
    Driver driver(options);
    OpenHubAtTiles(driver);
    driver.Tap("list.tiles.download");
    driver.Wait(1);
    EXPECT_EQ(driver.Find("offline_panel.confirm_download"), nullptr);
    EXPECT_TRUE(DataManager::Get().miniGamePacks.downloadingBundles.empty());
  }
}

}  // namespace
}  // namespace tolv::playtest
