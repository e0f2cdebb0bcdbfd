#pragma once

#include <string>

#include "engine/engine.h"
#include "engine/render/label.h"
#include "engine/ui/input_field.h"

namespace tolv::social {

class TolvUserProfileManager;

// The add-by-id pop-up of the friends page, and the note under it that says what came of a request (also for a
// request sent from another player's profile). It stands beside the social hub's TolvUserProfileManager, which
// forwards the operations that scenes name.
class AddByIdPopUp : public Component {
 public:
  void Describe(Description& d) override;

  void ShowAddUserFriendPopUp();
  void HideAddUserFriendPopUp();
  void UserAddFriendID();
  void UserAddFriendShowResultText(const std::string& key);
  bool IsOpen() const { return IsInAddFriendIDPopUp; }
  // A request written: the field empties for the next.
  void ClearId();

  Ref<Object> UserAddFriendPopUp, UserAddFriendResultAlphaObject;
  Ref<InputField> UserAddFriendIDInputField;
  Ref<Label> UserAddFriendResultText;

 protected:
  void OnLoad(Problems& problems) override;

 private:
  Ref<TolvUserProfileManager> hub_;
  TaskHandle ShowAddFriendResult;
  bool IsInAddFriendIDPopUp = false;
};

}  // namespace tolv::social
