#include "social/push_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <regex>

#include "data/data_manager.h"
#include "data/text/localization_manager.h"
#include "data/utility_data.h"
#include "engine/core/clock.h"
#include "engine/core/strings.h"
#include "engine/ui/input_field.h"
#include "engine/ui/pointer.h"
#include "engine/ui/pointer_handlers.h"
#include "platform/core/digest.h"
#include "platform/device/notices.h"
#include "platform/device/preferences.h"
#include "platform/online/pushes.h"
#include "platform/online/social_service.h"
#include "platform/platform.h"
#include "social/challenge_store.h"
#include "social/chat_page.h"
#include "social/chat_store.h"
#include "social/gifts_page.h"
#include "social/user_profile_manager.h"

namespace tolv::social {
namespace {

// The banner's coming in.
constexpr float kShowSeconds = 0.45f;

using data::DataManager;
using platform::DatabaseLink;
using platform::Platform;
using platform::SocialReply;
using platform::SocialService;

constexpr std::array<std::string_view, 15> kNames = {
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
    "DeclineBorrow",
    "RemoveFriend",
};
constexpr std::array<std::string_view, 15> kBannerKeys = {
    "Tolv_C_B351", "Tolv_C_B352", "Tolv_C_B353", "Tolv_C_B354",       "Tolv_C_B355",
    "Tolv_C_B356", "Tolv_C_B357", "Tolv_C_B358", "Tolv_C_B359",       "Tolv_C_B360",
    "Tolv_C_B361", "Tolv_C_B362", "Tolv_C_B398", "Gifts_AskDeclined", "Social_RemovedYou",
};

constexpr const char* kChannel = "channel_id";
constexpr float kTextBelowHeadline = -20;
constexpr double kNoticeDelaySeconds = 1;
constexpr char kAsksSentPreference[] = "AsksSentToFriends";  // The asks of this game that wait for an answer.

data::UserData& User() { return DataManager::Get().userData; }

std::string RegistrationOf(const std::string& player, const std::string& token) {
  return platform::Sha256(player + "|" + token);
}

}  // namespace

TOLV_COMPONENT(TolvPushManager);

void TolvPushManager::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(InGameNotificationObject, InGameNotificationText, InGameNotificationHeadline);
  TOLV_OPERATIONS(BannerTapped);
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
    case DeclineBorrow:
      return fmt::format("Your friend {} has declined your request for {} {}.", name, data.Amount, data.RequestCoinKey);
    case RemoveFriend: return name + " has removed you as a friend.";
  }
  return "";
}

std::optional<TolvPushManager::Sender> TolvPushManager::SenderOf(std::string_view kind, const std::string& body) {
  const std::optional<NotificationRequestType> type = NotificationRequestTypeNamed(kind);
  if (!type || body.empty()) return std::nullopt;
  // The kind's own text with markers in place of what varies, turned into a pattern.
  constexpr std::string_view kName = "\x01", kCurrency = "\x02", kAmount = "7777777";
  const std::string form = BodyOf({.SenderPlayerName = std::string(kName),
                                   .RequestType = *type,
                                   .RequestCoinKey = std::string(kCurrency),
                                   .Amount = 7777777});
  std::string pattern;
  std::vector<char> order;
  for (size_t at = 0; at < form.size();) {
    if (form.compare(at, kName.size(), kName) == 0) {
      pattern += "(.+)", order.push_back('n'), at += kName.size();
    } else if (form.compare(at, kCurrency.size(), kCurrency) == 0) {
      pattern += "(Gold Coin|Silver Coin|Key)", order.push_back('c'), at += kCurrency.size();
    } else if (form.compare(at, kAmount.size(), kAmount) == 0) {
      pattern += "([0-9]{1,9})", order.push_back('a'), at += kAmount.size();
    } else {
      if (std::string_view("\\^$.|?*+()[]{}").find(form[at]) != std::string_view::npos) pattern += '\\';
      pattern += form[at++];
    }
  }
  std::smatch found;
  if (!std::regex_match(body, found, std::regex(pattern))) return std::nullopt;
  Sender sender;
  for (size_t i = 0; i < order.size(); ++i) {
    const std::string part = found[i + 1].str();
    if (order[i] == 'n') sender.name = part;
    if (order[i] == 'c') sender.currency = part;
    if (order[i] == 'a') sender.amount = std::stoi(part);
  }
  return sender;
}

