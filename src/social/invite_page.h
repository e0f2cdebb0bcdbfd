#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/render/label.h"

namespace tolv::social {

// Hands a text, and a picture with it, to whoever the player shares with. This machine has no share sheet: the text
// goes to the clipboard, and a notice says so. There is one, kept across scenes.
class ShareSheet : public Component {
 public:
  static ShareSheet& Get() { return *InstanceOf<ShareSheet>(); }
  static bool Exists() { return static_cast<bool>(InstanceOf<ShareSheet>()); }

  void Describe(Description& d) override;
  void Share(const std::string& subject, const std::string& text, const std::string& picture = "");

  Ref<Object> notice;
};

// The invite page: the links that bring friends, and the gold that the players they brought have credited.
class ReferralUIManager : public Component {
 public:
  void Describe(Description& d) override;

  void Open();
  void Close();
  // The referral link: every new player who starts with it credits this player.
  void ShareText();
  // The add-friend link: whoever starts with it becomes this player's friend.
  void ShareAddFriendsLink();
  void EnablePopUpCheck();
  void ClaimPopUp();

  Ref<Object> page, ReceiveCoinInstallPopUp, ClaimButton;
  Ref<Label> numberOfReferredPerson, goldCoinCount;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  void EnableReceivePopUp();
  int granted_ = 0;
};

// The milestone share of the level-end page: a picture of the screen, with the decorations hidden, and the referral
// link.
class LevelCompleteRewardShare : public Component {
 public:
  void Describe(Description& d) override;
  void AddScreenShot();

  std::vector<Ref<Object>> hideObjects;

 private:
  Routine Capture();
};

}  // namespace tolv::social
