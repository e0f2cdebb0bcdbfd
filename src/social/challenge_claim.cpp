// The page that pays for challenges won.

#include "social/challenge_claim.h"

#include <fmt/ranges.h>
#include <algorithm>
#include "data/analytics/analytics.h"
#include "data/chapters.h"
#include "data/data_manager.h"
#include "data/text/localization_manager.h"
#include "data/utility/device_tools.h"
#include "data/utility/level_numbering.h"
#include "data/utility/time_text.h"
#include "economy/rewards/collect_effect.h"
#include "engine/core/strings.h"
#include "level/core/meta_game.h"
#include "level/core/save/save_manager.h"
#include "platform/online/app_store.h"
#include "platform/online/social_service.h"
#include "platform/platform.h"
#include "services/social_requests.h"
#include "social/challenge_row.h"
#include "social/chat_page.h"
#include "social/pictures.h"
#include "social/player_row.h"
#include "social/profile_data.h"
#include "social/user_profile_manager.h"
#include "startup/loading_page.h"

namespace tolv::social {
namespace {

using data::DataManager;
using data::LocalizationManager;
using data::UtilityData;
using platform::DatabaseLink;
using platform::Platform;
using platform::SocialReply;
using platform::SocialService;

// Asks the service how many won challenges are still unpaid, offers the reward on a page and pays
// it after a tap. CheckCount starts the flow and hands a usable count to Show; Claim sends the
// reset, pays when the reply is good and then lets Hide close the page. The amount on offer is
// held in count_ between Show and Claim, and the claim button's clickable state keeps a second tap
// from starting another claim while a reset is under way.
data::UserData& User() { return DataManager::Get().userData; }

}  // namespace

TOLV_COMPONENT(ChallengeVictoryClaim);

void ChallengeVictoryClaim::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(page, countText, goldText, starText, playerNameText, playerImage, claimButton);
  TOLV_OPERATIONS(CheckCount, Claim, Hide);
}

void ChallengeVictoryClaim::CheckCount() {
  if (User().PlayerID.empty()) return;
  Platform::Get()
      .GetSocial()
      .Post(DatabaseLink::URLGetPlayerChallengeClaimCountFromDB, {{"PlayerID", User().PlayerID}})
      .Then(this, [this](const SocialReply& reply) {
        if (!reply.Ok()) return SocialService::LogFailure(reply, "GETTING PLAYER CHALLENGE CLAIM COUNT FROM DB");
        Log::Info("Jor : GET PLAYER CHALLENGE CLAIM COUNT FROM DB RESPONSE TEXT {}", reply.text);
        // Text that is not a number gives no value. Replies of 0, -3 or 1001 open nothing, while 1
        // and 1000 do.
        const std::optional<int> count = engine::ParseInt(reply.text);
        // Only a count of challenges won pays; nothing else may take from the balances.
        if (count && *count > 0 && *count <= 1000) Show(*count);
      });
}

void ChallengeVictoryClaim::Show(int count) {
  count_ = count;
  if (countText) countText->arguments = {std::to_string(count)};
  // Claim works out the same products again, so the two must change together. With a count of 3
  // and a reward of 50 the label would read +150.
  if (goldText) goldText->SetText(fmt::format("+{}", count * UtilityData::ChallengeDefeatReward));
  if (starText) {
    starText->SetText(fmt::format("+{}", count * UtilityData::ChallengeDefeatStarReward));
  }
  if (playerNameText) {
    playerNameText->SetText(LocalizationManager::PlayerName(User().PlayerUserName));
  }
  if (playerImage) {
    playerImage->SetPicture(TolvUserProfileImages::GetUserProfileImages(User().PlayerUserImage));
  }
  if (claimButton) claimButton->SetClickable(true);
  if (page) page->Show();
}

// The count is paid only once the service has set it back to nothing; a reset that fails pays nothing and the count is
// offered again at the next start.
void ChallengeVictoryClaim::Claim() {
  if (count_ <= 0 || !claimButton || !claimButton->clickable) return;
  claimButton->SetClickable(false);
  // The reply pays this copy, so a Show that changes count_ while the request is out cannot alter
  // the amount.
  const int count = count_;
  Platform::Get()
      .GetSocial()
      .Post(DatabaseLink::URLUpdatePlayerChallengeClaimCountInDB,
            {{"PlayerID", User().PlayerID}, {"SetCount", "Reset"}})
      .Then(this, [this, count](const SocialReply& reply) {
        if (!reply.Ok()) {
          SocialService::LogFailure(reply, "UPDATING PLAYER CHALLENGE CLAIM COUNT FROM DB");
          // The count is still held, so the player can try again on the same page.
          if (claimButton) claimButton->SetClickable(true);
          return;
        }
        // With the count at zero a further Claim stops at its first check, and the button stays
        // off until the next Show.
        count_ = 0;
        economy::CollectEffect::Pay({{economy::Currency::kGold, count * UtilityData::ChallengeDefeatReward},
                                     {economy::Currency::kStar, count * UtilityData::ChallengeDefeatStarReward}});
        DataManager::Get().InvokeUIUpdate();
        hide_ = After(0.5f, [this] { Hide(); });
      });
}

void ChallengeVictoryClaim::Hide() {
  if (page) page->Hide();
}

}  // namespace tolv::social
