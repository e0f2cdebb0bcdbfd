// The invite page, its shares, the milestone share of the level end, and what a share does on this machine.

#include "social/invite_page.h"

#include <fmt/format.h>

#include "data/analytics/analytics.h"
#include "data/data_manager.h"
#include "data/text/localization_manager.h"
#include "economy/rewards/collect_effect.h"
#include "engine/render/stage.h"
#include "platform/device/device.h"
#include "platform/online/documents.h"
#include "platform/platform.h"
#include "platform/web/web_client.h"
#include "social/referral_manager.h"

namespace tolv::social {
namespace {

using data::DataManager;

data::GameData& Game() { return DataManager::Get().gameData; }

// Open waits this long before it looks again for gold that was collected while the page was shut.
constexpr float kLatePopUpSeconds = 4;
constexpr float kCaptureSeconds = 1;
// One fixed name, so a later capture goes to the same path as the one before it.
constexpr const char* kScreenshot = "sembrin.png";

// The first share of either kind says so once; the flag also lets the service collect at start.
void NoteShared(bool levelComplete) {
  // The flag has to be tested before it is set below. Both kinds of share use the same one, so
  // after a first share from the invite page, a first share from a level end sends only its
  // ordinary event.
  if (!Game().IsUserShareThroughLink) {
    if (levelComplete) data::analytics::ReferralShareFirstClickLevelComplete();
    if (!levelComplete) data::analytics::ReferralShareFirstClick();
  }
  Game().IsUserShareThroughLink = true;
  if (levelComplete) data::analytics::AnalyticsReferralSharedBtnLevelComplete();
  if (!levelComplete) data::analytics::AnalyticsReferralSharedBtn();
  DataManager::Get().SaveGameData();
}

// Without the referral service the bare link still goes out, with no token on its end.
std::string ReferralLinkOfDevice() {
  return ReferralManager::ReferralLink() + (ReferralManager::Exists() ? ReferralManager::Get().OwnToken() : "");
}

}  // namespace

// ---- ShareSheet

TOLV_COMPONENT(ShareSheet);

void ShareSheet::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(notice);
}

// The text is all that leaves the game; the picture's path goes no further than the log line.
void ShareSheet::Share(const std::string& subject, const std::string& text, const std::string& picture) {
  platform::Platform::Get().GetDevice().SetClipboard(text);
  if (notice) {
    // Hidden first, so that a notice still up from an earlier share is shown anew.
    notice->Hide();
    notice->Show();
  }
  Log::Info("Share result: Completed ({}{})", subject, picture.empty() ? "" : ", with " + picture);
}

// ---- ReferralUIManager

TOLV_COMPONENT(ReferralUIManager);

void ReferralUIManager::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(page, ReceiveCoinInstallPopUp, ClaimButton, numberOfReferredPerson, goldCoinCount);
  TOLV_OPERATIONS(Open, Close, ShareText, ShareAddFriendsLink, ClaimPopUp);
}

void ReferralUIManager::OnCreate() {
  // This serves a page that is already open when the gold comes. For a closed page the check
  // returns early, and the one that Open sets going finds the gold later.
  if (ReferralManager::Exists()) ReferralManager::Get().OpenReferralPopUp.Add(this, [this] { EnablePopUpCheck(); });
}

// Gold collected before the page was there comes a moment after it opens.
void ReferralUIManager::OnStart() {}

void ReferralUIManager::Open() {
  if (!page) return;
  page->Show();
  After(kLatePopUpSeconds, [this] { EnablePopUpCheck(); });
}

void ReferralUIManager::Close() {
  if (page) page->Hide();
}

void ReferralUIManager::ShareText() {
  NoteShared(false);
  const std::string link = ReferralLinkOfDevice();
  ShareSheet::Get().Share("Let's join with us", "Let's join with us: " + link);
}

// The link carries a code that the host gives the player, so that only whoever follows it is befriended.
void ReferralUIManager::ShareAddFriendsLink() {
  const std::string player = DataManager::Get().userData.PlayerID;
  // The link is made for a player's ID, so nothing is asked of the host without one.
  if (player.empty()) return DataManager::Get().NoInternetPopUp.Raise();
  platform::Platform::Get()
      .GetWeb()
      .Post("/friends/link", {{"PlayerID", player}})
      .Then(this, [player](const platform::WebReply& reply) {
        // A failed reply gives an empty code, and a body that does not parse is read as an empty
        // value, so the one test below catches both.
        const std::string code =
            reply.Ok() ? engine::Value::ParseJson(reply.body).value_or(engine::Value())["code"].Text() : std::string();
        if (code.empty()) {
          Log::Warning("Jor : No friend link code: {}", reply.Ok() ? reply.body : reply.error);
          return DataManager::Get().NoInternetPopUp.Raise();
        }
        // The ID was copied into the callback when the request went out, so the token joins the
        // code to the player it was asked for.
        ShareSheet::Get().Share("Milestone alert!", "Let's join with us: " + ReferralManager::AddFriendsLink() +
                                                        ReferralManager::AddFriendsTokenOf(player, code));
      });
}

