// The player's own profile: avatar, name, id, rank, counts, country and challenge record, with renaming, another
// avatar, the country shown or hidden, and deleting the account.

#include "social/profile_page.h"
#include "data/data_manager.h"
#include "data/text/localization_manager.h"
#include "platform/device/device.h"
#include "platform/platform.h"
#include "social/pictures.h"
#include "social/player_card.h"
#include "social/player_row.h"
#include "social/rank_page.h"
#include "social/user_profile_manager.h"

namespace tolv::social {
namespace {

using data::DataManager;
using platform::DatabaseLink;
using platform::Platform;
using platform::SocialReply;
using platform::SocialService;

// Swaps the name for the controls that change it, or back. The two objects go together, so a list
// short of either leaves everything as it is.
void ShowEditMode(const std::vector<Ref<Object>>& objects, bool editing) {
  if (objects.size() < 2) return;
  if (objects[0]) objects[0]->SetActive(!editing);
  if (objects[1]) objects[1]->SetActive(editing);
}

}  // namespace

TOLV_COMPONENT(ProfilePage);

void ProfilePage::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(UserProfilePage, DeleteAccountQuestion, ProfileUserRankText, ProfileUserNameText, ProfileUserIDText,
              ProfileUserStarCountText, ProfileUserLevelCompletedText, ProfileUserCountryText,
              ProfileUserChallengeWinText, ProfileUserChallengeLostText, ProfileUserChallengeWinRateText,
              ProfileUserFriendsCountText, ProfileUserCountryVisibilityToggle, ProfileUserNameEditObjects,
              ProfileUserNameUpdateInputField, ProfileUserImage, ProfileUserCountryImage, ProfileAvatarChoices);
  TOLV_OPERATIONS(ShowUserProfilePage, HideUserProfilePage, EditProfileUserName, RejectEditProfileUserName,
                  AcceptEditProfileName, ChangePlayerUserImage, CopyUserIDToClipboard, UpdatePlayerCountryVisibility,
                  AskToDeleteAccount);
}

// Looks the manager up once, on the page's own object. Hub() dereferences it without a check, so a
// scene that lacks one is reported here at load.
void ProfilePage::OnLoad(Problems& problems) {
  hub_ = Self().Get<TolvUserProfileManager>();
  if (!hub_) problems.Add(Self().where, "the profile page stands beside the social hub's TolvUserProfileManager");
}

TolvUserProfileManager& ProfilePage::Hub() const { return *hub_; }

// Named by the menu's code.
void TolvUserProfileManager::ShowUserProfilePage() {
  if (ProfilePage* profile = Self().Get<ProfilePage>()) profile->ShowUserProfilePage();
}

void TolvUserProfileManager::GetPlayerChallengeInfo() {
  if (ProfilePage* profile = Self().Get<ProfilePage>()) profile->GetPlayerChallengeInfo();
}

void ProfilePage::ShowOwn(const std::string& name, int stars, const std::string& levels, const PictureName& avatar,
                          int avatarIndex, const std::string& id, const std::string& country) {
  if (ProfileUserNameText) ProfileUserNameText->SetText(name);
  ShowCounts(stars, levels);
  if (ProfileUserImage) ProfileUserImage->SetPicture(avatar);
  if (ProfileAvatarChoices) {
    int index = 0;
    for (Object* choice : ProfileAvatarChoices->Children()) {
      // The position among the children is the avatar's index: with avatarIndex 2 the third child
      // is marked and the others unmarked. A child without a mark still counts.
      if (Object* chosen = choice->Find("chosen")) chosen->SetActive(index == avatarIndex);
      ++index;
    }
  }
  if (ProfileUserIDText) ProfileUserIDText->SetText(id);
  // ShowCountry writes the same label, so the later of the two calls decides what it says.
  if (ProfileUserCountryText) ProfileUserCountryText->SetText(country);
}

void ProfilePage::ShowCounts(int stars, const std::string& levels) {
  if (ProfileUserStarCountText) ProfileUserStarCountText->SetText(std::to_string(stars));
  if (ProfileUserLevelCompletedText) ProfileUserLevelCompletedText->SetText(levels);
}