namespace {

// A challenge's push names its level as the challenge stores it, in English ("NAME (The Case Book of Edda Voss Level
// 1)"): the banner names the level by its title in the reader's language, as the hub and the versus page do.
std::string WithLevelTitle(const std::string& name) {
  const size_t open = name.rfind(" (");
  if (open == std::string::npos || name.back() != ')') return name;
  const std::string target = name.substr(open + 2, name.size() - open - 3);
  return fmt::format("{} ({})", name.substr(0, open), ChallengeFriendsManager::TargetTitleOf(target));
}

}  // namespace

std::string TolvPushManager::HeadlineOf(std::string_view kind, const Sender& sender) {
  if (kind.find("ChallengeFriends") != std::string_view::npos) return WithLevelTitle(sender.name);
  if (sender.amount <= 0 || (kind != "Borrow" && kind != "Donate" && kind != "Claim" && kind != "DeclineBorrow"))
    return sender.name;
  // One key or coin is named as one.
  const bool one = sender.amount == 1;
  const char* currency = sender.currency == "Key"           ? (one ? "Gifts_OneKey" : "Tolv_Common_Keys")
                         : sender.currency == "Silver Coin" ? "Tolv_Common_SilverCoins"
                         : one                              ? "Gifts_OneGold"
                                                            : "Economy_Gold";
  return fmt::format("{} \u00b7 {} {}", sender.name, sender.amount, data::LocalizationManager::Localize(currency));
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
  // Only the push that opened the game leaves its page for the menu to open; one that comes while the game runs has
  // its banner, and the page opens when that is tapped, not at the menu's next start (after a level, say).
  if (message.openedApp) data::RunState::Get().NotificationType = kind;
  pushArrived.Raise(kind);
  SendInGameNotification(kind, message.body);
  if (message.openedApp || message.title.empty()) return;
  platform::Notices& notices = Platform::Get().GetNotices();
  notices.RegisterChannel({.id = kChannel, .name = "Channel Name", .description = "Channel Description"});
  notices.Post(kChannel, message.title, message.body, engine::Clock::Now() + kNoticeDelaySeconds);
}

void TolvPushManager::SendInGameNotification(std::string_view kind, const std::string& body) {
  // A removal is not announced: the friends list takes it in quietly (pushArrived), as players expect of a removal.
  if (kind == "RemoveFriend") return;
  if (kind == "Chat") {
    StartRoutine(ShowChatBanner(engine::Clock::Now()));
    return;
  }
  const std::optional<Sender> sender = SenderOf(kind, body);
  std::string key = BannerTextKeyOf(kind, sender);
  // A gift of just what this game asked that friend for is the ask's answer.
  if (kind == "Donate" && sender && TakeAnsweredAsk(*sender)) key = "Gifts_BannerAnswered";
  SendCustomInGameNotification(data::LocalizationManager::Localize(key), sender ? HeadlineOf(kind, *sender) : "",
                               std::string(kind));
}

// The asks sent and not yet answered outlive the run, as a line each of the friend's name, the amount and the
// currency; the oldest give way past a few dozen.
std::vector<TolvPushManager::Sender> TolvPushManager::AsksSent() {
  std::vector<Sender> asks;
  for (const std::string& line : engine::Split(Platform::Get().GetPreferences().GetString(kAsksSentPreference), "\n")) {
    const std::vector<std::string> fields = engine::Split(line, "\t");
    if (fields.size() != 3) continue;
    if (const std::optional<int> amount = engine::ParseInt(fields[1])) asks.push_back({fields[0], *amount, fields[2]});
  }
  return asks;
}

void TolvPushManager::KeepAsks(std::vector<Sender> asks) {
  constexpr size_t kMostKept = 40;
  if (asks.size() > kMostKept) asks.erase(asks.begin(), asks.end() - kMostKept);
  std::string text;
  for (const Sender& ask : asks)
    text += fmt::format("{}{}\t{}\t{}", text.empty() ? "" : "\n", ask.name, ask.amount, ask.currency);
  Platform::Get().GetPreferences().SetString(kAsksSentPreference, text);
}

