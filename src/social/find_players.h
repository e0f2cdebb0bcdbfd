#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/render/label.h"
#include "engine/ui/input_field.h"
#include "engine/ui/toggle.h"

namespace tolv::social {

class TolvUserProfileManager;

// The find-players tab of the friends page: the players of a scope who are neither friends nor asked yet, and a
// search by name. It stands beside the social hub's TolvUserProfileManager, whose account and friends page it serves,
// and which forwards the tab's operations that scenes name.
class FindPlayersTab : public Component {
 public:
  void Describe(Description& d) override;

  void OpenFindFriendsTabPanel();
  void OpenFindFriendsWorldTabPanel() { OpenFindScope(0); }
  void OpenFindFriendsCountryTabPanel() { OpenFindScope(1); }
  void OpenFindFriendsStateTabPanel() { OpenFindScope(2); }
  void OpenFindFriendsCityTabPanel() { OpenFindScope(3); }
  void GetAllPlayerList();
  void GetPlayersListFromDB();
  void SearchFriends();
  void RemoveSearchFriendsField();
  // Empties the search, as the friends page does when it closes.
  void ClearSearch();

  Ref<Toggle> OpenFindFriendsWorldTabButton, OpenFindFriendsCountryTabButton, OpenFindFriendsStateTabButton,
      OpenFindFriendsCityTabButton;
  Ref<Label> OpenFindFriendsCountryTabText, OpenFindFriendsStateTabText, OpenFindFriendsCityTabText;
  Blueprint FindFriendsProfileTemplate;
  Ref<Object> FindFriendsListContent, SearchUserNotFoundText;
  Ref<InputField> SearchFriendsSearchInputField;
  Ref<Object> SearchFriendsSearchClearButton;
  int FindFriendsTabPageIndex = -1;

 protected:
  void OnLoad(Problems& problems) override;

 private:
  TolvUserProfileManager& Hub() const;
  void OpenFindScope(int scope);
  void SearchPlayersFromDB(const std::string& searchPlayerName);
  bool IsStranger(const std::vector<std::string>& fields) const;
  // The note under the search: why the list is empty.
  void ShowNote(const char* key);

  Ref<TolvUserProfileManager> hub_;
};

}  // namespace tolv::social
