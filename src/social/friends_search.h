#pragma once

#include <string>

#include "engine/engine.h"
#include "engine/ui/input_field.h"

namespace tolv::social {

class TolvUserProfileManager;

// The search over the friends tab's list: matching rows go to the end, those whose names begin with the text last of
// all; clearing it puts the rows back in name order. It stands beside the social hub's TolvUserProfileManager, whose
// list it orders, and which forwards the operations that scenes name.
class FriendsSearch : public Component {
 public:
  void Describe(Description& d) override;

  void SearchOurFriendsList();
  void RemoveSearchFriendsList();
  // Empties the search, as the friends page does when it closes.
  void Clear();

  Ref<InputField> SearchOurFriendsSearchInputField;
  Ref<Object> SearchOurFriendsSearchClearButton;

 protected:
  void OnLoad(Problems& problems) override;

 private:
  void SearchOurFriends(const std::string& search);
  void ResetSearchLevelFriendsCompletedList();

  Ref<TolvUserProfileManager> hub_;
};

}  // namespace tolv::social