void TolvPushManager::NoteAskSent(Sender ask) {
  // A name is the player's own text: it keeps to one line and one field.
  std::ranges::replace_if(
      ask.name, [](char c) { return c == '\n' || c == '\t'; }, ' ');
  std::vector<Sender> asks = AsksSent();
  asks.push_back(std::move(ask));
  KeepAsks(std::move(asks));
}

bool TolvPushManager::TakeAnsweredAsk(const Sender& gift) {
  std::vector<Sender> asks = AsksSent();
  const auto answered = std::ranges::find_if(asks, [&](const Sender& ask) {
    return ask.name == gift.name && ask.amount == gift.amount && ask.currency == gift.currency;
  });
  if (answered == asks.end()) return false;
  asks.erase(answered);
  KeepAsks(std::move(asks));
  return true;
}

// Once the headline names the friend and the amount, the line under it says what that amount is to the player and
// what a tap does; without them, the kind's own line.
std::string TolvPushManager::BannerTextKeyOf(std::string_view kind, const std::optional<Sender>& sender) {
  if (sender && sender->amount > 0) {
    if (kind == "Borrow") return "Gifts_BannerAsk";
    if (kind == "Donate") return "Gifts_BannerGift";
  }
  return BannerKeyOf(kind);
}

// A chat's push carries no text, and older installations read its body as it is: the banner says who wrote and what
// from the chat's own listener, which has the message by the push's arrival or soon after; else it says what it did.
Routine TolvPushManager::ShowChatBanner(double arrived) {
  constexpr double kLookBackSeconds = 10;
  constexpr float kWaitSeconds = 3;
  const auto fresh = [arrived]() -> const ChatManager::Arrival* {
    const ChatManager* chats = FindByType<ChatManager>();
    if (!chats || !chats->LastArrival() || chats->LastArrival()->at < arrived - kLookBackSeconds) return nullptr;
    return &*chats->LastArrival();
  };
  for (float waited = 0; waited < kWaitSeconds && !fresh(); waited += Time::Delta()) co_await WaitFrame();
  const ChatManager::Arrival* message = fresh();
  // The conversation open with the one who wrote shows the message itself.
  if (const ChatManager* chats = FindByType<ChatManager>();
      message && chats && chats->InsideChat && chats->selectedUserId == message->partner)
    co_return;
  if (!message || message->text.empty()) {
    SendCustomInGameNotification(data::LocalizationManager::Localize(BannerKeyOf("Chat")), "", "Chat");
    co_return;
  }
  constexpr int kShownCodePoints = 70;
  std::string text(engine::FirstCodePoints(message->text, kShownCodePoints));
  if (engine::CountCodePoints(message->text) > kShownCodePoints) text += "\u2026";
  SendCustomInGameNotification(text, message->name, "Chat");
}

void TolvPushManager::SendCustomInGameNotification(const std::string& text, const std::string& headline,
                                                   const std::string& kind) {
  InGameNotifications.push_back({text, headline, kind});
  ShowNextBanner();
}

void TolvPushManager::ShowNextBanner() {
  if (InGameNotifications.empty() || IsShowingInGameNotifications || !InGameNotificationObject) return;
  IsShowingInGameNotifications = true;
  const Banner banner = InGameNotifications.front();
  InGameNotifications.pop_front();
  if (InGameNotificationText) {
    InGameNotificationText->SetText(banner.text);
    // Under the headline, or alone in the middle.
    InGameNotificationText->Self().position.y = banner.headline.empty() ? 0 : kTextBelowHeadline;
  }
  if (InGameNotificationHeadline) {
    InGameNotificationHeadline->SetText(banner.headline);
    InGameNotificationHeadline->Self().SetActive(!banner.headline.empty());
  }
  shownKind_ = banner.kind;
  // The arrow promises a page: the menu opens them, a level or its end page does not, and a tap there only
  // dismisses the banner.
  if (Object* open = InGameNotificationObject->Find("open")) {
    open->SetActive(!PageKindOf(banner.kind).empty() &&
                    World::Get().IsSceneLoaded(data::UtilityData::newMainMenuSceneName));
  }
  // Where a text field is at the foot of the screen (the chat's), or the player types, the banner comes in at the
  // top instead: it neither hides the field nor takes a tap meant for it or its send button.
  Object& shown = *InGameNotificationObject;
  if (!homeY_) homeY_ = shown.position.y;
  shown.position.y = *homeY_;
  PlaceClearOfFields();
  PlaceClearOnPages(true);
  shown.Show();
  StartRoutine(HoldBanner(++shownSerial_));
}