void ReferralUIManager::EnablePopUpCheck() {
  // The page is tested before the flag is taken. The other way round, a check on a closed page
  // would use up the flag and the pop-up would never come.
  if (!ReferralManager::Exists() || !page || !page->IsActive()) return;
  ReferralManager& service = ReferralManager::Get();
  // The signal and the timer of Open can both get here for the same gold; the exchange clears the
  // flag, so only the first goes on.
  if (!std::exchange(service.OpenIntsallPopUp, false)) return;
  data::analytics::AnalyticsClaimReward();
  EnableReceivePopUp();
}

// The gold, the count and what is to be taken off the host are saved together; only then is it taken off.
void ReferralUIManager::EnableReceivePopUp() {
  const int collected = data::RunState::Get().REFERRAL_GIVE_COINS;
  if (collected < 1) return;
  data::GameData& game = Game();
  // An ID that is still there is kept and the amount grows under it: with 100 waiting and 50
  // collected now, the same ID stands for 150.
  if (game.referralTakeId.empty()) game.referralTakeId = platform::Documents::NewId();
  game.referralTakeAmount += collected;
  game.referredCount += 1;
  DataManager::Get().wallet.AddGoldCoinCount(collected, 0);
  data::analytics::AnalyticsReferredCount(game.referredCount);
  // Kept for the effect of ClaimPopUp. The wallet already has the gold, so claiming must not add
  // it again.
  granted_ = collected;
  if (numberOfReferredPerson) {
    // The number of friends is worked out from the gold: if giveCoin were 50, 150 collected would
    // show 3.
    numberOfReferredPerson->SetText(
        data::LocalizationManager::Localize("Invite_Reward", collected / ReferralManager::giveCoin));
  }
  if (goldCoinCount) goldCoinCount->SetText(fmt::format("+{}", collected));
  if (ClaimButton) ClaimButton->Show();
  if (ReceiveCoinInstallPopUp) ReceiveCoinInstallPopUp->Show();
  // The frame's saves are written at its end: the take goes once they are.
  After(0, [] { ReferralManager::Get().TakeGranted(); });
}

void ReferralUIManager::ClaimPopUp() {
  // Hidden at once, so that a second press cannot start the effect again while it runs. The pop-up
  // itself stays until the effect is done.
  if (ClaimButton) ClaimButton->Hide();
  economy::CollectEffect::Get()
      .ScaleAndMove(economy::Currency::kGold, granted_)
      .Then(this, [this](const engine::Done&) {
        if (ReceiveCoinInstallPopUp) ReceiveCoinInstallPopUp->Hide();
      });
}

// ---- LevelCompleteRewardShare

TOLV_COMPONENT(LevelCompleteRewardShare);

void LevelCompleteRewardShare::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(hideObjects);
  TOLV_OPERATIONS(AddScreenShot);
}

void LevelCompleteRewardShare::AddScreenShot() {
  // Counted when the button is pressed, whether or not the picture then succeeds.
  NoteShared(true);
  StartRoutine(Capture());
}

Routine LevelCompleteRewardShare::Capture() {
  std::vector<Ref<Object>> hidden;
  for (const Ref<Object>& each : hideObjects) {
    // Only what was showing is noted down, so an object that was hidden beforehand stays hidden
    // when the rest come back.
    if (each && each->IsActive()) {
      each->Hide();
      hidden.push_back(each);
    }
  }
  // The picture is taken after a frame has been drawn without the decorations; taken at once, it
  // could still have them.
  co_await WaitEndOfFrame();
  const std::filesystem::path file = platform::Platform::Get().DataFolder() / kScreenshot;
  const bool saved = World::Get().GetService<Stage>().Capture().SavePng(file);
  co_await WaitRealSeconds(kCaptureSeconds);
  for (const Ref<Object>& each : hidden) {
    // Each entry was set when it was added, so this test is for an object that went away during
    // the wait.
    if (each) each->Show();
  }
  // This comes after the decorations are back, so a failed capture does not leave them hidden. The
  // result of the save counts as well as the file, since a picture from an earlier share may lie
  // at the same path.
  if (!saved || !std::filesystem::exists(file)) {
    Log::Error("Screenshot file not found after waiting.");
    co_return;
  }
  Log::Info("Screenshot saved successfully at: {}", file.string());
  ShareSheet::Get().Share("Milestone alert!", "Lets Join with us: " + ReferralLinkOfDevice(), file.string());
}

}  // namespace tolv::social
