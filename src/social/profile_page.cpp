// The player's own profile: avatar, name, id, rank, counts, country and challenge record, with renaming, another
// avatar, the country shown or hidden, and deleting the account.

#include "data/data_manager.h"
#include "data/text/localization_manager.h"
#include "platform/device/device.h"
#include "platform/platform.h"
#include "social/pictures.h"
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

void ShowEditMode(const std::vector<Ref<Object>>& objects, bool editing) {
  if (objects.size() < 2) return;
  if (objects[0]) objects[0]->SetActive(!editing);
  if (objects[1]) objects[1]->SetActive(editing);
}

}  // namespace

void TolvUserProfileManager::ShowUserProfilePage() {
  if (!UserProfilePage) return;
  UserProfilePage->Show();
  ShowEditMode(ProfileUserNameEditObjects, false);
  if (DeleteAccountQuestion) DeleteAccountQuestion->Hide();
  UpdateUI();
  UpdatePlayerCountryText();
  ShowWorldRank();
  GetPlayerChallengeInfo();
}

void TolvUserProfileManager::HideUserProfilePage() {
  if (UserProfilePage) UserProfilePage->Hide();
}

void TolvUserProfileManager::EditProfileUserName() {
  ShowEditMode(ProfileUserNameEditObjects, true);
  if (!ProfileUserNameUpdateInputField) return;
  ProfileUserNameUpdateInputField->SetTextSilently("");
  ProfileUserNameUpdateInputField->Focus();
}

void TolvUserProfileManager::RejectEditProfileUserName() {
  ShowEditMode(ProfileUserNameEditObjects, false);
  if (ProfileUserNameUpdateInputField) ProfileUserNameUpdateInputField->SetTextSilently("");
}

void TolvUserProfileManager::AcceptEditProfileName() {
  if (!ProfileUserNameUpdateInputField) return;
  const std::string name = ProfileUserNameUpdateInputField->Text();
  // The field leaves out what a record cannot hold; a name of blanks alone would look like none.
  if (!SocialService::IsAcceptableName(name) || name.find_first_not_of(' ') == std::string::npos) return;
  ShowEditMode(ProfileUserNameEditObjects, false);
  ProfileUserNameUpdateInputField->SetTextSilently("");
  PlayerUserName = DataManager::Get().userData.PlayerUserName = name;
  DataManager::Get().SaveUserData();
  UpdateUI();
  SendPlayerUpdate();
}

void TolvUserProfileManager::ChangePlayerUserImage(int Index) {
  if (Index == PlayerUserImageIndex || Index < 0 || Index >= TolvUserProfileImages::kCount) return;
  PlayerUserImageIndex = DataManager::Get().userData.PlayerUserImage = Index;
  DataManager::Get().SaveUserData();
  UpdateUI();
  SendPlayerUpdate();
}

void TolvUserProfileManager::CopyUserIDToClipboard() { Platform::Get().GetDevice().SetClipboard(PlayerID); }

void TolvUserProfileManager::UpdatePlayerCountryText() {
  if (PlayerCountry.empty()) {
    if (ProfileUserCountryText) ProfileUserCountryText->SetText("-");
    if (ProfileUserCountryImage) ProfileUserCountryImage->Self().Hide();
    return;
  }
  const bool shown = PlayerCountryVisibility == 1;
  if (ProfileUserCountryText) {
    ProfileUserCountryText->SetText(shown ? data::LocalizationManager::CountryName(PlayerCountry) : "-");
  }
  if (ProfileUserCountryVisibilityToggle) ProfileUserCountryVisibilityToggle->SetOnSilently(shown);
  const PictureName flag = TolvWorldFlags::GetWorldFlag(PlayerCountry);
  const RankPage* ranks = Self().Get<RankPage>();
  for (const Ref<Image>& image :
       {MainMenuUserCountryImage, ProfileUserCountryImage, ranks ? ranks->RankPagePlayerCountryImage : Ref<Image>()}) {
    if (!image) continue;
    image->SetPicture(flag);
    image->Self().Show();
  }
}

// The choice is kept in the record too, so that it holds when no location comes at the next start.
void TolvUserProfileManager::UpdatePlayerCountryVisibility(bool bIsOn) {
  PlayerCountryVisibility = bIsOn ? 1 : 0;
  DataManager::Get().userData.PlayerCountryVisibility = PlayerCountryVisibility;
  DataManager::Get().SaveUserData();
  UpdatePlayerCountryText();
  if (!PlayerID.empty()) SendLocation();
}

void TolvUserProfileManager::GetPlayerChallengeInfo() {
  if (PlayerID.empty()) return;
  Platform::Get()
      .GetSocial()
      .Post(DatabaseLink::URLGetPlayerChallengeInfoFromDB, {{"PlayerID", PlayerID}})
      .Then(this, [this](const SocialReply& reply) {
        Log::Info("Jor : GET PLAYER CHALLENGE INFO FROM DB RESPONSE TEXT {}", reply.text);
        ShowChallengeInfo(reply, ProfileUserChallengeWinText, ProfileUserChallengeLostText,
                          ProfileUserChallengeWinRateText);
      });
}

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
  if (rate) rate->SetText(fmt::format("{}%", wins + losses > 0 ? wins * 100 / (wins + losses) : 0));
}

void TolvUserProfileManager::AskToDeleteAccount() {
  if (DeleteAccountQuestion) DeleteAccountQuestion->Show();
}

}  // namespace tolv::social
