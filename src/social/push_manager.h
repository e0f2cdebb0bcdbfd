#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/render/label.h"

namespace tolv::platform {
struct PushMessage;
}

namespace tolv::social {

// The kinds of push. Their names travel as text, in the relay's "Type" and in what arrives.
enum class NotificationRequestType {
  Borrow = 0,
  Donate = 1,
  Claim = 2,
  ChallengeFriends = 3,
  AcceptChallengeFriends = 4,
  DeclineChallengeFriends = 5,
  RetryChallengeFriends = 6,
  ChallengeFriendsVictory = 7,
  ChallengeFriendsDefeat = 8,
  ChallengeFriendsQuit = 9,
  FriendAdded = 10,
  FriendRequest = 11,
  Chat = 12,
  // Added after the others, so that their numbers stay: the friend asked has said no.
  DeclineBorrow = 13,
  // And the friend has taken this player off their friends.
  RemoveFriend = 14,
};

// "Borrow"
std::string_view NameOf(NotificationRequestType type);
std::optional<NotificationRequestType> NotificationRequestTypeNamed(std::string_view name);

// A push to another player.
struct NotificationData {
  std::string ReceiverPlayerID;
  std::string SenderPlayerName;  // for a challenge, followed by " (TARGET)"
  NotificationRequestType RequestType = NotificationRequestType::Borrow;
  std::string RequestCoinKey;  // "Gold Coin", "Silver Coin" or "Key"; for Borrow, Donate and Claim
  int Amount = 0;
};

// The push client: registers this installation's push address for the player, sends pushes for every part of the
// game through the host's relay, and shows what arrives as banners, one at a time, and as local notifications when
// the game is running. There is one, kept across scenes.
//
//   TolvPushManager::Get().SendNotification({.ReceiverPlayerID = friendId, .SenderPlayerName = ownName,
//                                            .RequestType = NotificationRequestType::Donate,
//                                            .RequestCoinKey = "Gold Coin", .Amount = 10});
class TolvPushManager : public Component {
 public:
  static constexpr float kBannerSeconds = 6;
  // A banner with others waiting behind it gives way sooner, so that a run of news does not hold the foot of the
  // screen for long.
  static constexpr float kQueuedBannerSeconds = 2;
  // The page that a tapped banner of a settled challenge asks for: the challenges' history.
  static constexpr std::string_view kChallengeHistoryPage = "ChallengeHistory";

  static TolvPushManager& Get() { return *InstanceOf<TolvPushManager>(); }
  static bool Exists() { return static_cast<bool>(InstanceOf<TolvPushManager>()); }

  void Describe(Description& d) override;

  // Looks the receiver's address up and hands the relay the kind's text. Nothing for a receiver with no address.
  void SendNotification(const NotificationData& data);
  // The same with a body of the sender's own, as the chat sends it.
  void SendPush(const std::string& receiverPlayerId, const std::string& body, NotificationRequestType type);
  // Queues a ready text as a banner; `headline` says who it is from and what, `kind` is the push kind it came as.
  void SendCustomInGameNotification(const std::string& text, const std::string& headline = "",
                                    const std::string& kind = "");
  // Who sent a push of this kind, and for gifts and asks the amount: read back from its body, which the sender
  // wrote by BodyOf. Empty when the body is not of that form.
  struct Sender {
    std::string name;
    int amount = 0;
    std::string currency;  // "Gold Coin", "Silver Coin", "Key"
  };
  static std::optional<Sender> SenderOf(std::string_view kind, const std::string& body);
  // The banner's first line: the friend's name, and the amount of a gift or an ask.
  static std::string HeadlineOf(std::string_view kind, const Sender& sender);
  // The banner shown now was tapped: it goes, and the page of its kind opens where a page can.
  void BannerTapped();
  // An ask this game sent, so that the gift that answers it reads as that answer when its push comes. The push of a
  // gift has one form for both, which older installations read; only the asker's own game can tell them apart.
  void NoteAskSent(Sender ask);
  // Raised with the push kind whose page a tapped banner asks for.
  Event<const std::string&> bannerTapped;
  // Raised with the kind of every push that arrives, before its banner, so that an open page can follow it.
  Event<const std::string&> pushArrived;
  // What the relay is given as the body of a push of this kind.
  static std::string BodyOf(const NotificationData& data);
  // The text key of the banner of a kind's name; "Tolv_C_B363" for any other name.
  static std::string BannerKeyOf(std::string_view kind);
  static std::string BannerTextKeyOf(std::string_view kind, const std::optional<Sender>& sender);

  Ref<Object> InGameNotificationObject;
  Ref<Label> InGameNotificationText;
  Ref<Label> InGameNotificationHeadline;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  void UpdateUI();
  void Register();
  void OnMessageReceived(const platform::PushMessage& message);
  void SendInGameNotification(std::string_view kind, const std::string& body = "");
  void ShowNextBanner();
  void HideBanner();

  bool bLoggedIn = false;
  bool bIsInProcess = false;
  struct Banner {
    std::string text, headline, kind;
  };
  std::deque<Banner> InGameNotifications;
  bool IsShowingInGameNotifications = false;
  std::string shownKind_;
  Routine HoldBanner(int serial);
  Routine ShowChatBanner(double arrived);
  static bool IsTyping();
  static std::string PageKindOf(std::string kind);
  // Whether the page that a banner of this page kind opens is on screen now.
  static bool PageOnScreen(std::string_view page);
  static bool NothingWaitsOn(std::string_view page);
  // Whether a visible text field lies under the banner where it stands.
  static bool CoversAField(const Object& banner);
  void PlaceClearOfFields();
  void PlaceClearOnPages(bool withTargets);
  std::optional<float> homeY_;  // The banner's place at the foot, as the scene has it.
  int shownSerial_ = 0;         // So that the delayed hiding of a banner tapped away leaves the next one alone.
  static std::vector<Sender> AsksSent();
  static void KeepAsks(std::vector<Sender> asks);
  // Whether the gift answers an ask noted here; the ask is then done.
  static bool TakeAnsweredAsk(const Sender& gift);
};

}  // namespace tolv::social
