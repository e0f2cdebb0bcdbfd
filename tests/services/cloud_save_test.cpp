/*
 * Runs the game against a local host or a scripted server and checks what becomes of a player's
 * progress, sign-in, friends and ratings. The cloud tests share one key and one host, so progress
 * that one installation sends up can be brought down by another, or by the same one after its
 * files are lost. Settings overrides point the game at the server; they are set before a Driver
 * starts and cleared at the end, since they would otherwise reach the next test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "app/game.h"
#include "data/base_game_manager.h"
#include "data/data_manager.h"
#include "engine/core/files.h"
#include "engine/core/settings.h"
#include "engine/render/label.h"
#include "host/host.h"
#include "platform/online/cloud_slots.h"
#include "platform/platform.h"
#include "platform/scripted_server.h"
#include "playtest/menu_steps.h"
#include "services/game_services.h"
#include "services/link_token.h"
#include "services/social_requests.h"

namespace tolv::playtest {
namespace {

using data::DataManager;

// Every driver of a test is another installation of one user, on one host.
class CloudSave : public testing::Test {
 protected:
  // host_ is already running when the body asks for its address, because members are built first.
  CloudSave() {
    Settings::Override("host", host_.BaseAddress());
    Settings::Override("user_key", "a-key-that-both-installations-share");
  }
  ~CloudSave() override {
    Settings::ClearOverrides();
    std::filesystem::remove_all(folder_);
  }

  // Ends the level through its manager instead of playing it. The tests count on three stars for
  // each level finished this way.
  static void Finish(Driver& driver, int level) {
    driver.OpenLevel(level);
    FindByType<data::BaseGameManager>()->LoadCongratulationsPage(0, 100);
    driver.Wait(2);
  }
  // The slot is used without a check, so the level must be one that FindLevel knows.
  static int Stars(int level) {
    const auto slot = DataManager::Get().levels.FindLevel(level);
    return slot->chapter.LevelStars[slot->index];
  }
  // Starts from the menu. The cloud's side is chosen first and then confirmed, and the caller
  // restarts the game before it looks at the result.
  static void RestoreFromCloud(Driver& driver) {
    for (const char* button : {"top_bar.settings", "settings_page.restore", "cloud.keep", "keep_cloud.yes"})
      driver.Tap(button);
  }

  // Declared before host_, which takes this path when it is built. The process id keeps test runs
  // that go on side by side apart.
  std::filesystem::path folder_ = std::filesystem::temp_directory_path() / fmt::format("tolv-cloud-{}", getpid());
  host::Host host_{{.data = folder_, .packs = app::PackFolder()}};
};

TEST_F(CloudSave, ASecondInstallationGetsTheProgressOfEveryChapter) {
  {
    // The block ends the first installation before the second starts, so the second can know its
    // progress only from the host.
    Driver first;
    StartAtQuietMenu(first);
    first.Wait(1);  // The first sync is over, so what follows goes up by the later rule.
    DataManager::Get().gameData.GoldCoinCount = 40;
    Finish(first, 1091);
    Finish(first, 974);
  }
  Driver second;
  // Set before the menu opens, and so before the first sync, which then has to choose between 75
  // here and 40 in the cloud.
  DataManager::Get().gameData.GoldCoinCount = 75;
  StartAtQuietMenu(second);
  second.Wait(1);
  EXPECT_EQ(DataManager::Get().gameData.GoldCoinCount, 75);  // A first sync keeps the larger count...
  RestoreFromCloud(second);
  second.Restart();
  second.Step();
  EXPECT_EQ(DataManager::Get().gameData.GoldCoinCount, 40);  // ...and a restore does not.
  // Three stars for each of the two levels, which lie in different chapters.
  EXPECT_EQ(DataManager::Get().gameData.TotalStarCount, 6);
  EXPECT_EQ(Stars(1091), 3);
  // Level 1091 was read under the category current until now; 974 is looked up with its own
  // category current.
  DataManager::Get().gameData.CurrentLevelCategory = data::EnumLevelCategory::Tolv49;
  EXPECT_EQ(Stars(974), 3);
}

// A damaged secret makes the installation a new player to the host. The player is told, and the key, which this start
// no longer has in its settings, brings the slots back.
TEST_F(CloudSave, AfterItsSecretIsDamagedAnInstallationIsToldAndItsKeyBringsItsSlotsBack) {
  constexpr std::string_view kNewKey =
      "Nobody had given this key before: it is now yours. Choose a long one that nobody could guess.";
  Driver driver;
  StartAtQuietMenu(driver);
  EXPECT_TRUE(driver.WaitFor([&] { return driver.Shows(kNewKey); })) << "the setting's key was new";
  driver.Wait(1);
  Finish(driver, 1091);
  Settings::Override("user_key", "");
  // With the local saves gone too, the finished level is left only in the slots on the host.
  ReplaceFile(driver.DataFolder() / "installation.secret", "damaged");
  for (const char* save : {"GameData.json", "TolvLevelData.json"}) std::filesystem::remove(driver.DataFolder() / save);
  driver.Restart();
  StartAtQuietMenu(driver);
  EXPECT_TRUE(driver.WaitFor([&] {
    return driver.Shows(
        "The sign-in file was damaged: “Restore progress” in the settings brings back your cloud saves.");
  }));

  driver.Tap("top_bar.settings");
  driver.Tap("settings_page.restore");
  driver.Tap("key_panel.field");
  // A key that nobody holds is not refused: it makes another new player, whose slots are not the
  // ones sought. The panel must therefore take a second key.
  driver.Type("a-mistyped-key");
  driver.Tap("key_panel.use");
  EXPECT_TRUE(driver.WaitFor([&] { return driver.Shows(kNewKey); })) << "a mistyped key is new too";
  driver.Tap("key_panel.field");
  driver.Type("a-key-that-both-installations-share");
  driver.Tap("key_panel.use");
  driver.Reach("cloud.keep");
  EXPECT_TRUE(driver.Shows("Signed in with your key."));
  // The one level is 1091, finished before the damage. The device counts none, as its save files
  // were removed.
  EXPECT_EQ(driver.Find("cloud.levels.amount")->Get<Label>()->Text(), "1");
  EXPECT_EQ(driver.Find("device.levels.amount")->Get<Label>()->Text(), "0");
}

TEST_F(CloudSave, ADamagedCopyIsNeitherRestoredNorOverwritten) {
  Driver driver;
  StartAtQuietMenu(driver);
  driver.Wait(1);
  platform::CloudSlots& slots = platform::Platform::Get().GetSlots();
  // Puts JSON that breaks off after its first name straight into the slot, past the game's own
  // saving.
  slots.Commit(data::UtilityData::onlineSaveFileName, "{\"GoldCoinCount\":", "");
  // Asks for an upload that would replace the damaged copy if the game did not hold back.
  DataManager::Get().CloudSaveRequested.Raise();
  driver.Tap("top_bar.settings");
  driver.Tap("settings_page.restore");
  // The read is only started here; its result is taken after the wait.
  const auto text = slots.Read(data::UtilityData::onlineSaveFileName);
  driver.Wait(1);
  EXPECT_TRUE(driver.Find("restore_page.failed"));
  EXPECT_EQ(text.Result().value, "{\"GoldCoinCount\":");
}

TEST(Links, OnlyASoundTokenThatNamesAPlayerCounts) {
  using namespace services;
  app::MountBuiltInContent();
  // Six bytes are 48 bits, which fill ten characters of five bits each; no = signs pad the end.
  EXPECT_EQ(ToBase32String("foobar"), "MZXW6YTBOI");
  const std::string token = EncryptString(R"({"playerId":"p7"})");
  // The token ends at the &, so a parameter after it does no harm.
  EXPECT_EQ(FriendOfLink("tolv://x?addfriends=" + token + "&from=mail"), "p7");
  // In turn: another parameter's name, a token in lower case, one without its first three
  // characters, one that names nobody, and no token at all.
  for (const std::string& bad : {"referrer=" + token, "addfriends=" + ToLower(token), "addfriends=" + token.substr(3),
                                 "addfriends=" + EncryptString(R"({"playerId":""})"), std::string("addfriends=")}) {
    EXPECT_FALSE(FriendOfLink(bad)) << bad;
  }
}

TEST(Friends, AFailedRequestLeavesTheCache) {
  Driver driver;
  auto& social = *FindByType<services::SocialRequests>();
  // |--|--| parts the fields of a friend and |---|---| ends each friend, so this is two friends,
  // and the last mark does not begin a third.
  social.PlayerFriends = social.ParseFriends("a|--|--|Ann|--|--|1|---|---|b|--|--|Bo|--|--|2|---|---|");
  social.GetFriendsListFromDB();
  driver.Wait(0.2f);
  EXPECT_EQ(social.PlayerFriends.size(), 2);
}

TEST(SignIn, AnAccountThatRefusesTheCodeIsNoSignIn) {
  using platform::ScriptedServer;
  ScriptedServer host([](const std::string& request) {
    if (request.starts_with("POST /user/sign-in"))
      return ScriptedServer::Ok(R"({"id":"u1","name":"Ann","session":"s1"})");
    if (request.starts_with("POST /user/code")) return ScriptedServer::Ok(R"({"code":"c1"})");
    // The user and the code are granted before this, so the refusal comes at the last step, when a
    // careless sign-in might already count itself done.
    if (request.starts_with("POST /account/sign-in"))
      return ScriptedServer::Script{"HTTP/1.1 401 Unauthorized\r\nConnection: close\r\nContent-Length: 0\r\n\r\n"};
    return ScriptedServer::Script{"HTTP/1.1 404 Not Found\r\nConnection: close\r\nContent-Length: 0\r\n\r\n"};
  });
  Settings::Override("host", host.Address());
  {
    // The block ends the game while the server it talks to still stands and the override still
    // names it.
    Driver driver;
    int completed = 0;
    DataManager::Get().SignInCompleted.Add(&World::Get().Root(), [&] { ++completed; });
    const Operation<bool> signIn = services::GameServicesSaveManager::Get().StartSignIn();
    driver.Expect("the sign-in to end", [&] { return signIn.IsDone(); });
    EXPECT_FALSE(signIn.Result());
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(data::RunState::Get().Token, "");
  }
  Settings::ClearOverrides();
}

TEST(Ratings, AnEmptyRatingStringIsFilledAndTheOthersKept) {
  Driver driver;
  // A full string of 50 digits with a 4 at its end, an empty one and a short one. Only the empty
  // one may change.
  DataManager::Get().gameData.ratingValues = {std::string(49, '0') + '4', "", "3"};
  DataManager::Get().SaveGameData();
  driver.Restart();
  StartAtQuietMenu(driver);
  // The second restart shows that the filled string outlasts the run that filled it.
  driver.Restart();
  const data::RatingValues& ratings = DataManager::Get().gameData.ratingValues;
  EXPECT_EQ(ratings.rating_1_50, std::string(49, '0') + '4');
  EXPECT_EQ(ratings.rating_51_100, std::string(50, '0'));
  EXPECT_EQ(ratings.rating_101_150, "3");
}

}  // namespace
}  // namespace tolv::playtest
