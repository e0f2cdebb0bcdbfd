// The rank page: players by the service's ranking in four scopes, over everybody or over friends, each scope loaded
// once a run and shown again from TolvUserProfileData until the player refreshes.

#include <fmt/format.h>

#include "data/data_manager.h"
#include "data/text/localization_manager.h"
#include "data/utility/device_tools.h"
#include "platform/platform.h"
#include "social/player_row.h"
#include "social/profile_data.h"
#include "social/user_profile_manager.h"

namespace tolv::social {
namespace {

using data::DataManager;
using platform::DatabaseLink;
using platform::Platform;
using platform::SocialReply;
using platform::SocialService;

constexpr float kOwnRowScale = 1.05f;

}  // namespace

int& TolvUserProfileManager::OwnRank(int scope, int friends) {
  int* const ranks[] = {&PlayerWorldRank, &PlayerFriendsWorldRank, &PlayerCountryRank, &PlayerFriendsCountryRank,
                        &PlayerStateRank, &PlayerFriendsStateRank, &PlayerCityRank,    &PlayerFriendsCityRank};
  return *ranks[scope * 2 + (friends ? 1 : 0)];
}

void TolvUserProfileManager::ShowUserRankPage() {
  if (PlayerID.empty() || !UserRankPage) return;
  UserRankPage->Show();
  OpenRankTab(0);
  UpdateUI();
  UpdatePlayerCountryText();
  SetRankCaptions();
  GetPlayerRank();
}

void TolvUserProfileManager::HideUserRankPage() {
  if (UserRankPage) UserRankPage->Hide();
  RankPageActiveIndex = -1;
  RankPageShowFriends = 0;
  if (RankFriendsOnOffButtons.size() == 2) {
    RankFriendsOnOffButtons[1]->Show();
    RankFriendsOnOffButtons[0]->Hide();
  }
  if (RankTabObjects) RankTabObjects->Hide();
}

void TolvUserProfileManager::OpenRankTab(int scope) {
  if (RankPageActiveIndex == scope)
    return SelectTab({OpenRankWorldTabButton, OpenRankCountryTabButton, OpenRankStateTabButton, OpenRankCityTabButton},
                     scope);
  if (!data::UtilityClass::IsConnectedToInternet()) {
    SelectTab({OpenRankWorldTabButton, OpenRankCountryTabButton, OpenRankStateTabButton, OpenRankCityTabButton},
              RankPageActiveIndex);
    return DataManager::Get().NoInternetPopUp.Raise();
  }
  RankPageActiveIndex = scope;
  if (RankTabObjects) RankTabObjects->Show();
  ShowRankList();
  SelectTab({OpenRankWorldTabButton, OpenRankCountryTabButton, OpenRankStateTabButton, OpenRankCityTabButton}, scope);
}

void TolvUserProfileManager::OpenRankFriendsTabPanel() {
  RankPageShowFriends = RankPageShowFriends == 1 ? 0 : 1;
  if (RankFriendsOnOffButtons.size() == 2) {
    RankFriendsOnOffButtons[0]->SetActive(RankPageShowFriends == 1);
    RankFriendsOnOffButtons[1]->SetActive(RankPageShowFriends != 1);
  }
  ShowRankList();
}

void TolvUserProfileManager::AddRankRow(const std::vector<std::string>& fields, int scope) {
  PlayerRow& row = MakeRow(UserRankTemplate, UserRankAllListContent);
  row.InitRankProfile(*this, fields, scope);
  if (fields[0] == PlayerID) row.Self().scale = {kOwnRowScale, kOwnRowScale};
}

void TolvUserProfileManager::ShowRankList() {
  if (PlayerID.empty() || IsRankPageRefreshing) return;
  if (RankPageActiveIndex < 0 || RankPageActiveIndex > 3) {
    if (UserRankAllListContent) UserRankAllListContent->DestroyChildren();
    return;
  }
  RecordCache& cache = TolvUserProfileData::Get().Ranks(RankPageActiveIndex, RankPageShowFriends == 1);
  if (cache.IsEmpty()) return LoadRankScope();
  const int own = OwnRank(RankPageActiveIndex, RankPageShowFriends);
  if (RankPagePlayerRankText) RankPagePlayerRankText->SetText(own < 0 ? "-" : "#" + std::to_string(own));
  CountRankLoadIn();
  if (UserRankAllListContent) UserRankAllListContent->DestroyChildren();
  if (UserRankScrollView) UserRankScrollView->SetVerticalPosition(1);
  for (const auto& [id, record] : cache.Entries()) {
    const std::vector<std::string> fields = SocialService::ReadFields(record);
    if (fields.size() >= 10) AddRankRow(fields, RankPageActiveIndex);
  }
  CountRankLoadOut();
}

void TolvUserProfileManager::LoadRankScope() {
  if (PlayerID.empty() || IsRankPageRefreshing) return;
  if (UserRankAllListContent) UserRankAllListContent->DestroyChildren();
  const int scope = RankPageActiveIndex;
  const int friends = RankPageShowFriends;
  platform::Form form = {{"PlayerID", PlayerID}, {"SearchBy", fmt::format("{}{}", scope, friends)}};
  for (auto& field : SocialService::Location(scope, PlayerCountry, PlayerState, PlayerCity)) form.push_back(field);

  CountRankLoadIn();
  TolvUserProfileData::Get().Ranks(scope, friends == 1).Clear();
  Platform::Get()
      .GetSocial()
      .Post(DatabaseLink::URLGetAllPlayersRankFromDBLink, form)
      .Then(this, [=, this](const SocialReply& reply) {
        if (!reply.Ok()) SocialService::LogFailure(reply, "FETCHING RANK LIST FROM DB");
        TellIfUnreachable(reply);
        if (reply.Ok() && reply.text != "ERROR") {
          RecordCache& cache = TolvUserProfileData::Get().Ranks(scope, friends == 1);
          for (const std::vector<std::string>& fields : SocialService::ReadRecords(reply.text)) {
            if (fields.size() < 10) continue;
            AddRankRow(fields, RankPageActiveIndex);
            cache.Put(fields[0], fmt::format("{}", fmt::join(fields, "|--|--|")));
          }
        }
        CountRankLoadOut();
      });

  CountRankLoadIn();
  Platform::Get()
      .GetSocial()
      .Post(DatabaseLink::URLGetPlayerRankFromDBLink, form)
      .Then(this, [=, this](const SocialReply& reply) {
        if (!reply.Ok()) SocialService::LogFailure(reply, "FETCHING PLAYER RANK FROM DB");
        if (reply.Ok() && reply.text != "ERROR") {
          if (const auto rank = engine::ParseInt(reply.text)) OwnRank(scope, friends) = *rank;
          if (RankPagePlayerRankText) {
            const auto rank = engine::ParseInt(reply.text);
            RankPagePlayerRankText->SetText(rank && *rank > 0 ? "#" + std::to_string(*rank) : "-");
          }
        }
        CountRankLoadOut();
      });
}

void TolvUserProfileManager::ClickRankPageRefresh() {
  SetRankCaptions();
  if (!data::UtilityClass::IsConnectedToInternet()) return DataManager::Get().NoInternetPopUp.Raise();
  if (RankPageActiveIndex >= 0 && RankPageActiveIndex <= 3) LoadRankScope();
  GetPlayerRank();
}

void TolvUserProfileManager::SetRankCaptions() {
  SetFriendsCaptions(OpenRankCountryTabText, OpenRankStateTabText, OpenRankCityTabText);
}

// The animation shows only while two or more loads are on their way: the list and the own rank of a scope.
void TolvUserProfileManager::CountRankLoadIn() {
  if (RankPageLoadingCount++ >= 0) {
    IsRankPageRefreshing = true;
    if (UserRankLoadingAnimation) UserRankLoadingAnimation->Show();
  }
  if (RankPageLoadingCount == 1 && UserRankLoadingAnimation) UserRankLoadingAnimation->Hide();
}

void TolvUserProfileManager::CountRankLoadOut() {
  if (--RankPageLoadingCount <= 0) {
    IsRankPageRefreshing = false;
    if (UserRankLoadingAnimation) UserRankLoadingAnimation->Hide();
    RankPageLoadingCount = 0;
  } else if (RankPageLoadingCount == 1 && UserRankLoadingAnimation) {
    UserRankLoadingAnimation->Hide();
  }
}

}  // namespace tolv::social