// A page with a field that opens under a banner already shown (the chat, opened at once) moves it up as well.
void TolvPushManager::PlaceClearOfFields() {
  Object& shown = *InGameNotificationObject;
  const Object* parent = shown.Parent();
  if (!parent || !homeY_ || shown.position.y != *homeY_) return;
  if (IsTyping() || CoversAField(shown)) shown.position.y = parent->Size().y - shown.Size().y - 2 * *homeY_;
}

// Over the menu's pages the banner also leaves in view what the player reads or taps there now: a notice that came
// of what they just did ("Sent!"), a page's title, its buttons and fields. From the foot it rises just past what it
// would cover, or goes to the top; where no place is clear it keeps the place it has. It moves only once its own
// place is covered, so that it does not go back and forth. `withTargets`: while the banner stands, what it hides
// whole cannot be told from what is not there, so only what it leaves in part is seen then.
void TolvPushManager::PlaceClearOnPages(bool withTargets) {
  Object& shown = *InGameNotificationObject;
  const Object* parent = shown.Parent();
  if (!parent || !homeY_ || !World::Get().IsSceneLoaded(data::UtilityData::newMainMenuSceneName)) return;
  const Rect bounds = shown.WorldBounds();
  if (bounds.IsEmpty() || shown.Size().y <= 0) return;
  // From the banner's own units to the world's.
  const float toWorld = bounds.Size().y / shown.Size().y;
  const Rect screen = parent->WorldBounds();
  std::vector<Rect> keep;
  const auto add = [&](const Object& object) {
    if (object.IsUnder(shown)) return;
    const Rect rect = object.WorldBounds();
    // A dimmer or a list's whole area is no one thing to leave in view.
    if (!rect.IsEmpty() && rect.Size().x * rect.Size().y < 0.2f * screen.Size().x * screen.Size().y) {
      keep.push_back(rect);
    }
  };
  const Object& root = World::Get().Root();
  for (const InputField* field : root.FindAllBelow<InputField>(Search::kVisible)) add(field->Self());
  for (const KeepClear* notice : root.FindAllBelow<KeepClear>(Search::kVisible)) add(notice->Self());
  if (withTargets) {
    for (const Pointer::Target& target : Pointer::Get().Targets()) {
      if (target.takesTap && target.object) add(*target.object.Get());
    }
  }
  const auto at = [&](float y) {
    const float shift = (y - shown.position.y) * toWorld;
    return Rect{bounds.min + Vec2{0, shift}, bounds.max + Vec2{0, shift}};
  };
  const auto covered = [&](float y) {
    const Rect place = at(y);
    return std::ranges::any_of(keep, [&](const Rect& rect) { return rect.Overlaps(place); });
  };
  if (!covered(shown.position.y)) return;
  constexpr float kGap = 12;
  const float top = parent->Size().y - shown.Size().y - 2 * *homeY_;
  for (float y = *homeY_; y < top;) {
    if (!covered(y)) {
      shown.position.y = y;
      return;
    }
    // Just past the highest of what it covers here.
    const Rect place = at(y);
    float past = y;
    for (const Rect& rect : keep) {
      if (rect.Overlaps(place)) past = std::max(past, y + (rect.max.y - place.min.y) / toWorld + kGap);
    }
    if (past <= y) break;
    y = past;
  }
  if (!covered(top)) shown.position.y = top;
}

bool TolvPushManager::CoversAField(const Object& banner) {
  const Rect covered = banner.WorldBounds();
  for (const InputField* field : World::Get().Root().FindAllBelow<InputField>(Search::kVisible)) {
    if (field->Self().WorldBounds().Overlaps(covered)) return true;
  }
  return false;
}

bool TolvPushManager::IsTyping() {
  for (const InputField* field : World::Get().Root().FindAllBelow<InputField>(Search::kVisible)) {
    if (field->IsFocused()) return true;
  }
  return false;
}

