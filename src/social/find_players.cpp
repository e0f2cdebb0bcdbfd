// The find-players tab: the players of a scope who are neither friends nor asked yet, and a search by name.

#include <algorithm>

#include "data/data_manager.h"
#include "data/utility/device_tools.h"
#include "platform/platform.h"
#include "social/find_players.h"
#include "social/player_row.h"
#include "social/user_profile_manager.h"

namespace tolv::social {
namespace {

using data::DataManager;
using platform::DatabaseLink;
using platform::Platform;
using platform::SocialReply;
using platform::SocialService;

// A linear search over the whole list. An empty list holds nothing, so before the friends and
// requests are known IsStranger lets more players through than it should list.
bool Holds(const std::vector<std::string>& ids, const std::string& id) {
  return std::ranges::find(ids, id) != ids.end();
}

}  // namespace

TOLV_COMPONENT(FindPlayersTab);

// FindFriendsTabPageIndex and hub_ are left out of the fields: both are working state, one set by
// OpenFindScope and the other by OnLoad.
void FindPlayersTab::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(OpenFindFriendsWorldTabButton, OpenFindFriendsCountryTabButton, OpenFindFriendsStateTabButton,
              OpenFindFriendsCityTabButton, OpenFindFriendsCountryTabText, OpenFindFriendsStateTabText,
              OpenFindFriendsCityTabText, FindFriendsProfileTemplate, FindFriendsListContent, SearchUserNotFoundText,
              SearchFriendsSearchInputField, SearchFriendsSearchClearButton);
  TOLV_OPERATIONS(OpenFindFriendsTabPanel, OpenFindFriendsWorldTabPanel, OpenFindFriendsCountryTabPanel,
                  OpenFindFriendsStateTabPanel, OpenFindFriendsCityTabPanel, SearchFriends, RemoveSearchFriendsField);
}

// The manager is looked up once on the same object and kept in hub_. A missing one is reported as
// a problem of the scene.
void FindPlayersTab::OnLoad(Problems& problems) {
  hub_ = Self().Get<TolvUserProfileManager>();
  if (!hub_) problems.Add(Self().where, "the find-players tab stands beside the social hub's TolvUserProfileManager");
}

// Dereferences hub_ without a test, so the other methods count on OnLoad having found the manager.
TolvUserProfileManager& FindPlayersTab::Hub() const { return *hub_; }

// Touches only the field and its clear button; the listed rows and the note stay as they are.
void FindPlayersTab::ClearSearch() {
  if (SearchFriendsSearchInputField) SearchFriendsSearchInputField->SetTextSilently("");
  if (SearchFriendsSearchClearButton) SearchFriendsSearchClearButton->Hide();
}

void FindPlayersTab::OpenFindFriendsTabPanel() {
  // Index 1 is this tab and 2 the friend requests. A tap on the tab that is already open must not
  // load the list again.
  if (Hub().FriendsPageActiveIndex == 1) return;
  Hub().SetFriendsCaptions(OpenFindFriendsCountryTabText, OpenFindFriendsStateTabText, OpenFindFriendsCityTabText);
  if (!data::UtilityClass::IsConnectedToInternet()) {
    // FriendsPageActiveIndex still names the page that was open, so SetFriendsTab works with the
    // old page and not with the one just tapped.
    Hub().SetFriendsTab();
    return DataManager::Get().NoInternetPopUp.Raise();
  }
  Hub().FriendsPageActiveIndex = 1;
  Hub().SetFriendsTab();
  // Forgets the scope of the last visit. If it were still 0, OpenFindScope(0) would take the world
  // as already open and load nothing.
  FindFriendsTabPageIndex = -1;
  OpenFindScope(0);
}

