#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/ui/input_field.h"
#include "engine/ui/toggle.h"

namespace tolv::social {

class TolvUserProfileManager;

// The player's own profile: avatar, name, id, rank, counts, country and challenge record, with renaming, another
// avatar, the country shown or hidden, and deleting the account. It stands beside the social hub's
// TolvUserProfileManager, whose account it shows, and which forwards the page's operations that scenes name.
class ProfilePage : public Component {
 public:
  void Describe(Description& d) override;

  void ShowUserProfilePage();
  void HideUserProfilePage();
  void EditProfileUserName();
  void RejectEditProfileUserName();
  void AcceptEditProfileName();
  void ChangePlayerUserImage(int Index);
  void CopyUserIDToClipboard();
  void UpdatePlayerCountryVisibility(bool bIsOn);
  void GetPlayerChallengeInfo();
  void AskToDeleteAccount();
  void HideDeleteQuestion();

  // What the account shows here.
  void ShowOwn(const std::string& name, int stars, const std::string& levels, const PictureName& avatar,
               int avatarIndex, const std::string& id, const std::string& country);
  void ShowCounts(int stars, const std::string& levels);
  void ShowRank(const std::string& rank);
  void ShowFriendCount(size_t count);
  // The country's name (or "-"), whether it is shown to others, and its flag (none hides it).
  void ShowCountry(const std::string& name, bool shown, const PictureName* flag);

  // Edit object 0 shows the name, 1 the controls that change it.
  Ref<Object> UserProfilePage, DeleteAccountQuestion;
  Ref<Label> ProfileUserRankText, ProfileUserNameText, ProfileUserIDText, ProfileUserStarCountText,
      ProfileUserLevelCompletedText, ProfileUserCountryText, ProfileUserChallengeWinText, ProfileUserChallengeLostText,
      ProfileUserChallengeWinRateText, ProfileUserFriendsCountText;
  Ref<Toggle> ProfileUserCountryVisibilityToggle;
  std::vector<Ref<Object>> ProfileUserNameEditObjects;
  Ref<InputField> ProfileUserNameUpdateInputField;
  Ref<Image> ProfileUserImage, ProfileUserCountryImage;
  // The avatars to choose from, in the order of their indexes; each marks itself `chosen`.
  Ref<Object> ProfileAvatarChoices;

 protected:
  void OnLoad(Problems& problems) override;

 private:
  TolvUserProfileManager& Hub() const;

  Ref<TolvUserProfileManager> hub_;
};

}  // namespace tolv::social
