// The rank page: players by the service's ranking in four scopes, over everybody or over friends, each scope loaded
// once a run and shown again from TolvUserProfileData until the player refreshes.

#include <fmt/format.h>

#include "data/data_manager.h"
#include "data/text/localization_manager.h"
#include "data/utility/device_tools.h"
#include "platform/platform.h"
#include "social/player_row.h"
#include "social/profile_data.h"
#include "social/rank_page.h"
#include "social/user_profile_manager.h"

namespace tolv::social {
namespace {

using data::DataManager;
using platform::DatabaseLink;
using platform::Platform;
using platform::SocialReply;
using platform::SocialService;

// Applied on both axes in AddRankRow, so the player's own row stands 5 percent larger than the
// rest of the list.
constexpr float kOwnRowScale = 1.05f;

}  // namespace

TOLV_COMPONENT(RankPage);

void RankPage::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(UserRankPage, UserRankLoadingAnimation, RankTabObjects, OpenRankWorldTabButton, OpenRankCountryTabButton,
              OpenRankStateTabButton, OpenRankCityTabButton, OpenRankCountryTabText, OpenRankStateTabText,
              OpenRankCityTabText, RankFriendsOnOffButtons, UserRankTemplate, UserRankAllListContent,
              UserRankScrollView, RankPagePlayerRankText, RankPagePlayerNameText, RankPagePlayerStarCountText,
              RankPagePlayerLevelCompletedText, RankPagePlayerImage, RankPagePlayerCountryImage);
  TOLV_OPERATIONS(ShowUserRankPage, HideUserRankPage, OpenRankWorldTabPanel, OpenRankCountryTabPanel,
                  OpenRankStateTabPanel, OpenRankCityTabPanel, OpenRankFriendsTabPanel, ClickRankPageRefresh);
}

// The manager is looked up once here, and every use of Hub() rests on it, so both components have
// to sit on the same object.
void RankPage::OnLoad(Problems& problems) {
  hub_ = Self().Get<TolvUserProfileManager>();
  if (!hub_) problems.Add(Self().where, "the rank page stands beside the social hub's TolvUserProfileManager");
}

// Valid only once OnLoad has found the manager; a missing one is reported there as a problem.
TolvUserProfileManager& RankPage::Hub() const { return *hub_; }

// Named by the menu's code and its scenes.
void TolvUserProfileManager::ShowUserRankPage() {
  // An object without a RankPage simply ignores the call.
  if (RankPage* ranks = Self().Get<RankPage>()) ranks->ShowUserRankPage();
}

// Each target may be left unset in the scene and is then skipped. The rank label is not written
// here: ShowRankList and the reply in LoadRankScope set it.
void RankPage::ShowOwnRow(const std::string& name, int stars, int levels, const PictureName& avatar) {
  if (RankPagePlayerNameText) RankPagePlayerNameText->SetText(name);
  if (RankPagePlayerStarCountText) RankPagePlayerStarCountText->SetText(std::to_string(stars));
  if (RankPagePlayerLevelCompletedText) RankPagePlayerLevelCompletedText->SetText(std::to_string(levels));
  if (RankPagePlayerImage) RankPagePlayerImage->SetPicture(avatar);
}

// Returns a reference, so a reply can store a rank through it. The table goes by scope, everybody
// before friends: scope 2 with friends 1 gives 2 * 2 + 1 = 5, PlayerFriendsStateRank. The scope
// must be 0 to 3, since the index is not checked here. The first entry lives in the hub, the
// others in this page.
int& RankPage::OwnRank(int scope, int friends) {
  int* const ranks[] = {&Hub().PlayerWorldRank, &PlayerFriendsWorldRank, &PlayerCountryRank, &PlayerFriendsCountryRank,
                        &PlayerStateRank,       &PlayerFriendsStateRank, &PlayerCityRank,    &PlayerFriendsCityRank};
  return *ranks[scope * 2 + (friends ? 1 : 0)];
}

void RankPage::ShowUserRankPage() {
  if (Hub().PlayerID.empty() || !UserRankPage) return;
  UserRankPage->Show();
  // HideUserRankPage has set the active index to -1, so this counts as a change of tab and fills
  // the list. Were the index still 0, OpenRankTab would only mark the button again.
  OpenRankTab(0);
  Hub().UpdateUI();
  Hub().UpdatePlayerCountryText();
  SetRankCaptions();
  Hub().GetPlayerRank();
}

