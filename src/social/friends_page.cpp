// The friends page: its three tabs, the friends tab with its scopes and search, and the pop-up that asks a player by
// id.

#include <algorithm>

#include <fmt/format.h>

#include "data/data_manager.h"
#include "data/text/localization_manager.h"
#include "data/utility/device_tools.h"
#include "engine/core/strings.h"
#include "platform/platform.h"
#include "services/social_requests.h"
#include "social/add_by_id.h"
#include "social/find_players.h"
#include "social/friend_requests_tab.h"
#include "social/friends_search.h"
#include "social/player_row.h"
#include "social/profile_data.h"
#include "social/profile_page.h"
#include "social/user_profile_manager.h"

namespace tolv::social {
namespace {

using data::DataManager;
using platform::DatabaseLink;
using platform::Platform;
using platform::SocialReply;
using platform::SocialService;

}  // namespace

// Opens and closes the friends page, switches its tabs and scopes, and fills the friends list from
// a cache or from the host. FriendsPageActiveIndex picks the tab (0 friends, 1 find players, 2
// requests) and FriendsTabPageIndex the scope within the first. A scope change goes through
// SetFriendsList, which builds rows from cached records and turns to GetFriendsList when there are
// none; a refresh goes to GetFriendsList directly. Both rebuild UserFriendIDs, which WhyNotAsk
// reads, and both hold IsFriendsPageRefreshing so that they do not overlap.
PlayerRow& TolvUserProfileManager::MakeRow(const Blueprint& blueprint, const Ref<Object>& list) {
  Object& made = blueprint.Make(*list);
  // The result is dereferenced unchecked, so the blueprint must carry a PlayerRow.
  return *made.Get<PlayerRow>();
}

// Each label is optional. A place that CheckPlayerLocation turns down gets a general caption
// instead of a name.
void TolvUserProfileManager::SetFriendsCaptions(const Ref<Label>& country, const Ref<Label>& state,
                                                const Ref<Label>& city) {
  using data::LocalizationManager;
  if (country)
    country->SetText(CheckPlayerLocation(PlayerCountry) ? LocalizationManager::CountryName(PlayerCountry)
                                                        : LocalizationManager::Localize("Tolv_C_B335"));
  if (state)
    state->SetText(CheckPlayerLocation(PlayerState) ? LocalizationManager::RegionName(PlayerState)
                                                    : LocalizationManager::Localize("Tolv_C_B364"));
  if (city) {
    city->SetText(CheckPlayerLocation(PlayerCity) ? LocalizationManager::RegionName(PlayerCity)
                                                  : LocalizationManager::Localize("Tolv_C_B365"));
  }
}

void TolvUserProfileManager::ShowUserFriendsPage() {
  if (PlayerID.empty() || !UserFriendsPage) return;
  IsInFriendsPage = true;
  UserFriendsPage->Show();
  UpdateUI();
  OpenFriendsTabPanel();
}

void TolvUserProfileManager::ShowUserFriendsRequestPage() {
  if (PlayerID.empty() || !UserFriendsPage) return;
  IsInFriendsPage = true;
  UserFriendsPage->Show();
  UpdateUI();
  // The requests tab is a component of its own beside this one, so it is asked to open itself.
  if (FriendRequestsTab* requests = Self().Get<FriendRequestsTab>()) requests->OpenRequestFriendsTabPanel();
}

void TolvUserProfileManager::HideUserFriendsPage() {
  IsInFriendsPage = false;
  if (UserFriendsPage) UserFriendsPage->Hide();
  // OpenFriendsTabPanel returns at once when the index is already 0, so without this reset the
  // page would not rebuild its friends tab on the next opening. A load still running is not
  // stopped here; its callback looks at IsInFriendsPage before it touches the find-players tab.
  FriendsPageActiveIndex = -1;
  for (const Ref<Object>& tab : FriendsTabObjects) tab->Hide();
  if (FriendsSearch* search = Self().Get<FriendsSearch>()) search->Clear();
  if (FindPlayersTab* find = Self().Get<FindPlayersTab>()) find->ClearSearch();
  if (UserFriendRequestSentResultAlphaObject) UserFriendRequestSentResultAlphaObject->Hide();
  ShowFriendRequestSentResult.Stop();
}

void TolvUserProfileManager::SetFriendsTab() {
  for (const Ref<Object>& tab : FriendsTabObjects) tab->Hide();
  // An index of -1, as on a closed page, leaves every tab hidden.
  if (FriendsPageActiveIndex >= 0 && FriendsPageActiveIndex < std::ssize(FriendsTabObjects)) {
    FriendsTabObjects[FriendsPageActiveIndex]->Show();
  }
  SelectTab({OpenFriendsTabButton, OpenFindFriendsTabButton, OpenRequestFriendsTabButton}, FriendsPageActiveIndex);
}

void TolvUserProfileManager::OpenFriendsTabPanel() {
  if (FriendsPageActiveIndex == 0) return;
  FriendsPageActiveIndex = 0;
  SetFriendsTab();
  SetFriendsCaptions(OpenFriendsCountryTabText, OpenFriendsStateTabText, OpenFriendsCityTabText);
  // No scope has the index -1, so OpenFriendsScope(0) cannot take the scope for one already open
  // and skip filling the list.
  FriendsTabPageIndex = -1;
  OpenFriendsScope(0);
}

void TolvUserProfileManager::OpenFriendsScope(int scope) {
  const auto tabs = {OpenFriendsWorldTabButton, OpenFriendsCountryTabButton, OpenFriendsStateTabButton,
                     OpenFriendsCityTabButton};
  // During a load, or on a tap on the open scope, only the buttons are set again to the scope in
  // force. With scope 2 open, a tap on 3 while loading selects 2 again.
  if (IsFriendsPageRefreshing || FriendsTabPageIndex == scope) return SelectTab(tabs, FriendsTabPageIndex);
  // Set before SetFriendsList, which filters by it.
  FriendsTabPageIndex = scope;
  SetFriendsList();
  // The rows were just made anew in cache order, so a search text left in the field would no
  // longer match their order.
  if (FriendsSearch* search = Self().Get<FriendsSearch>()) search->Clear();
  SelectTab(tabs, scope);
}

// Compares one field only: scope 2 looks at the state in fields[7] and not at the country in
// fields[6]. Any scope outside 1 to 3 keeps every record. Callers must have checked that there are
// at least nine fields, since fields[8] is read unchecked.
bool TolvUserProfileManager::KeepsInScope(const std::vector<std::string>& fields, int scope) const {
  if (scope == 1) return fields[6] == PlayerCountry;
  if (scope == 2) return fields[7] == PlayerState;
  if (scope == 3) return fields[8] == PlayerCity;
  return true;
}

void TolvUserProfileManager::ShowFriendCount(size_t count) {
  if (UserFriendsCountText) UserFriendsCountText->SetText(fmt::format("({})", count));
  if (ProfilePage* profile = Self().Get<ProfilePage>()) profile->ShowFriendCount(count);
}

void TolvUserProfileManager::SetFriendsList() {
  if (PlayerID.empty() || IsFriendsPageRefreshing) return;
  RecordCache& cache = TolvUserProfileData::Get().PlayerFriends;
  // This comes before the flag is set, because GetFriendsList returns at once while it is set. An
  // empty cache does not tell "not loaded" from "no friends", so a player without friends asks the
  // host on every scope change.
  if (cache.IsEmpty()) return GetFriendsList();
  IsFriendsPageRefreshing = true;
  ShowLoadingAnimation();
  if (UserFriendsNoFriendsText) UserFriendsNoFriendsText->Hide();
  if (UserFriendsListContent) UserFriendsListContent->DestroyChildren();
  // The cache stands for the last load, so its friends are known to be friends here too.
  UserFriendIDs.clear();
  for (const auto& [id, record] : cache.Entries()) {
    // Noted before the scope filter, so that WhyNotAsk also knows the friends whose rows this
    // scope leaves out.
    UserFriendIDs.push_back(id);
    const std::vector<std::string> fields = SocialService::ReadFields(record);
    if (fields.size() < 9 || !KeepsInScope(fields, FriendsTabPageIndex) || !UserFriendsListContent) continue;
    MakeRow(UserFriendsProfileTemplate, UserFriendsListContent)
        .InitFromFriendRecord(*this, fields, FriendsTabPageIndex);
  }
  // The count is of all cached friends, whatever the scope: with 12 friends and 3 in the player's
  // city, the city tab still shows (12).
  ShowFriendCount(cache.Size());
  IsFriendsPageRefreshing = false;
  HideLoadingAnimation();
}

// Asks the host whatever the cache holds, then refills the cache, UserFriendIDs and the rows from
// one reply. The old rows and ids go before the request is sent, so until the reply comes
// WhyNotAsk does not recognise any friend.
void TolvUserProfileManager::GetFriendsList() {
  if (PlayerID.empty() || IsFriendsPageRefreshing) return;
  IsFriendsPageRefreshing = true;
  ShowLoadingAnimation();
  if (UserFriendsNoFriendsText) UserFriendsNoFriendsText->Hide();
  if (UserFriendsListContent) UserFriendsListContent->DestroyChildren();
  UserFriendIDs.clear();
  Platform::Get()
      .GetSocial()
      .Post(DatabaseLink::URLGetFriendsListFromDBLink, {{"PlayerID", PlayerID}})
      .Then(this, [this](const SocialReply& reply) {
        RecordCache& cache = TolvUserProfileData::Get().PlayerFriends;
        if (!reply.Ok()) {
          SocialService::LogFailure(reply, "FETCHING FRIENDS LIST FROM DB");
          TellIfUnreachable(reply);
          if (UserFriendsNoFriendsText) UserFriendsNoFriendsText->Show();
        }
        // Emptied for a failed reply too, so the next SetFriendsList asks the host again.
        cache.Clear();
        if (reply.Ok() && reply.text == "You Have No Friends") {
          if (UserFriendsNoFriendsText) UserFriendsNoFriendsText->Show();
        } else if (reply.Ok()) {
          for (const std::vector<std::string>& fields : SocialService::ReadRecords(reply.text)) {
            if (fields.size() < 9 || !SocialService::IsPlayerId(fields[0])) continue;
            // The fields are joined back into one string, as "a|--|--|b" for a and b, because the
            // cache keeps records whole and SetFriendsList splits them again with ReadFields.
            cache.Put(fields[0], fmt::format("{}", fmt::join(fields, "|--|--|")));
            // An id that comes twice in the reply is counted once.
            if (std::ranges::find(UserFriendIDs, fields[0]) == UserFriendIDs.end()) UserFriendIDs.push_back(fields[0]);
            if (!KeepsInScope(fields, FriendsTabPageIndex) || !UserFriendsListContent) continue;
            MakeRow(UserFriendsProfileTemplate, UserFriendsListContent)
                .InitFromFriendRecord(*this, fields, FriendsTabPageIndex);
          }
          services::SocialRequests::Get().PlayerFriends = services::SocialRequests::ParseFriends(reply.text);
        }
        ShowFriendCount(UserFriendIDs.size());
        // Reached on success and failure alike. Were the flag left set, the list could not be
        // loaded again, nor its scope changed, nor a search begun.
        IsFriendsPageRefreshing = false;
        HideLoadingAnimation();
        // One who became a friend while the find-players tab is open leaves its list at once, rather than keeping a
        // row that says the request was sent.
        FindPlayersTab* find = Self().Get<FindPlayersTab>();
        if (find && IsInFriendsPage && FriendsPageActiveIndex == 1) find->GetAllPlayerList();
      });
}

void TolvUserProfileManager::ClickFriendsPageRefresh() {
  SetFriendsCaptions(OpenFriendsCountryTabText, OpenFriendsStateTabText, OpenFriendsCityTabText);
  // Checked before any load begins, because GetFriendsList destroys the rows first: offline, the
  // player keeps the list already shown.
  if (!data::UtilityClass::IsConnectedToInternet()) return DataManager::Get().NoInternetPopUp.Raise();
  if (FriendsPageActiveIndex == 0) GetFriendsList();
  if (FindPlayersTab* find = Self().Get<FindPlayersTab>(); find && FriendsPageActiveIndex == 1)
    find->GetAllPlayerList();
  if (FriendRequestsTab* requests = Self().Get<FriendRequestsTab>(); requests && FriendsPageActiveIndex == 2)
    requests->GetFriendRequestList();
}

// Gives the text key of the first refusal that fits, so the order decides the message: the
// player's own id is named as such before the friends are searched. Friends are known from the
// last load only.
std::string TolvUserProfileManager::WhyNotAsk(const std::string& id) const {
  if (id == PlayerID) {
    Log::Info("Jor : YOU CAN'T ADD YOURSELF AS YOUR FRIEND");
    return "Tolv_C_B290";
  }
  if (id.empty()) return "Tolv_C_B285";
  if (std::ranges::find(UserFriendIDs, id) != UserFriendIDs.end()) return "Tolv_C_B287";
  // A typed id becomes part of a path of the document store, so it must be an id and nothing more.
  if (!SocialService::IsPlayerId(id)) return "Tolv_C_B285";
  return "";
}

// Named by the requests' answers and the other profile.
void TolvUserProfileManager::UserAddFriendShowResultText(const std::string& key) {
  if (AddByIdPopUp* add = Self().Get<AddByIdPopUp>()) add->UserAddFriendShowResultText(key);
}

// Without an AddByIdPopUp beside this component the answer is false.
bool TolvUserProfileManager::IsInAddFriendIDPopUp() const {
  const AddByIdPopUp* add = Self().Get<AddByIdPopUp>();
  return add && add->IsOpen();
}

}  // namespace tolv::social