// Opens one scope: 0 the world, 1 the country, 2 the state, 3 the city. The number is also the
// button's place in tabs and the SearchIndex sent to the host, so the three must keep the same
// order.
void FindPlayersTab::OpenFindScope(int scope) {
  const auto tabs = {OpenFindFriendsWorldTabButton, OpenFindFriendsCountryTabButton, OpenFindFriendsStateTabButton,
                     OpenFindFriendsCityTabButton};
  const auto select = [&tabs](int selected) { TolvUserProfileManager::SelectTab(tabs, selected); };
  // The tap is turned down by selecting the current scope again. With the world (0) still loading,
  // a tap on the country (1) ends in select(0), and the index does not move.
  if (Hub().IsFriendsPageRefreshing || FindFriendsTabPageIndex == scope) return select(FindFriendsTabPageIndex);
  Hub().SetFriendsCaptions(OpenFindFriendsCountryTabText, OpenFindFriendsStateTabText, OpenFindFriendsCityTabText);
  if (!data::UtilityClass::IsConnectedToInternet()) {
    select(FindFriendsTabPageIndex);
    return DataManager::Get().NoInternetPopUp.Raise();
  }
  // Set before the load starts, since GetPlayersListFromDB reads the scope from here once the
  // reply about the player's own requests is in.
  FindFriendsTabPageIndex = scope;
  GetAllPlayerList();
  // The new scope shows its whole list, so a search text left from the last one would not match
  // the rows.
  if (SearchFriendsSearchInputField) SearchFriendsSearchInputField->SetTextSilently("");
  if (SearchFriendsSearchClearButton) SearchFriendsSearchClearButton->Hide();
  select(scope);
}

// The first step of a chain: this clears the list and raises the flag, GetOurFriendRequest refills
// OurRequestIDs, its reply calls GetPlayersListFromDB, and that reply lowers the flag again.
// Asking for the players straight away would list some whom the player has already asked.
void FindPlayersTab::GetAllPlayerList() {
  if (Hub().PlayerID.empty() || Hub().IsFriendsPageRefreshing) return;
  Hub().IsFriendsPageRefreshing = true;
  Hub().ShowLoadingAnimation();
  if (SearchUserNotFoundText) SearchUserNotFoundText->Hide();
  if (FindFriendsListContent) FindFriendsListContent->DestroyChildren();
  Hub().GetOurFriendRequest();  // which asks for the players once it knows whom the player has asked
}

// Reads fields 0 (the player id) and 1 without checking the size, so callers test the size first.
// For player P1 with friend P2 and a pending request to P3, records of P1, P2 and P3 are refused
// and one of P4 passes, if its field 1 is not empty.
bool FindPlayersTab::IsStranger(const std::vector<std::string>& fields) const {
  return !fields[0].empty() && fields[0] != Hub().PlayerID && !fields[1].empty() &&
         !Holds(Hub().UserFriendIDs, fields[0]) && !Holds(Hub().OurRequestIDs, fields[0]);
}

// Called at the end of GetAllPlayerList's chain and by an emptied search. It does not clear the
// old rows itself; both callers have done so before.
void FindPlayersTab::GetPlayersListFromDB() {
  // The index is -1 while no scope is chosen, which the host is asked for as 0, the world.
  const int scope = std::max(FindFriendsTabPageIndex, 0);
  platform::Form form = {{"PlayerID", Hub().PlayerID}, {"SearchIndex", std::to_string(scope)}};
  for (auto& field : SocialService::Location(scope, Hub().PlayerCountry, Hub().PlayerState, Hub().PlayerCity))
    form.push_back(field);
  Platform::Get()
      .GetSocial()
      .Post(DatabaseLink::URLGetAllPlayersListFromDBLink, form)
      .Then(this, [this](const SocialReply& reply) {
        if (!reply.Ok()) SocialService::LogFailure(reply, "FETCHING PLAYERS LIST FROM DB");
        TolvUserProfileManager::TellIfUnreachable(reply);
        // Counts the rows made, not the records received: a reply with only friends in it leaves
        // this at 0 and brings up the note.
        int listed = 0;
        if (reply.Ok() && reply.text != "ERROR" && FindFriendsListContent) {
          // The size test comes first because fields 0, 1 and 6 are read after it; a shorter
          // record is passed over and the rest still listed.
          for (const std::vector<std::string>& fields : SocialService::ReadRecords(reply.text)) {
            // A host that knows no one's country still lists everyone in the world; the other scopes need theirs.
            if (fields.size() < 9 || !IsStranger(fields) || (FindFriendsTabPageIndex > 0 && fields[6].empty()))
              continue;
            Hub()
                .MakeRow(FindFriendsProfileTemplate, FindFriendsListContent)
                .InitFromFriendRecord(Hub(), fields, FindFriendsTabPageIndex);
            ++listed;
          }
        }
        // An empty list says why, rather than looking broken: on a small host everyone may be a friend already.
        if (reply.Ok() && listed == 0) ShowNote("Social_NoneToAdd");
        // Reached after a failure too. A flag left up would make OpenFindScope, GetAllPlayerList
        // and SearchFriends turn back at their first test.
        Hub().IsFriendsPageRefreshing = false;
        Hub().HideLoadingAnimation();
      });
}

