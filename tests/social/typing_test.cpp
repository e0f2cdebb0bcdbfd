#include <gmock/gmock.h>

#include "data/data_manager.h"
#include "engine/ui/input_field.h"
#include "playtest/drive.h"
#include "playtest/other_player.h"
#include "social/social_steps.h"

namespace tolv::playtest {
namespace {

using data::DataManager;

// Lines of the driver's commands, as a player at the keyboard would give them; the first that fails says why.
void Commands(Driver& driver, std::initializer_list<std::string> lines) {
  for (const std::string& line : lines) {
    try {
      Perform(driver, line);
    } catch (const Failure& failure) {
      FAIL() << line << ": " << failure.what();
    }
  }
}

std::string FieldText(Driver& driver, std::string_view name) {
  const Object* field = driver.Find(name);
  return field ? field->Get<InputField>()->Text() : "(no field)";
}

// Each of the social pages' text fields, typed into by the driver's `type`: keys for the Latin letters, and an input
// method's composition for the Chinese, Japanese and Korean ones, which only counts once the word is given.
TEST(Typing, EveryTextFieldTakesWhatThePlayerTypesInAnyScript) {
  Driver driver;
  OpenSocialMenu(driver);
  const std::string own = DataManager::Get().userData.PlayerID;
  const OtherPlayer friendly('m', "\u5c0f\u660e Chen", 2, 5, 3, "Norway", "Oslo", "Oslo");
  const OtherPlayer stranger('s', "\ud55c\uc194 Park", 3, 9, 4, "Norway", "Oslo", "Oslo");
  friendly.BefriendWith(own);

  // A name of the player's own, with a Japanese word in it.
  Commands(driver, {"tap player_chip", "tap profile.shown_name.edit", "tap profile.edit_name.field",
                    "type Aiko \u6a4b\u672c\u3055\u3093", "key Return"});
  EXPECT_EQ(DataManager::Get().userData.PlayerUserName, "Aiko \u6a4b\u672c\u3055\u3093");
  EXPECT_TRUE(driver.Shows("Aiko \u6a4b\u672c\u3055\u3093"));
  Commands(driver, {"tap profile.close"});

  // A search in Korean finds the stranger; an id typed in small letters is the friend's id.
  Commands(driver, {"tap player_chip.friends", "tap friends.tabs.find_tab", "tap friends.find_page.search",
                    "type \ud55c\uc194", "key Return"});
  driver.Expect("the stranger found", [&] { return driver.Shows("\ud55c\uc194 Park"); });
  Commands(driver, {"tap friends.tabs.friends_tab", "tap friends_page.add_by_id", "tap add_by_id.id_field"});
  std::string lower = stranger.id;
  std::ranges::transform(lower, lower.begin(), [](char c) { return static_cast<char>(std::tolower(c)); });
  Commands(driver, {"type " + lower + "!", "tap add_by_id.send"});
  EXPECT_EQ(FieldText(driver, "add_by_id.id_field"), stranger.id);
  driver.Expect("the request sent", [&] { return driver.Shows("Friend request sent"); });
  Commands(driver, {"tap add_by_id.close"});

  Commands(driver, {"tap friends.close"});

  // A gift's amount takes digits alone.
  Commands(driver, {"tap player_chip.gifts", "tap gifts_page.tabs.friends_tab", "tap friends_page.rows.friend_row.give",
                    "tap value_panel.amount", "type 1x2"});
  EXPECT_EQ(FieldText(driver, "value_panel.amount"), "12");
  Commands(driver, {"tap value_panel.close", "tap gifts_page.close"});

  // A chat message, half of it in Chinese, arrives as it was typed.
  Commands(driver, {"tap player_chip.chat"});
  driver.Tap("rows.Partner " + friendly.name);  // a name with a space, which a command line cannot name
  Commands(driver, {"tap chat.conversation.input", "type \u4f60\u597d! See you at \u5317\u4eac, 8 pm.",
                    "tap chat.conversation.send"});
  driver.Expect("the message in the conversation",
                [&] { return driver.Shows("\u4f60\u597d! See you at \u5317\u4eac, 8 pm."); });
  // A smiley is drawn as one, not as a box for a missing glyph.
  Commands(driver, {"tap chat.conversation.input", "type Ferry at nine \U0001F642", "tap chat.conversation.send"});
  driver.Expect("the smiley in the conversation", [&] { return driver.Shows("Ferry at nine \U0001F642"); });
  const std::vector<std::string> faults = driver.TextFaults();
  EXPECT_TRUE(faults.empty()) << faults.front();
}

}  // namespace
}  // namespace tolv::playtest
