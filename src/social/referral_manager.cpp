/*
 * Turns a device id into an enciphered link token and back, and moves referral coins by posts to
 * the host. OnStart sets myToken first, since the own-link tests and most posts use it; after the
 * claim's reply and the cloud flag, StartInitialize reads the launch link once, resends a pending
 * take and collects. An accepted link sets InstallThroughLink to 1, and a successful credit moves
 * it to 2. Such progress is kept in the saved game data, so a post that failed can be repeated at
 * a later start.
 */
#include "social/referral_manager.h"

#include <algorithm>

#include "data/analytics/analytics.h"
#include "data/data_manager.h"
#include "engine/core/settings.h"
#include "engine/core/value.h"
#include "platform/device/device.h"
#include "platform/online/documents.h"
#include "platform/platform.h"
#include "platform/web/web_client.h"
#include "services/link_token.h"

namespace tolv::social {
namespace {

using data::DataManager;
using engine::Value;
using platform::Platform;
using platform::WebReply;

data::GameData& Game() { return DataManager::Get().gameData; }

// Empty text fails, and so does text over 128 characters. The ranges are spelled out, so the
// result does not depend on the locale: "ab-1_C" passes, "a/b" does not.
bool IsSegment(std::string_view text) {
  return !text.empty() && text.size() <= 128 && std::ranges::all_of(text, [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

// An address that starts with '/' is on the host.
std::string OnHost(const std::string& address) {
  return address.starts_with('/') ? Platform::Get().GetWeb().Host() + address : address;
}

// Store texts that no link of the game gives.
bool IsValidReferral(std::string_view text, std::string_view own) {
  static constexpr std::string_view kOrganic[] = {"utm_source=app-store&utm_medium=organic",
                                                  "utm_source=(not%20set)&utm_medium=(not%20set)"};
  static constexpr std::string_view kAdClicks[] = {"gclid", "utm_medium=cpc"};
  // The organic texts must match whole, while an ad mark refuses the text wherever it stands in
  // it. `own` is the bare device id; a token that holds this id is found only after decryption, in
  // ProcessReferredToken.
  if (std::ranges::find(kOrganic, text) != std::end(kOrganic) || text == own) return false;
  return std::ranges::none_of(kAdClicks, [&](std::string_view mark) { return text.find(mark) != text.npos; });
}

// The token of a referral link, or the text itself when it is not one.
std::string TokenOfLink(const std::string& link) {
  // The token runs from the key to the next '&', or to the end: "?referrer=AB&x=1" gives "AB". A
  // link without the key gives an empty string, which StartInitialize takes as no referral.
  constexpr std::string_view kKey = "referrer=";
  const size_t at = link.find(kKey);
  if (at == std::string::npos) return "";
  const std::string rest = link.substr(at + kKey.size());
  return rest.substr(0, rest.find('&'));
}

}  // namespace

TOLV_COMPONENT(ReferralManager);

std::string ReferralManager::TokenOf(const ReferralData& data) {
  return services::EncryptString(Value::Map({{"name", data.name}, {"playerId", data.playerId}}).ToJson());
}

std::string ReferralManager::AddFriendsTokenOf(const std::string& playerId, const std::string& code) {
  return services::EncryptString(Value::Map({{"playerId", playerId}, {"code", code}}).ToJson());
}

std::optional<ReferralData> ReferralManager::DecryptToken(std::string_view token) {
  const std::optional<std::string> json = services::DecryptString(token);
  if (!json) {
    Log::Info("Failed to decrypt the token.");
    return std::nullopt;
  }
  const std::optional<Value> record = Value::ParseJson(*json);
  // The map test comes first, so that fields are looked up only in a record that has them.
  if (!record || !record->IsMap() || !IsSegment((*record)["name"].Text())) return std::nullopt;
  return ReferralData{(*record)["name"].Text(), (*record)["playerId"].Text()};
}

std::string ReferralManager::ReferralLink() { return OnHost(engine::Settings::Get("referral_link")); }

std::string ReferralManager::AddFriendsLink() { return OnHost(engine::Settings::Get("add_friends_link")); }

std::string ReferralManager::OwnToken() const { return TokenOf({.name = myToken}); }

void ReferralManager::OnStart() {
  myToken = Platform::Get().GetDevice().UniqueId();
  // This device's node is claimed before any link of it goes out, so that nobody else can take what it collects.
  Platform::Get().GetWeb().Post("/referrals/own", {{"device", myToken}}).Then(this, [this](const WebReply& reply) {
    // A failed claim is only logged; the routine below starts either way.
    if (!reply.Ok()) Log::Info("Jor : No referral node: {}", reply.error);
    StartRoutine([this]() -> Routine {
      // AfterLevelCompleteGiveCoins returns without posting while this flag is unset, so the wait
      // is what lets a credit still owed from an earlier run go out at this start.
      co_await WaitUntil([] { return data::RunState::Get().cloudInstantiated; });
      StartInitialize();
      AfterLevelCompleteGiveCoins();
    });
  });
}

void ReferralManager::StartInitialize() {
  data::GameData& game = Game();
  if (game.FirstTimeInstallRefferal && !game.OneTimeRefferalCheck) {
    // Set and saved before the link is read, so the check is spent even when the link has no token
    // or a refused one.
    game.OneTimeRefferalCheck = true;
    DataManager::Get().SaveGameData();
    // What a store would hand a new install: the link that started it.
    const std::string token = TokenOfLink(Platform::Get().GetDevice().LastLink());
    if (!token.empty()) ProcessReferredToken(token);
  }
  if (game.referralTakeAmount > 0) TakeGranted();
  if (game.IsUserShareThroughLink) Collect();
}

void ReferralManager::ProcessReferredToken(const std::string& text) {
  if (!IsValidReferral(text, myToken)) return Log::Info("not valid referral id");
  const std::optional<ReferralData> referral = DecryptToken(text);
  if (!referral || referral->name == myToken) return Log::Info("not valid referral data");
  data::GameData& game = Game();
  // 1 means that a credit is owed. It is saved together with the referrer before the post, so a
  // run that ends early still knows whom to credit.
  game.InstallThroughLink = 1;
  game.referredPerson = referral->name;
  game.referredPlayerId = referral->playerId;
  DataManager::Get().SaveGameData();
  AfterLevelCompleteGiveCoins();
  data::analytics::InstallThroughReferral();
}

// The credit is one atomic add on the host, once for each installation; until the host has it, every start tries again.
void ReferralManager::AfterLevelCompleteGiveCoins() {
  if (!data::RunState::Get().cloudInstantiated || Game().InstallThroughLink != 1) return;
  Platform::Get()
      .GetWeb()
      .Post("/referrals/credit", {{"referrer", Game().referredPerson}})
      .Then(this, [](const WebReply& reply) {
        if (!reply.Ok()) return Log::Info("Error giving coins: {}", reply.error);
        // 2 ends the retries, because the test above lets only 1 through.
        Game().InstallThroughLink = 2;
        DataManager::Get().SaveGameData();
        Log::Info("Coins successfully given to the referrer");
      });
}

void ReferralManager::Collect() {
  Platform::Get().GetWeb().Post("/referrals/own", {{"device", myToken}}).Then(this, [this](const WebReply& reply) {
    // A failed reply, or a body that gives no whole number of coins, counts as 0 and so opens
    // nothing.
    const std::int64_t coins =
        reply.Ok() ? Value::ParseJson(reply.body).value_or(Value())["coins"].ToInteger().value_or(0) : 0;
    Log::Info("Fetched Coins: {}", coins);
    // What a take still on its way will remove is not there to collect.
    const std::int64_t open = coins - (Game().referralTakeAmount > 0 ? Game().referralTakeAmount : 0);
    if (open < 1) return;
    // The cap is below the largest 32-bit int, so the cast cannot overflow. Amount and flag are
    // set before the event is raised, so its handlers find both ready.
    data::RunState::Get().REFERRAL_GIVE_COINS = static_cast<int>(std::min<std::int64_t>(open, 1'000'000'000));
    OpenIntsallPopUp = true;
    OpenReferralPopUp.Raise();
  });
}

void ReferralManager::TakeGranted() {
  data::GameData& game = Game();
  if (game.referralTakeAmount < 1 || game.referralTakeId.empty()) return;
  // The id is copied because the saved one may change before the reply comes. A reply whose id no
  // longer matches leaves the newer take's amount and id alone.
  const std::string id = game.referralTakeId;
  Platform::Get()
      .GetWeb()
      .Post("/referrals/take", {{"device", myToken}, {"amount", std::to_string(game.referralTakeAmount)}, {"id", id}})
      .Then(this, [id](const WebReply& reply) {
        if (!reply.Ok()) return Log::Info("Error deleting token data: {}", reply.error);
        if (Game().referralTakeId != id) return;
        Game().referralTakeAmount = 0;
        Game().referralTakeId.clear();
        DataManager::Get().SaveGameData();
      });
}

}  // namespace tolv::social
