// The find-players tab: the players of a scope who are neither friends nor asked yet, and a search by name.

#include <algorithm>

#include "data/data_manager.h"
#include "data/utility/device_tools.h"
#include "platform/platform.h"
#include "social/player_row.h"
#include "social/user_profile_manager.h"

namespace tolv::social {
namespace {

using data::DataManager;
using platform::DatabaseLink;
using platform::Platform;
using platform::SocialReply;
using platform::SocialService;

bool Holds(const std::vector<std::string>& ids, const std::string& id) {
  return std::ranges::find(ids, id) != ids.end();
}

}  // namespace

void TolvUserProfileManager::OpenFindFriendsTabPanel() {
  if (FriendsPageActiveIndex == 1) return;
  SetFriendsCaptions(OpenFindFriendsCountryTabText, OpenFindFriendsStateTabText, OpenFindFriendsCityTabText);
  if (!data::UtilityClass::IsConnectedToInternet()) {
    SetFriendsTab();
    return DataManager::Get().NoInternetPopUp.Raise();
  }
  FriendsPageActiveIndex = 1;
  SetFriendsTab();
  FindFriendsTabPageIndex = -1;
  OpenFindScope(0);
}

void TolvUserProfileManager::OpenFindScope(int scope) {
  const auto tabs = {OpenFindFriendsWorldTabButton, OpenFindFriendsCountryTabButton, OpenFindFriendsStateTabButton,
                     OpenFindFriendsCityTabButton};
  const auto select = [&tabs](int selected) { SelectTab(tabs, selected); };
  if (IsFriendsPageRefreshing || FindFriendsTabPageIndex == scope) return select(FindFriendsTabPageIndex);
  SetFriendsCaptions(OpenFindFriendsCountryTabText, OpenFindFriendsStateTabText, OpenFindFriendsCityTabText);
  if (!data::UtilityClass::IsConnectedToInternet()) {
    select(FindFriendsTabPageIndex);
    return DataManager::Get().NoInternetPopUp.Raise();
  }
  FindFriendsTabPageIndex = scope;
  GetAllPlayerList();
  if (SearchFriendsSearchInputField) SearchFriendsSearchInputField->SetTextSilently("");
  if (SearchFriendsSearchClearButton) SearchFriendsSearchClearButton->Hide();
  select(scope);
}

void TolvUserProfileManager::GetAllPlayerList() {
  if (PlayerID.empty() || IsFriendsPageRefreshing) return;
  IsFriendsPageRefreshing = true;
  ShowLoadingAnimation();
  if (SearchUserNotFoundText) SearchUserNotFoundText->Hide();
  if (FindFriendsListContent) FindFriendsListContent->DestroyChildren();
  GetOurFriendRequest();  // which asks for the players once it knows whom the player has asked
}

bool TolvUserProfileManager::IsStranger(const std::vector<std::string>& fields) const {
  return !fields[0].empty() && fields[0] != PlayerID && !fields[1].empty() && !Holds(UserFriendIDs, fields[0]) &&
         !Holds(OurRequestIDs, fields[0]);
}

void TolvUserProfileManager::GetPlayersListFromDB() {
  const int scope = std::max(FindFriendsTabPageIndex, 0);
  platform::Form form = {{"PlayerID", PlayerID}, {"SearchIndex", std::to_string(scope)}};
  for (auto& field : SocialService::Location(scope, PlayerCountry, PlayerState, PlayerCity)) form.push_back(field);
  Platform::Get()
      .GetSocial()
      .Post(DatabaseLink::URLGetAllPlayersListFromDBLink, form)
      .Then(this, [this](const SocialReply& reply) {
        if (!reply.Ok()) SocialService::LogFailure(reply, "FETCHING PLAYERS LIST FROM DB");
        TellIfUnreachable(reply);
        if (reply.Ok() && reply.text != "ERROR" && FindFriendsListContent) {
          for (const std::vector<std::string>& fields : SocialService::ReadRecords(reply.text)) {
            if (fields.size() < 9 || !IsStranger(fields) || fields[6].empty()) continue;
            MakeRow(FindFriendsProfileTemplate, FindFriendsListContent)
                .InitFromFriendRecord(*this, fields, FindFriendsTabPageIndex);
          }
        }
        IsFriendsPageRefreshing = false;
        HideLoadingAnimation();
      });
}

void TolvUserProfileManager::SearchFriends() {
  if (IsFriendsPageRefreshing || !SearchFriendsSearchInputField) return;
  const std::string search = SearchFriendsSearchInputField->Text();
  if (search.empty()) {
    if (FindFriendsListContent) FindFriendsListContent->DestroyChildren();
    if (SearchFriendsSearchClearButton) SearchFriendsSearchClearButton->Hide();
    return GetPlayersListFromDB();
  }
  if (SearchUserNotFoundText) SearchUserNotFoundText->Hide();
  if (SearchFriendsSearchClearButton) SearchFriendsSearchClearButton->Show();
  IsFriendsPageRefreshing = true;
  ShowLoadingAnimation();
  if (FindFriendsListContent) FindFriendsListContent->DestroyChildren();
  SearchPlayersFromDB(search);
}

void TolvUserProfileManager::RemoveSearchFriendsField() {
  if (SearchFriendsSearchInputField) SearchFriendsSearchInputField->SetTextSilently("");
  SearchFriends();
}

void TolvUserProfileManager::SearchPlayersFromDB(const std::string& searchPlayerName) {
  const int scope = std::max(FindFriendsTabPageIndex, 0);
  platform::Form form = {{"PlayerUserName", searchPlayerName}, {"SearchIndex", std::to_string(scope)}};
  for (auto& field : SocialService::Location(scope, PlayerCountry, PlayerState, PlayerCity)) form.push_back(field);
  Platform::Get()
      .GetSocial()
      .Post(DatabaseLink::URLSearchPlayerInDBLink, form)
      .Then(this, [this](const SocialReply& reply) {
        const bool found = reply.Ok() && reply.text != "ERROR" && reply.text != "Player does not exist";
        if (!reply.Ok()) SocialService::LogFailure(reply, "FETCHING PLAYERS LIST FROM DB");
        if (!found && SearchUserNotFoundText) SearchUserNotFoundText->Show();
        if (found && FindFriendsListContent) {
          for (const std::vector<std::string>& fields : SocialService::ReadRecords(reply.text)) {
            if (fields.size() < 9 || !IsStranger(fields)) continue;
            // The records carry the player's own state and city, which the row shows.
            MakeRow(FindFriendsProfileTemplate, FindFriendsListContent)
                .InitFromFriendRecord(*this, fields, FindFriendsTabPageIndex);
          }
        }
        IsFriendsPageRefreshing = false;
        HideLoadingAnimation();
      });
}

}  // namespace tolv::social