// A banner goes as soon as the player opens the page that it announces (the gifts to collect, the requests to
// answer): what it said is then on screen, and it would only stand over that page's rows and notes.
Routine TolvPushManager::HoldBanner(int serial) {
  const std::string page = PageKindOf(shownKind_);
  bool pageWasOpen = PageOnScreen(page);
  for (float held = 0; held < kBannerSeconds; held += Time::Delta()) {
    if (!InGameNotifications.empty() && held >= kQueuedBannerSeconds) break;
    co_await WaitFrame();
    if (serial != shownSerial_) co_return;
    if (InGameNotificationObject) PlaceClearOfFields();
    // Once it has come in, and then now and again, as pages and notices come and go under it.
    if (InGameNotificationObject && held >= kShowSeconds && Time::Frame() % 6 == 0) PlaceClearOnPages(false);
    const bool pageOpen = PageOnScreen(page);
    if (pageOpen && !pageWasOpen) break;
    // Answered on the page that was open as it came: nothing it speaks of waits any longer.
    if (pageOpen && held >= kShowSeconds && NothingWaitsOn(page)) break;
    pageWasOpen = pageOpen;
  }
  if (serial == shownSerial_) HideBanner();
}

void TolvPushManager::HideBanner() {
  if (!IsShowingInGameNotifications) return;
  if (InGameNotificationObject) InGameNotificationObject->Hide();
  IsShowingInGameNotifications = false;
  ShowNextBanner();
}

// The page that shows what the banner said: the gifts or the asks, the friends or their requests, the challenges
// (for every news of one) and the chat.
// The kind of page that a banner of this push kind opens; empty for none.
std::string TolvPushManager::PageKindOf(std::string kind) {
  // A challenge that the friend has settled (won, lost, left or turned down) is read in the history, with its result.
  if (kind == "ChallengeFriendsVictory" || kind == "ChallengeFriendsDefeat" || kind == "ChallengeFriendsQuit" ||
      kind == "DeclineChallengeFriends")
    return std::string(kChallengeHistoryPage);
  if (kind.starts_with("ChallengeFriends") || kind.ends_with("ChallengeFriends")) kind = "ChallengeFriends";
  // The sender's own gift, claimed, or an ask turned down: nothing waits on any page.
  if (kind == "Claim" || kind == "DeclineBorrow") kind.clear();
  return kind;
}

bool TolvPushManager::PageOnScreen(std::string_view page) {
  if (page == "Donate" || page == "Borrow") {
    const FriendSharingPage* gifts = FindByType<FriendSharingPage>();
    const size_t tab = page == "Donate" ? 0 : 1;
    return gifts && gifts->page && gifts->page->IsVisible() && tab < gifts->tabPages.size() && gifts->tabPages[tab] &&
           gifts->tabPages[tab]->IsVisible();
  }
  if (page == "FriendRequest" || page == "FriendAdded") {
    const TolvUserProfileManager* friends = FindByType<TolvUserProfileManager>();
    return friends && friends->IsInFriendsPage && friends->FriendsPageActiveIndex == (page == "FriendAdded" ? 0 : 2);
  }
  return false;
}

// The gifts' or the asks' tab on screen, its list loaded and every row of it dealt with.
bool TolvPushManager::NothingWaitsOn(std::string_view page) {
  if (page != "Donate" && page != "Borrow") return false;
  const FriendSharingPage* gifts = FindByType<FriendSharingPage>();
  const size_t tab = page == "Donate" ? 0 : 1;
  if (!gifts || tab >= gifts->tabPages.size() || !gifts->tabPages[tab]) return false;
  for (const SharingList* list : gifts->tabPages[tab]->FindAllBelow<SharingList>()) {
    if ((list->LoadingAnimation && list->LoadingAnimation->IsVisible()) || !list->itemParent) return false;
    for (const Object* row : list->itemParent->Children()) {
      if (row->IsVisible()) return false;
    }
  }
  return true;
}

void TolvPushManager::BannerTapped() {
  const std::string kind = PageKindOf(shownKind_);
  ++shownSerial_;
  HideBanner();
  // The page of another kind would open under an open chat, unseen: the chat makes way for it.
  if (!kind.empty() && kind != "Chat" && World::Get().IsSceneLoaded(CloudChatManager::kChatScene)) {
    World::Get().UnloadScene(CloudChatManager::kChatScene);
  }
  if (!kind.empty()) bannerTapped.Raise(kind);
}

}  // namespace tolv::social
