#include "social/push_manager.h"

#include <fmt/format.h>

#include <array>

#include "data/data_manager.h"
#include "data/text/localization_manager.h"
#include "engine/core/clock.h"
#include "platform/core/digest.h"
#include "platform/device/notices.h"
#include "platform/online/pushes.h"
#include "platform/online/social_service.h"
#include "platform/platform.h"

namespace tolv::social {
namespace {

using data::DataManager;
using platform::DatabaseLink;
using platform::Platform;
using platform::SocialReply;
using platform::SocialService;

constexpr std::array<std::string_view, 13> kNames = {
    "Borrow",
    "Donate",
    "Claim",
    "ChallengeFriends",
    "AcceptChallengeFriends",
    "DeclineChallengeFriends",
    "RetryChallengeFriends",
    "ChallengeFriendsVictory",
    "ChallengeFriendsDefeat",
    "ChallengeFriendsQuit",
    "FriendAdded",
    "FriendRequest",
    "Chat",
};
constexpr std::array<std::string_view, 13> kBannerKeys = {
    "Tolv_C_B351", "Tolv_C_B352", "Tolv_C_B353", "Tolv_C_B354", "Tolv_C_B355", "Tolv_C_B356", "Tolv_C_B357",
    "Tolv_C_B358", "Tolv_C_B359", "Tolv_C_B360", "Tolv_C_B361", "Tolv_C_B362", "Tolv_C_B398",
};

constexpr const char* kChannel = "channel_id";
constexpr double kNoticeDelaySeconds = 1;

data::UserData& User() { return DataManager::Get().userData; }

std::string RegistrationOf(const std::string& player, const std::string& token) {
  return platform::Sha256(player + "|" + token);
}

}  // namespace

TOLV_COMPONENT(TolvPushManager);

void TolvPushManager::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(InGameNotificationObject, InGameNotificationText);
}

std::string_view NameOf(NotificationRequestType type) {
  const auto index = static_cast<size_t>(type);
  return index < kNames.size() ? kNames[index] : "";
}

std::optional<NotificationRequestType> NotificationRequestTypeNamed(std::string_view name) {
  for (size_t index = 0; index < kNames.size(); ++index) {
    if (kNames[index] == name) return static_cast<NotificationRequestType>(index);
  }
  return std::nullopt;
}

std::string TolvPushManager::BannerKeyOf(std::string_view kind) {
  const std::optional<NotificationRequestType> type = NotificationRequestTypeNamed(kind);
  return std::string(type ? kBannerKeys[static_cast<size_t>(*type)] : "Tolv_C_B363");
}

std::string TolvPushManager::BodyOf(const NotificationData& data) {
  const std::string& name = data.SenderPlayerName;
  switch (data.RequestType) {
    using enum NotificationRequestType;
    case Borrow:
      return fmt::format("Your friend {} requests {} {}. Please check it now!.", name, data.Amount,
                         data.RequestCoinKey);
    case Donate:
      return fmt::format("Your friend {} sent {} {}. Please claim it now!.", name, data.Amount, data.RequestCoinKey);
    case Claim:
      return fmt::format("Your friend {} has claimed your gift!! Thank you for sending {} {}, You are Great!!!", name,
                         data.Amount, data.RequestCoinKey);
    case ChallengeFriends: return "Your friend " + name + " sent a challenge. Lets beat them!.";
    case AcceptChallengeFriends: return "Your friend " + name + " has accepted your challenge!.";
    case DeclineChallengeFriends: return "Your friend " + name + " has declined your challenge!.";
    case RetryChallengeFriends: return "Your friend " + name + " is trying the challenge again!.";
    case ChallengeFriendsVictory: return "Your friend " + name + " has won the challenge!.";
    case ChallengeFriendsDefeat:
    case ChallengeFriendsQuit: return "Your friend " + name + " has lost the challenge!.";
    case FriendAdded: return name + " has added you as a friend!.";
    case FriendRequest: return name + " has sent you a friend request!.";
    case Chat: return name + " Sent a message";
  }
  return "";
}

void TolvPushManager::OnCreate() {
  DataManager::Get().OnUIUpdate.Add(this, [this] { UpdateUI(); });
  platform::Pushes& pushes = Platform::Get().GetPushes();
  pushes.onTokenReceived.Add(this, [this](const std::string&) {
    Log::Info("Jor : Received Registration Token");
    UpdateUI();
  });
  pushes.onMessageReceived.Add(this, [this](const platform::PushMessage& message) { OnMessageReceived(message); });
}