void ProfilePage::ShowRank(const std::string& rank) {
  if (ProfileUserRankText) ProfileUserRankText->SetText(rank);
}

void ProfilePage::ShowFriendCount(size_t count) {
  if (ProfileUserFriendsCountText) ProfileUserFriendsCountText->SetText(std::to_string(count));
}

void ProfilePage::ShowCountry(const std::string& name, bool shown, const PictureName* flag) {
  if (ProfileUserCountryText) ProfileUserCountryText->SetText(name);
  // No flag means that no country is known: the picture goes and the toggle keeps its state.
  if (!flag) {
    if (ProfileUserCountryImage) ProfileUserCountryImage->Self().Hide();
    return;
  }
  // Set silently, because a reported change could run UpdatePlayerCountryVisibility, which saves,
  // sends the location and comes back here through UpdatePlayerCountryText.
  if (ProfileUserCountryVisibilityToggle) ProfileUserCountryVisibilityToggle->SetOnSilently(shown);
  if (ProfileUserCountryImage) {
    ProfileUserCountryImage->SetPicture(*flag);
    ProfileUserCountryImage->Self().Show();
  }
}

void ProfilePage::HideDeleteQuestion() {
  if (DeleteAccountQuestion) DeleteAccountQuestion->Hide();
}

// Opens the page in its resting state: a rename or a delete question left open at the last visit
// is closed before the contents are refreshed. The challenge record is asked of the service and
// arrives later.
void ProfilePage::ShowUserProfilePage() {
  if (!UserProfilePage) return;
  UserProfilePage->Show();
  ShowEditMode(ProfileUserNameEditObjects, false);
  if (DeleteAccountQuestion) DeleteAccountQuestion->Hide();
  Hub().UpdateUI();
  Hub().UpdatePlayerCountryText();
  Hub().ShowWorldRank();
  GetPlayerChallengeInfo();
}

void ProfilePage::HideUserProfilePage() {
  if (UserProfilePage) UserProfilePage->Hide();
}

void ProfilePage::EditProfileUserName() {
  ShowEditMode(ProfileUserNameEditObjects, true);
  if (!ProfileUserNameUpdateInputField) return;
  ProfileUserNameUpdateInputField->SetTextSilently("");
  ProfileUserNameUpdateInputField->Focus();
}

void ProfilePage::RejectEditProfileUserName() {
  ShowEditMode(ProfileUserNameEditObjects, false);
  if (ProfileUserNameUpdateInputField) ProfileUserNameUpdateInputField->SetTextSilently("");
}

void ProfilePage::AcceptEditProfileName() {
  if (!ProfileUserNameUpdateInputField) return;
  const std::string name = ProfileUserNameUpdateInputField->Text();
  // The field leaves out what a record cannot hold; a name of blanks alone would look like none.
  if (!SocialService::IsAcceptableName(name) || name.find_first_not_of(' ') == std::string::npos) return;
  // Reached only with a usable name; a refused one leaves the controls open with the text still in
  // them for the player to correct.
  ShowEditMode(ProfileUserNameEditObjects, false);
  ProfileUserNameUpdateInputField->SetTextSilently("");
  // The hub and the saved data each hold the name and have to agree: both change before the save,
  // the redraw and the update to the service.
  Hub().PlayerUserName = DataManager::Get().userData.PlayerUserName = name;
  DataManager::Get().SaveUserData();
  Hub().UpdateUI();
  Hub().SendPlayerUpdate();
}

void ProfilePage::ChangePlayerUserImage(int Index) {
  // Indexes run from 0 to kCount - 1. Choosing the present avatar again changes nothing, so it
  // costs no save and no call to the service.
  if (Index == Hub().PlayerUserImageIndex || Index < 0 || Index >= TolvUserProfileImages::kCount) return;
  Hub().PlayerUserImageIndex = DataManager::Get().userData.PlayerUserImage = Index;
  DataManager::Get().SaveUserData();
  Hub().UpdateUI();
  Hub().SendPlayerUpdate();
}

void ProfilePage::CopyUserIDToClipboard() { Platform::Get().GetDevice().SetClipboard(Hub().PlayerID); }

