#include <gmock/gmock.h>

#include "data/data_manager.h"
#include "engine/assets/bitmap.h"
#include "engine/core/files.h"
#include "engine/core/settings.h"
#include "host/host_process.h"
#include "platform/device/device.h"
#include "platform/platform.h"
#include "playtest/menu_steps.h"
#include "playtest/solver.h"

namespace tolv::playtest {
namespace {

using data::DataManager;

data::GameData& Game() { return DataManager::Get().gameData; }

// The friends page, unless a push that came while the game was away has opened it.
void OpenInvitePage(Driver& driver) {
  driver.Wait(2);
  if (!driver.Find("friends_page.invite")) driver.Tap("player_chip.friends");
  driver.Tap("friends_page.invite");
}

// The link that a tap on one of the invite page's buttons copies.
std::string CopiedLink(Driver& driver, const std::string& button) {
  OpenInvitePage(driver);
  driver.Tap("invite_page." + button);
  driver.Expect("the notice", [&] { return driver.Shows("The link is on the clipboard."); });
  const std::string text = platform::Platform::Get().GetDevice().Clipboard();
  return text.substr(text.find("http"));
}

class Invite : public testing::Test {
 protected:
  void TearDown() override { Settings::ClearOverrides(); }
};

// The sharer copies its links; new installations start with them on the command line.
TEST_F(Invite, AnInviteLinkOnAFreshInstallationCreditsTheInviterOnceAndAFriendLinkMakesFriends) {
  const std::filesystem::path root = TemporaryPath("invite");
  // Eight starts on one machine sign in, and each start of a newcomer whose credit waits sends it again.
  const host::HostProcess host(root / "host", "--sign-ins-per-minute 100");
  Settings::Override("host", host.Address());
  std::string invite, befriend;
  int gold = 0;
  {
    Driver anna({.data = root / "anna"});
    StartAtSocialMenu(anna);
    invite = CopiedLink(anna, "invite_link");
    anna.Tap("invite_page.close");
    anna.Tap("friends.close");
    befriend = CopiedLink(anna, "friend_link");
    gold = Game().GoldCoinCount;
  }
  EXPECT_THAT(invite, testing::StartsWith(host.Address() + "/commonrefferal?gameid=tolv&referrer="));
  EXPECT_THAT(befriend, testing::StartsWith(host.Address() + "/join?addfriends="));
  // A newcomer's credit counts once it has played, at a start after the host has seen its stars.
  for (const char* name : {"bob", "cleo"}) {
    Driver newcomer({.data = root / name, .link = invite});
    StartAtSocialMenu(newcomer);
    EXPECT_NE(Game().InstallThroughLink, 2) << "not before it has played";
    Game().TotalStarCount = 3;
    DataManager::Get().InvokeUIUpdate();
    newcomer.Wait(2);
  }
  for (const char* name : {"bob", "cleo", "bob"}) {
    Driver newcomer({.data = root / name, .link = invite});
    StartAtSocialMenu(newcomer);
    newcomer.Expect("the credit sent", [] { return Game().InstallThroughLink == 2; });
  }
  {
    Driver dag({.data = root / "dag", .link = befriend});
    StartAtSocialMenu(dag);
    dag.Tap("player_chip.friends");
    dag.Tap("friends_page.refresh");
    dag.Expect("a friend", [&] { return dag.Shows("(1)"); });
  }
  {
    // Bob twice and Cleo once: two new players.
    Driver anna({.data = root / "anna"});
    StartAtSocialMenu(anna);
    OpenInvitePage(anna);
    anna.Expect("the reward", [&] { return anna.Shows("2 new players came with your link."); });
    EXPECT_EQ(Game().GoldCoinCount, gold + 20);
    EXPECT_EQ(Game().referredCount, 1);
    anna.Tap("invite_reward.collect");
    anna.Wait(3);
    anna.Expect("the take counted", [] { return Game().referralTakeAmount == 0; });
  }
  {
    Driver anna({.data = root / "anna"});
    StartAtSocialMenu(anna);
    OpenInvitePage(anna);
    anna.Wait(6);
    EXPECT_FALSE(anna.Find("invite_reward.collect"));
    EXPECT_EQ(Game().GoldCoinCount, gold + 20);
  }
  std::filesystem::remove_all(root);
}

// The level end's share: a picture of the whole screen, without the share button and the ways on, and the invite link.
TEST_F(Invite, TheLevelEndSharesAPictureOfTheScreenWithTheInviteLink) {
  Driver driver({.width = 1600, .height = 900});
  Solver solver(driver, 974, {.skip = true});
  solver.Solve();
  driver.GetWindow();  // the screen, which the player's game always has
  driver.Tap("result.share");
  EXPECT_FALSE(driver.Find("result.ways.home")) << "hidden while the picture is taken";
  driver.Expect("the notice", [&] { return driver.Shows("The link is on the clipboard."); });
  EXPECT_TRUE(driver.Find("result.ways.home"));
  const std::optional<Bitmap> picture =
      Bitmap::FromPng(engine::ReadFile(driver.DataFolder() / "sembrin.png").value_or(""));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 1600);
  EXPECT_EQ(picture->height, 900);
  EXPECT_THAT(platform::Platform::Get().GetDevice().Clipboard(),
              testing::HasSubstr("/commonrefferal?gameid=tolv&referrer="));
  EXPECT_TRUE(Game().IsUserShareThroughLink);
}

}  // namespace
}  // namespace tolv::playtest