void RankPage::HideUserRankPage() {
  if (UserRankPage) UserRankPage->Hide();
  // -1 means no scope is open. It makes the next opening fill the list again, and ShowRankList
  // answers it by emptying the list.
  RankPageActiveIndex = -1;
  RankPageShowFriends = 0;
  if (RankFriendsOnOffButtons.size() == 2) {
    RankFriendsOnOffButtons[1]->Show();
    RankFriendsOnOffButtons[0]->Hide();
  }
  if (RankTabObjects) RankTabObjects->Hide();
}

void RankPage::OpenRankTab(int scope) {
  if (RankPageActiveIndex == scope)
    return TolvUserProfileManager::SelectTab(
        {OpenRankWorldTabButton, OpenRankCountryTabButton, OpenRankStateTabButton, OpenRankCityTabButton}, scope);
  // Checked before the active index changes, so that offline the tab buttons go back to the scope
  // still open. This holds for a scope already in the cache too.
  if (!data::UtilityClass::IsConnectedToInternet()) {
    TolvUserProfileManager::SelectTab(
        {OpenRankWorldTabButton, OpenRankCountryTabButton, OpenRankStateTabButton, OpenRankCityTabButton},
        RankPageActiveIndex);
    return DataManager::Get().NoInternetPopUp.Raise();
  }
  // Has to be set before ShowRankList, which takes its scope from here.
  RankPageActiveIndex = scope;
  if (RankTabObjects) RankTabObjects->Show();
  ShowRankList();
  TolvUserProfileManager::SelectTab(
      {OpenRankWorldTabButton, OpenRankCountryTabButton, OpenRankStateTabButton, OpenRankCityTabButton}, scope);
}

// Flips between everybody and friends within the open scope. Button 0 shows while friends are on,
// button 1 while they are off, the state HideUserRankPage also restores.
void RankPage::OpenRankFriendsTabPanel() {
  RankPageShowFriends = RankPageShowFriends == 1 ? 0 : 1;
  if (RankFriendsOnOffButtons.size() == 2) {
    RankFriendsOnOffButtons[0]->SetActive(RankPageShowFriends == 1);
    RankFriendsOnOffButtons[1]->SetActive(RankPageShowFriends != 1);
  }
  ShowRankList();
}

// The fields must not be empty, as the first one is the player's id; both callers pass only
// records of at least 10 fields.
void RankPage::AddRankRow(const std::vector<std::string>& fields, int scope) {
  PlayerRow& row = Hub().MakeRow(UserRankTemplate, UserRankAllListContent);
  row.InitRankProfile(Hub(), fields, scope);
  if (fields[0] == Hub().PlayerID) row.Self().scale = {kOwnRowScale, kOwnRowScale};
}

