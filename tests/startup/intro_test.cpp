/*
 * Plays the first-run pages through a scripted driver, then reads the game data, the platform and
 * the page itself to see what the taps did. One fixture owns the driver and clears the setting
 * overrides afterwards. Settings and game data are reached through static calls, so an override
 * goes in before the step that depends on it.
 */
#include <gmock/gmock.h>

#include "data/data_manager.h"
#include "engine/core/settings.h"
#include "engine/temporary_content.h"
#include "platform/device/device.h"
#include "platform/online/sign_in.h"
#include "platform/platform.h"
#include "playtest/driver.h"
#include "startup/mail_link.h"

namespace tolv::startup {
namespace {

using platform::Platform;

const data::GameData& Game() { return data::DataManager::Get().gameData; }

class IntroTest : public testing::Test {
 protected:
  // Overrides are kept outside the fixture, so without this they would still be set for the next
  // test in the process.
  ~IntroTest() override { Settings::ClearOverrides(); }
  playtest::Driver driver_;
};

TEST_F(IntroTest, OnlyTheFirstRunAsksAndItsAnswersAreKept) {
  const engine::TemporaryContent emptyMenu{{"pages/menu.yaml", "anchor: fill"}};
  driver_.Start();
  driver_.Tap("privacy.accept");
  EXPECT_TRUE(Platform::Get().GetAccounts().IsSignedIn());
  driver_.Wait(0.4f);
  driver_.Tap("language_3");
  EXPECT_TRUE(driver_.Shows("Continuer"));
  driver_.Tap("languages.continue");
  driver_.ExpectScene("NewMainMenu");

  // No page is tapped after this restart: the menu has to come up from the kept answers alone.
  driver_.Restart();
  driver_.Start();
  driver_.ExpectScene("NewMainMenu", 4);
  EXPECT_EQ(Game().currentLang, "FRENCH");
  EXPECT_EQ(Game().PlayerSessionCount, 2);
  EXPECT_TRUE(data::DataManager::Get().versionData.IsCurrentVersion236);
}

TEST_F(IntroTest, OnlyALinkWithAnAddressIsShown) {
  Settings::Override("privacy_policy", "https://example.org/privacy");
  std::string opened;
  driver_.Start();
  Platform::Get().GetDevice().onAddressOpened.Add(&World::Get().Root(), [&](const std::string& to) { opened = to; });
  driver_.Reach("privacy.policy");
  driver_.Wait(0.4f);
  driver_.Tap("privacy.policy");
  EXPECT_EQ(opened, "https://example.org/privacy");
  // Just the policy address is overridden, so the terms link is expected to be absent.
  EXPECT_EQ(driver_.Find("privacy.terms"), nullptr);
  EXPECT_FALSE(Game().PrivacyPolicyAccepted);
}

TEST_F(IntroTest, TheFeedbackMailIsEncoded) {
  // Has to come before the override, as it checks the case without an address.
  EXPECT_EQ(FeedbackMailLink(), "");
  Settings::Override("support_mail", "help@example.org");
  EXPECT_THAT(FeedbackMailLink(), testing::StartsWith("mailto:help@example.org?subject=Regarding%20Issue%2FFeedback"
                                                      "&body=Hello%20Brask%2C%0A%0AGame"));
}

}  // namespace
}  // namespace tolv::startup
