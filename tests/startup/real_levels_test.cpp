// The game's own levels, through the menu and the embedded host.

#include <gmock/gmock.h>

#include "data/data_manager.h"
#include "engine/core/settings.h"
#include "platform/packs/pack_store.h"
#include "platform/platform.h"
#include "playtest/menu_steps.h"
#include "playtest/solver.h"

namespace tolv::playtest {
namespace {

using platform::Platform;
using testing::ElementsAre;
using testing::IsEmpty;

class RealLevels : public testing::Test {
 protected:
  ~RealLevels() override { Settings::ClearOverrides(); }

  // The override comes before the restart, so that the new run is offline from its first moment.
  void ComeBackOffline() {
    Settings::Override("offline", "true");
    driver.Restart();
    StartAtQuietMenu(driver);
  }

  Driver driver;
};

TEST_F(RealLevels, OfflineTheFirstCaseAndThePrefetchedSecondPlayAndAFinishedOneIsDeleted) {
  StartAtQuietMenu(driver);
  driver.Tap("way_on.continue");
  driver.ExpectScene("Tolv_1091");
  driver.Wait(1);
  // The folder holds the next level, 1092, while 1091 is still being played; 1091 itself is not
  // among the packs.
  EXPECT_THAT(Platform::Get().GetPacks().Folders(), ElementsAre("level_1092"));

  // From here on 1092 can come only from the pack fetched above.
  ComeBackOffline();
  driver.Tap("way_on.continue");
  driver.ExpectScene("Tolv_1091");
  Solver(driver, 1091, {.skip = true}).Solve();
  driver.Tap("reward.collect");
  driver.Tap("result.next");
  driver.ExpectScene("Tolv_1092");
  Solver(driver, 1092, {.skip = true}).Solve();
  driver.Wait(1);
  // The finished level has to go from both pack stores and from the list in the game data, or one
  // of them would still name a level that is gone.
  EXPECT_THAT(Platform::Get().GetPacks().Folders(), IsEmpty());
  EXPECT_THAT(Platform::Get().GetTextPacks().Folders(), IsEmpty());
  EXPECT_THAT(data::DataManager::Get().gameData.DownloadedTolvLevels, IsEmpty());
}

}  // namespace
}  // namespace tolv::playtest