// Brings the country up to date on the profile, the player card and the rank page, any of which
// may be missing. With visibility 0 the profile's text is "-" and its toggle off, while the flag
// is still set in all three places.
void TolvUserProfileManager::UpdatePlayerCountryText() {
  ProfilePage* profile = Self().Get<ProfilePage>();
  // Without a country there is no flag to fetch; the card and the rank page keep what they show.
  if (PlayerCountry.empty()) {
    if (profile) profile->ShowCountry("-", PlayerCountryVisibility == 1, nullptr);
    return;
  }
  const bool shown = PlayerCountryVisibility == 1;
  const PictureName flag = TolvWorldFlags::GetWorldFlag(PlayerCountry);
  if (profile) profile->ShowCountry(shown ? data::LocalizationManager::CountryName(PlayerCountry) : "-", shown, &flag);
  if (PlayerCard* card = Self().Get<PlayerCard>()) card->ShowFlag(flag);
  if (const RankPage* ranks = Self().Get<RankPage>(); ranks && ranks->RankPagePlayerCountryImage) {
    ranks->RankPagePlayerCountryImage->SetPicture(flag);
    ranks->RankPagePlayerCountryImage->Self().Show();
  }
}

// The choice is kept in the record too, so that it holds when no location comes at the next start.
void ProfilePage::UpdatePlayerCountryVisibility(bool bIsOn) {
  Hub().PlayerCountryVisibility = bIsOn ? 1 : 0;
  DataManager::Get().userData.PlayerCountryVisibility = Hub().PlayerCountryVisibility;
  DataManager::Get().SaveUserData();
  Hub().UpdatePlayerCountryText();
  // Without an id there is no account to send for; the choice is saved all the same.
  if (!Hub().PlayerID.empty()) Hub().SendLocation();
}

// Hands the service's reply to the hub together with this page's own labels. Without a player id
// nothing is asked and the labels stay as they are.
void ProfilePage::GetPlayerChallengeInfo() {
  if (Hub().PlayerID.empty()) return;
  Platform::Get()
      .GetSocial()
      .Post(DatabaseLink::URLGetPlayerChallengeInfoFromDB, {{"PlayerID", Hub().PlayerID}})
      .Then(this, [this](const SocialReply& reply) {
        Log::Info("Jor : GET PLAYER CHALLENGE INFO FROM DB RESPONSE TEXT {}", reply.text);
        Hub().ShowChallengeInfo(reply, ProfileUserChallengeWinText, ProfileUserChallengeLostText,
                                ProfileUserChallengeWinRateText);
      });
}

// "3|---|---|1" gives 3 wins and 1 loss, a rate of 300 / 4 = 75%. A failed call and "No Data" both
// show 0, 0 and 0%, and a missing or unreadable part counts as 0. The labels are passed in, so the
// method is not tied to one page, and each may be null.
void TolvUserProfileManager::ShowChallengeInfo(const SocialReply& reply, const Ref<Label>& won, const Ref<Label>& lost,
                                               const Ref<Label>& rate) {
  int wins = 0;
  int losses = 0;
  if (reply.Ok() && reply.text != "No Data") {
    const std::vector<std::string> values = engine::Split(reply.text, "|---|---|");
    wins = values.size() > 0 ? WholeNumber(values[0]) : 0;
    losses = values.size() > 1 ? WholeNumber(values[1]) : 0;
  }
  if (won) won->SetText(std::to_string(wins));
  if (lost) lost->SetText(std::to_string(losses));
  // Whole-number division rounds down: 2 wins and 1 loss give 66%. With no challenge won or lost
  // the division is skipped, as it would be by zero.
  if (rate) rate->SetText(fmt::format("{}%", wins + losses > 0 ? wins * 100 / (wins + losses) : 0));
}

// Only puts the question up; nothing is deleted here. HideDeleteQuestion takes it down, and so
// does opening the page again.
void ProfilePage::AskToDeleteAccount() {
  if (DeleteAccountQuestion) DeleteAccountQuestion->Show();
}

}  // namespace tolv::social