void RankPage::ShowRankList() {
  if (Hub().PlayerID.empty() || IsRankPageRefreshing) return;
  if (RankPageActiveIndex < 0 || RankPageActiveIndex > 3) {
    if (UserRankAllListContent) UserRankAllListContent->DestroyChildren();
    return;
  }
  RecordCache& cache = TolvUserProfileData::Get().Ranks(RankPageActiveIndex, RankPageShowFriends == 1);
  // Must leave before CountRankLoadIn below: that sets IsRankPageRefreshing, and LoadRankScope
  // returns at once while it is set. A scope whose last load brought no usable record is asked for
  // again here.
  if (cache.IsEmpty()) return LoadRankScope();
  const int own = OwnRank(RankPageActiveIndex, RankPageShowFriends);
  // A stored rank of 12 reads "#12"; a negative one reads "-".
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

void RankPage::LoadRankScope() {
  if (Hub().PlayerID.empty() || IsRankPageRefreshing) return;
  if (UserRankAllListContent) UserRankAllListContent->DestroyChildren();
  // Copied, because the player may change tab or the friends switch before the replies come; the
  // cache and the own rank are then still filed under the scope that was asked for.
  const int scope = RankPageActiveIndex;
  const int friends = RankPageShowFriends;
  // SearchBy is the scope digit followed by the friends digit: the country scope, 1, over friends
  // gives "11", and the state scope, 2, over everybody gives "20". Both requests below send this
  // same form.
  platform::Form form = {{"PlayerID", Hub().PlayerID}, {"SearchBy", fmt::format("{}{}", scope, friends)}};
  for (auto& field : SocialService::Location(scope, Hub().PlayerCountry, Hub().PlayerState, Hub().PlayerCity))
    form.push_back(field);

  CountRankLoadIn();
  // Emptied before asking, so a failed load leaves the scope empty and the next ShowRankList tries
  // again instead of showing old rows.
  TolvUserProfileData::Get().Ranks(scope, friends == 1).Clear();
  Platform::Get()
      .GetSocial()
      .Post(DatabaseLink::URLGetAllPlayersRankFromDBLink, form)
      .Then(this, [=, this](const SocialReply& reply) {
        if (!reply.Ok()) SocialService::LogFailure(reply, "FETCHING RANK LIST FROM DB");
        TolvUserProfileManager::TellIfUnreachable(reply);
        // The service can also answer with the text "ERROR" in a reply that is Ok, so both are
        // tested before the records are read.
        if (reply.Ok() && reply.text != "ERROR") {
          RecordCache& cache = TolvUserProfileData::Get().Ranks(scope, friends == 1);
          for (const std::vector<std::string>& fields : SocialService::ReadRecords(reply.text)) {
            if (fields.size() < 10) continue;
            AddRankRow(fields, RankPageActiveIndex);
            // Kept as one joined string, which ShowRankList splits again with ReadFields when the
            // scope is shown from the cache.
            cache.Put(fields[0], fmt::format("{}", fmt::join(fields, "|--|--|")));
          }
        }
        // Runs on failure as well. A load left uncounted would keep IsRankPageRefreshing set, and
        // the list could be neither shown nor loaded again.
        CountRankLoadOut();
      });

  CountRankLoadIn();
  Platform::Get()
      .GetSocial()
      .Post(DatabaseLink::URLGetPlayerRankFromDBLink, form)
      .Then(this, [=, this](const SocialReply& reply) {
        if (!reply.Ok()) SocialService::LogFailure(reply, "FETCHING PLAYER RANK FROM DB");
        if (reply.Ok() && reply.text != "ERROR") {
          // Text that is not a number leaves the stored rank as it was, while the label below
          // shows "-". A rank of 0 or less also shows "-", and 7 shows "#7".
          if (const auto rank = engine::ParseInt(reply.text)) OwnRank(scope, friends) = *rank;
          if (RankPagePlayerRankText) {
            const auto rank = engine::ParseInt(reply.text);
            RankPagePlayerRankText->SetText(rank && *rank > 0 ? "#" + std::to_string(*rank) : "-");
          }
        }
        CountRankLoadOut();
      });
}

void RankPage::ClickRankPageRefresh() {
  SetRankCaptions();
  if (!data::UtilityClass::IsConnectedToInternet()) return DataManager::Get().NoInternetPopUp.Raise();
  // With no scope open the index is -1, which fits neither the cache nor OwnRank. While a load is
  // running, LoadRankScope ignores the call.
  if (RankPageActiveIndex >= 0 && RankPageActiveIndex <= 3) LoadRankScope();
  Hub().GetPlayerRank();
}

void RankPage::SetRankCaptions() {
  Hub().SetFriendsCaptions(OpenRankCountryTabText, OpenRankStateTabText, OpenRankCityTabText);
}

// The animation shows only while two or more loads are on their way: the list and the own rank of a scope.
void RankPage::CountRankLoadIn() {
  // Tests the count before raising it. From 0 the animation is shown and then hidden again by the
  // last line, as the count is now 1; from 1 it becomes 2 and the animation stays.
  if (RankPageLoadingCount++ >= 0) {
    IsRankPageRefreshing = true;
    if (UserRankLoadingAnimation) UserRankLoadingAnimation->Show();
  }
  if (RankPageLoadingCount == 1 && UserRankLoadingAnimation) UserRankLoadingAnimation->Hide();
}

// The two replies may come in either order. Going from 2 to 1 hides the animation but keeps
// IsRankPageRefreshing set; only reaching 0 clears it. The count is held at 0, so an extra call
// cannot push it below.
void RankPage::CountRankLoadOut() {
  if (--RankPageLoadingCount <= 0) {
    IsRankPageRefreshing = false;
    if (UserRankLoadingAnimation) UserRankLoadingAnimation->Hide();
    RankPageLoadingCount = 0;
  } else if (RankPageLoadingCount == 1 && UserRankLoadingAnimation) {
    UserRankLoadingAnimation->Hide();
  }
}

}  // namespace tolv::social
