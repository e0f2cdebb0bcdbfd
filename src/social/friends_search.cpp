// The search over the friends tab's list.

#include "social/friends_search.h"

#include <algorithm>

#include "data/data_manager.h"
#include "engine/core/strings.h"
#include "platform/online/social_service.h"
#include "social/player_row.h"
#include "social/user_profile_manager.h"

namespace tolv::social {
namespace {

// Reorders the rows of the friends list by a typed text, hiding none of them. A search waits a
// moment, reads the field, and either moves the matching rows to the end or, with no text, puts
// the whole list in name order. The rows belong to the hub's UserFriendsListContent, so a search
// does not start while the hub is refilling it.
bool ContainsIgnoringCase(const std::string& text, const std::string& part) {
  return engine::ToLower(text).find(engine::ToLower(part)) != std::string::npos;
}

}  // namespace

TOLV_COMPONENT(FriendsSearch);

void FriendsSearch::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(SearchOurFriendsSearchInputField, SearchOurFriendsSearchClearButton);
  TOLV_OPERATIONS(SearchOurFriendsList, RemoveSearchFriendsList);
}

void FriendsSearch::OnLoad(Problems& problems) {
  hub_ = Self().Get<TolvUserProfileManager>();
  // The search methods use hub_ unchecked, so its absence is reported at load.
  if (!hub_) problems.Add(Self().where, "the friends' search stands beside the social hub's TolvUserProfileManager");
}

void FriendsSearch::Clear() {
  if (SearchOurFriendsSearchInputField) SearchOurFriendsSearchInputField->SetTextSilently("");
  if (SearchOurFriendsSearchClearButton) SearchOurFriendsSearchClearButton->Hide();
}

void FriendsSearch::SearchOurFriendsList() {
  if (hub_->IsFriendsPageRefreshing || !SearchOurFriendsSearchInputField) return;
  // The field is read when the delay ends, so the search takes the text as it stands then.
  After(0.01f, [this] {
    if (SearchOurFriendsSearchInputField) SearchOurFriends(SearchOurFriendsSearchInputField->Text());
  });
}

void FriendsSearch::RemoveSearchFriendsList() {
  if (SearchOurFriendsSearchInputField) SearchOurFriendsSearchInputField->SetTextSilently("");
  SearchOurFriendsList();
}

// Matching rows go to the end, those whose names begin with the text last of all; the others keep their order.
void FriendsSearch::SearchOurFriends(const std::string& search) {
  if (search.empty()) {
    if (SearchOurFriendsSearchClearButton) SearchOurFriendsSearchClearButton->Hide();
    return ResetSearchLevelFriendsCompletedList();
  }
  if (SearchOurFriendsSearchClearButton) SearchOurFriendsSearchClearButton->Show();
  if (!hub_->UserFriendsListContent) return;
  std::vector<PlayerRow*> matching;
  for (Object* row : hub_->UserFriendsListContent->Children()) {
    PlayerRow* player = row->IsActive() ? row->Get<PlayerRow>() : nullptr;
    if (player && ContainsIgnoringCase(player->PlayerUserName, search)) matching.push_back(player);
  }
  const std::string lower = engine::ToLower(search);
  // Sorted best first, then reversed, so that the best match is moved last. For "an" over Bob,
  // Anna, Dan, Andy the sort gives Andy, Anna, Dan, and the list ends as Bob, Dan, Anna, Andy.
  std::ranges::stable_sort(matching, [&lower](const PlayerRow* a, const PlayerRow* b) {
    const bool aStarts = engine::ToLower(a->PlayerUserName).starts_with(lower);
    const bool bStarts = engine::ToLower(b->PlayerUserName).starts_with(lower);
    if (aStarts != bStarts) return aStarts;
    return a->PlayerUserName < b->PlayerUserName;
  });
  std::ranges::reverse(matching);
  const int last = static_cast<int>(hub_->UserFriendsListContent->Children().size()) - 1;
  for (PlayerRow* row : matching) row->Self().SetSiblingIndex(last);
  if (hub_->UserFriendsScrollView) hub_->UserFriendsScrollView->SetVerticalPosition(1);
}

void FriendsSearch::ResetSearchLevelFriendsCompletedList() {
  if (!hub_->UserFriendsListContent) return;
  std::vector<PlayerRow*> rows;
  for (Object* row : hub_->UserFriendsListContent->Children()) {
    if (PlayerRow* player = row->Get<PlayerRow>()) rows.push_back(player);
  }
  // Placed in reverse, so the first name stands at the end, where a search puts its best match:
  // Andy, Bob, Dan become Dan, Bob, Andy. Case counts in this comparison, so "Zoe" sorts before
  // "adam".
  std::ranges::stable_sort(rows, {}, &PlayerRow::PlayerUserName);
  std::ranges::reverse(rows);
  for (int index = 0; index < std::ssize(rows); ++index) rows[index]->Self().SetSiblingIndex(index);
}

}  // namespace tolv::social
