/*
 * Checks what a data folder keeps over a restart, which addresses the device opens, and how large
 * the analytics files grow. Restart builds the platform again from the same options, so whatever
 * is read after it comes from disk and not from memory.
 */
#include "platform/device/device.h"

#include <gmock/gmock.h>

#include "engine/core/files.h"
#include "platform/device/analytics.h"
#include "platform/device/preferences.h"
#include "platform/platform_fixture.h"

namespace tolv::platform {
namespace {

namespace fs = std::filesystem;
using DeviceTest = PlatformTest;

TEST_F(DeviceTest, ADataFolderHasOneGameAndOnePrivateSecret) {
  // The fixture's platform still holds this folder, so a second one on it must throw, and neither
  // failed attempt may replace the instance that Get returns.
  EXPECT_THROW(Platform{options_}, std::runtime_error);
  EXPECT_THROW(Platform({.data = options_.data / "lock/inside"}), std::runtime_error);
  EXPECT_EQ(&Platform::Get(), platform_.get());
  EXPECT_EQ(fs::status(options_.data / "installation.secret").permissions(),
            fs::perms::owner_read | fs::perms::owner_write);

  const std::string id = platform_->GetDevice().UniqueId();
  Restart();
  EXPECT_EQ(platform_->GetDevice().UniqueId(), id);
  // A platform on another folder may live beside the first, and its different id shows that the id
  // belongs to the folder.
  EXPECT_NE(Platform({.data = folder_ / "other"}).GetDevice().UniqueId(), id);
}

TEST_F(DeviceTest, PreferencesLastAndADamagedFileIsKept) {
  Preferences& preferences = platform_->GetPreferences();
  preferences.SetInt("count", -3);
  preferences.SetFloat("volume", 0.1f);
  // The text must come back with its zeros, not as the number 7.
  preferences.SetString("code", "007");
  preferences.SetInt("gone", 1);
  preferences.Remove("gone");
  Restart();
  EXPECT_EQ(platform_->GetPreferences().GetInt("count"), -3);
  EXPECT_EQ(platform_->GetPreferences().GetFloat("volume"), 0.1f);
  EXPECT_EQ(platform_->GetPreferences().GetString("code"), "007");
  EXPECT_EQ(platform_->GetPreferences().GetInt("gone", 9), 9);

  engine::ReplaceFile(options_.data / "preferences.json", "{broken");
  Restart();
  // Writing again after the damage must not cost the old bytes, which are kept under another name.
  platform_->GetPreferences().SetInt("count", 1);
  EXPECT_EQ(engine::ReadFile(options_.data / "preferences.json.damaged"), "{broken");
}

TEST_F(DeviceTest, OpensOnlyWebAndMailAddresses) {
  std::vector<std::string> opened;
  Device& device = platform_->GetDevice();
  device.onAddressOpened.Add(this, [&](const std::string& address) { opened.push_back(address); });
  for (const char* address : {"", "file:///etc/passwd", "--help", "/bin/sh", "javascript:x", " http://a.example"}) {
    EXPECT_FALSE(device.OpenAddress(address)) << address;
  }
  device.OpenAddress("HTTPS://a.example/?q=`id`");
  device.OpenAddress("mailto:help@a.example?subject=Level 3");
  // Exactly two entries: a refused address notifies nobody. The scheme keeps its capitals, while
  // backticks and spaces are percent-encoded.
  EXPECT_THAT(opened, testing::ElementsAre("HTTPS://a.example/?q=%60id%60", "mailto:help@a.example?subject=Level%203"));
}

TEST_F(DeviceTest, AnalyticsKeepTheNewestEventsWithinALimit) {
  Analytics& analytics = platform_->GetAnalytics();
  // That is 2,000,000 characters of text alone, enough to start a new file. The size check on the
  // old one would throw if it did not exist.
  for (int i = 0; i < 200; ++i) analytics.LogEvent("FILL", engine::Value::Map({{"TYPE", std::string(10000, 'x')}}));
  analytics.LogEvent("LEVEL_START", engine::Value::Map({{"LEVEL", 1091}, {"TYPE", "a\nb"}}));

  EXPECT_LE(fs::file_size(analytics.File()), Analytics::kLargestFile);
  EXPECT_LE(fs::file_size(analytics.File().string() + ".old"), Analytics::kLargestFile);
  // The line break inside the value stays escaped, so an event takes one line.
  EXPECT_TRUE(engine::ReadFile(analytics.File())
                  ->ends_with(R"("event":"LEVEL_START","parameters":{"LEVEL":1091,"TYPE":"a\nb"}})"
                              "\n"));
}

}  // namespace
}  // namespace tolv::platform