// The key is set before the note is shown, so it does not appear with the text of an earlier one.
// An object without a label is still shown.
void FindPlayersTab::ShowNote(const char* key) {
  if (!SearchUserNotFoundText) return;
  if (auto* label = SearchUserNotFoundText->Get<Label>()) label->SetKey(key);
  SearchUserNotFoundText->Show();
}

// An empty text brings back the whole list of the scope, with OurRequestIDs as last fetched; other
// text goes to the host as a search.
void FindPlayersTab::SearchFriends() {
  if (Hub().IsFriendsPageRefreshing || !SearchFriendsSearchInputField) return;
  const std::string search = SearchFriendsSearchInputField->Text();
  if (search.empty()) {
    if (FindFriendsListContent) FindFriendsListContent->DestroyChildren();
    if (SearchFriendsSearchClearButton) SearchFriendsSearchClearButton->Hide();
    return GetPlayersListFromDB();
  }
  if (SearchUserNotFoundText) SearchUserNotFoundText->Hide();
  if (SearchFriendsSearchClearButton) SearchFriendsSearchClearButton->Show();
  // Raised before the request goes out, so that a second search or a change of scope cannot start
  // while this one is under way; the reply lowers it.
  Hub().IsFriendsPageRefreshing = true;
  Hub().ShowLoadingAnimation();
  if (FindFriendsListContent) FindFriendsListContent->DestroyChildren();
  SearchPlayersFromDB(search);
}

// The field is emptied first, so SearchFriends reads an empty text and takes its way back to the
// full list.
void FindPlayersTab::RemoveSearchFriendsField() {
  if (SearchFriendsSearchInputField) SearchFriendsSearchInputField->SetTextSilently("");
  SearchFriends();
}

// The search keeps to the open scope: the form carries the same SearchIndex and location fields as
// the full list.
void FindPlayersTab::SearchPlayersFromDB(const std::string& searchPlayerName) {
  const int scope = std::max(FindFriendsTabPageIndex, 0);
  platform::Form form = {{"PlayerUserName", searchPlayerName}, {"SearchIndex", std::to_string(scope)}};
  for (auto& field : SocialService::Location(scope, Hub().PlayerCountry, Hub().PlayerState, Hub().PlayerCity))
    form.push_back(field);
  Platform::Get()
      .GetSocial()
      .Post(DatabaseLink::URLSearchPlayerInDBLink, form)
      .Then(this, [this](const SocialReply& reply) {
        // The host can answer without a failure and still have no records, so its two fixed texts
        // are ruled out before the reply is read as records.
        const bool found = reply.Ok() && reply.text != "ERROR" && reply.text != "Player does not exist";
        if (!reply.Ok()) SocialService::LogFailure(reply, "FETCHING PLAYERS LIST FROM DB");
        if (!found) ShowNote("Social_NotFound");
        if (found && FindFriendsListContent) {
          for (const std::vector<std::string>& fields : SocialService::ReadRecords(reply.text)) {
            // Unlike the full list, a search does not ask for field 6 in the narrower scopes.
            if (fields.size() < 9 || !IsStranger(fields)) continue;
            // The records carry the player's own state and city, which the row shows.
            Hub()
                .MakeRow(FindFriendsProfileTemplate, FindFriendsListContent)
                .InitFromFriendRecord(Hub(), fields, FindFriendsTabPageIndex);
          }
        }
        Hub().IsFriendsPageRefreshing = false;
        Hub().HideLoadingAnimation();
      });
}

}  // namespace tolv::social