void TolvPushManager::OnStart() {
  Platform::Get().GetNotices().ClearShown();
  Platform::Get().GetPushes().RequestToken().Then(this, [](const platform::Result<std::string>& token) {
    if (!token.Ok()) Log::Warning("Jor : No push address: {}", token.error);
  });
  // The player id may come later in the run, when the account is made.
  StartRoutine([this]() -> Routine {
    co_await WaitUntil([] { return !User().PlayerID.empty() && !Platform::Get().GetPushes().Token().empty(); });
    UpdateUI();
  });
}

// Registers unless this player and this address are registered already; a failure is tried again at the next start.
void TolvPushManager::UpdateUI() {
  const std::string& token = Platform::Get().GetPushes().Token();
  if (bIsInProcess || User().PlayerID.empty() || token.empty()) return;
  if (User().IsPlayerAddedToDB && User().PushRegistration == RegistrationOf(User().PlayerID, token)) return;
  Log::Info("Jor : SIGN IN COMPLETED");
  bLoggedIn = true;
  Register();
}

void TolvPushManager::Register() {
  bIsInProcess = true;
  const std::string player = User().PlayerID;
  const std::string token = Platform::Get().GetPushes().Token();
  Platform::Get()
      .GetSocial()
      .Post(DatabaseLink::URLAddPlayerTokenIDLink, {{"PlayerID", player}, {"TokenID", token}})
      .Then(this, [this, player, token](const SocialReply& reply) {
        if (!reply.Ok()) return SocialService::LogFailure(reply, "ADDING USER TO DB");
        Log::Info("Jor : USER ADDED TO DB");
        User().IsPlayerAddedToDB = true;
        User().PushRegistration = RegistrationOf(player, token);
        DataManager::Get().SaveUserData();
        bIsInProcess = false;  // a later change of player or address registers again
      });
}

void TolvPushManager::SendNotification(const NotificationData& data) {
  SendPush(data.ReceiverPlayerID, data.RequestType == NotificationRequestType::Chat ? "" : BodyOf(data),
           data.RequestType);
}

void TolvPushManager::SendPush(const std::string& receiverPlayerId, const std::string& body,
                               NotificationRequestType type) {
  if (receiverPlayerId.empty() || !SocialService::IsPlayerId(receiverPlayerId)) return;
  Platform::Get()
      .GetSocial()
      .Post(DatabaseLink::URLGetPlayerTokenIDLink, {{"PlayerID", receiverPlayerId}})
      .Then(this, [this, body, type](const SocialReply& looked) {
        if (!looked.Ok()) return Log::Info("Jor : {}", platform::NameOf(looked.failure));
        if (looked.text.empty()) return;
        platform::Form form = {{"TokenID", looked.text}};
        if (!body.empty()) form.push_back({"Body", body});
        form.push_back({"Type", std::string(NameOf(type))});
        Platform::Get()
            .GetSocial()
            .Post(DatabaseLink::URLGetPushManagerLink, form)
            .Then(this, [](const SocialReply& sent) {
              if (!sent.Ok()) SocialService::LogFailure(sent, "SENDING NOTIFICATION");
            });
      });
}

void TolvPushManager::OnMessageReceived(const platform::PushMessage& message) {
  const auto type = message.data.find("Type");
  const std::string kind = type == message.data.end() ? "" : type->second;
  Log::Info("Jor : Received a new message from: host TYPE : {}", kind);
  data::UtilityData::Get().NotificationType = kind;
  SendInGameNotification(kind);
  if (message.openedApp || message.title.empty()) return;
  platform::Notices& notices = Platform::Get().GetNotices();
  notices.RegisterChannel({.id = kChannel, .name = "Channel Name", .description = "Channel Description"});
  notices.Post(kChannel, message.title, message.body, engine::Clock::Now() + kNoticeDelaySeconds);
}

void TolvPushManager::SendInGameNotification(std::string_view kind) {
  SendCustomInGameNotification(data::LocalizationManager::Localize(BannerKeyOf(kind)));
}

void TolvPushManager::SendCustomInGameNotification(const std::string& text) {
  InGameNotifications.push_back(text);
  ShowNextBanner();
}

void TolvPushManager::ShowNextBanner() {
  if (InGameNotifications.empty() || IsShowingInGameNotifications || !InGameNotificationObject) return;
  IsShowingInGameNotifications = true;
  if (InGameNotificationText) InGameNotificationText->SetText(InGameNotifications.front());
  InGameNotifications.pop_front();
  InGameNotificationObject->Show();
  After(kBannerSeconds, [this] {
    if (InGameNotificationObject) InGameNotificationObject->Hide();
    IsShowingInGameNotifications = false;
    ShowNextBanner();
  });
}

}  // namespace tolv::social
