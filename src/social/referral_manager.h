#pragma once

#include <optional>
#include <string>

#include "engine/engine.h"

namespace tolv::social {

// What a referral link carries: the device that shared it. No share of this game names a player in it.
struct ReferralData {
  std::string name;
  std::string playerId;
};

// The referral service: credits the player whose link brought this new installation, and collects on the sharer's
// device the gold that the players its links brought have credited. The gold reaches the balance when the invite page
// shows it; only then, once that is saved, is it taken off the host's count. There is one, kept across scenes.
class ReferralManager : public Component {
 public:
  static constexpr int giveCoin = 10;

  static ReferralManager& Get() { return *InstanceOf<ReferralManager>(); }
  static bool Exists() { return static_cast<bool>(InstanceOf<ReferralManager>()); }

  // A link token: the record's JSON, enciphered and written in Base32.
  static std::string TokenOf(const ReferralData& data);
  // `code` is the one that the host gave the player for its link (POST /friends/link).
  static std::string AddFriendsTokenOf(const std::string& playerId, const std::string& code);
  // Nothing for a token that does not read, or whose device is not one segment of letters, digits, '_' and '-'.
  static std::optional<ReferralData> DecryptToken(std::string_view token);
  // The links, on the configured host.
  static std::string ReferralLink();
  static std::string AddFriendsLink();

  // The referral link's token of this device.
  std::string OwnToken() const;
  // Takes the collected gold that has been granted and saved off the host's count, trying again at every start until
  // the host has counted it.
  void TakeGranted();

  bool OpenIntsallPopUp = false;  // collected gold waits for the invite page
  Event<> OpenReferralPopUp;

 protected:
  void OnStart() override;

 private:
  void StartInitialize();
  void ProcessReferredToken(const std::string& text);
  void AfterLevelCompleteGiveCoins();
  void Collect();

  std::string myToken;
};

}  // namespace tolv::social
