#include "menu/start_up_order.h"

#include "data/data_manager.h"
#include "data/utility/device_tools.h"
#include "menu/main_menu_page.h"
#include "platform/online/documents.h"
#include "platform/platform.h"
#include "social/gifts_page.h"
#include "social/other_profile_page.h"
#include "social/push_manager.h"
#include "social/sharing_manager.h"
#include "social/user_profile_manager.h"

namespace tolv::menu {
namespace {

using data::DataManager;
using data::RunState;
using data::UtilityData;

enum StepOf { kGifts = 1, kFriendRequests, kRequests, kChallenges };

const std::string& OwnId() { return DataManager::Get().userData.PlayerID; }

}  // namespace

TOLV_COMPONENT(MainMenuOpenPageOrder);

void MainMenuOpenPageOrder::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(giftsPage, UserProfileManager, FriendRequestCloseButton);
}

void MainMenuOpenPageOrder::OnStart() {
  // A banner tapped over the menu opens the page of its push, as the push itself would at the start.
  if (social::TolvPushManager::Exists()) {
    social::TolvPushManager::Get().bannerTapped.Add(this, [this](const std::string& kind) {
      // The banner's page comes on top: a page of gifts, or the friends and a friend's profile (left open under a
      // chat opened from them), would stand over any other that it opens.
      if (giftsPage && giftsPage->page && giftsPage->page->IsActive() && kind != "Borrow" && kind != "Donate")
        giftsPage->Close();
      if (kind != "FriendAdded" && kind != "FriendRequest" && kind != "Chat") {
        if (auto* profile = FindByType<social::OtherProfilePage>()) profile->HideOtherUserProfilePage();
        if (UserProfileManager && UserProfileManager->IsInFriendsPage) UserProfileManager->HideUserFriendsPage();
      }
      RunState::Get().NotificationType = kind;
      OpenPendingPush();
    });
  }
  OpenPendingPush();
  if (OwnId().empty()) return;
  RunState& run = RunState::Get();
  if (std::exchange(run.bIsStartOrderDone, true)) return;
  if (!run.NotificationType.empty()) return;
  if (!data::UtilityClass::IsConnectedToInternet()) return;
  Step(kGifts);
}

void MainMenuOpenPageOrder::OpenPendingPush() {
  std::string& kind = RunState::Get().NotificationType;
  if (kind.empty() || OwnId().empty()) return;
  // The challenges and the chat are left to their pages, unless StartUpPages answers for them; any other kind opens
  // no page.
  const std::string pending = kind;
  if (pending == "Borrow" && giftsPage) {
    giftsPage->OpenRequestPage();
  } else if (pending == "Donate" && giftsPage) {
    giftsPage->OpenClaimPage();
  } else if (pending == "FriendAdded" && UserProfileManager) {
    UserProfileManager->OpenWhenReady([this] { UserProfileManager->ShowUserFriendsPage(); });
  } else if (pending == "FriendRequest" && UserProfileManager) {
    UserProfileManager->OpenWhenReady([this] { UserProfileManager->ShowUserFriendsRequestPage(); });
  } else if (pending == "ChallengeFriends" || pending == "Chat" ||
             pending == social::TolvPushManager::kChallengeHistoryPage) {
    StartUpPages* pages = FindByType<StartUpPages>();
    if (!pages || !pages->OpenForPush(pending)) return;
  }
  kind.clear();
}

void MainMenuOpenPageOrder::Step(int step) {
  std::string path;
  if (step == kGifts) path = social::SharingManager::SharesPath(OwnId());
  if (step == kFriendRequests) path = "TolvFriendRequest/" + OwnId() + "/Requests";
  if (step == kRequests) path = social::SharingManager::RequestsPath(OwnId());
  if (step == kChallenges) {
    StartUpPages* pages = FindByType<StartUpPages>();
    if (!pages) return;
    path = pages->PendingChallengesPath(OwnId());
  }
  if (path.empty()) return;
  platform::Platform::Get().GetDocuments().Listen(this, path,
                                                  [this, step](const platform::Result<platform::Snapshot>& snapshot) {
                                                    if (!snapshot.Ok()) return;
                                                    waiting_count_[step] = snapshot.value.size();
                                                    Decide(step, snapshot.value.size());
                                                  });
}

// Each step is decided once, by its first count; later counts are ignored.
void MainMenuOpenPageOrder::Decide(int step, size_t count) {
  bool& done = step == kGifts            ? IsShareDone
               : step == kFriendRequests ? IsFriendRequestDone
               : step == kRequests       ? IsRequestDone
                                         : IsChallengesDone;
  if (std::exchange(done, true)) return;
  if (count == 0) return Next(step);
  // What else the menu shows at its start, the daily gift and the welcome bonus, comes first.
  StartRoutine([this, step]() -> Routine {
    co_await MainMenuPage::WaitUntilUncovered();
    // What was answered meanwhile, on a page that a push opened, needs no page.
    if (waiting_count_[step] == 0) {
      Next(step);
      co_return;
    }
    if (step == kChallenges) {
      if (StartUpPages* pages = FindByType<StartUpPages>()) pages->OpenChallenges();
      co_return;
    }
    if (step == kFriendRequests) {
      if (!UserProfileManager || !FriendRequestCloseButton) co_return;
      FriendRequestCloseButton->onClick.Add(&waiting_, [this, step] { Next(step); });
      UserProfileManager->OpenWhenReady([this] { UserProfileManager->ShowUserFriendsRequestPage(); });
      co_return;
    }
    if (!giftsPage) co_return;
    giftsPage->closed.Add(&waiting_, [this, step] { Next(step); });
    if (step == kGifts) giftsPage->OpenClaimPage();
    if (step == kRequests) giftsPage->OpenRequestPage();
  });
}

void MainMenuOpenPageOrder::Next(int step) {
  waiting_.Expire();
  if (step < kChallenges) Step(step + 1);
}

}  // namespace tolv::menu
