/*
 * Runs the page shown after a level, in one of two ways chosen by MetaGame's IsInChallenge. After
 * a challenge level it compares the player's time with the target, reports the outcome, drops the
 * challenge from the inbox and then offers the reward or a retry. After any other level it offers
 * a list of friends to challenge on that level. The list is drawn from the shared PlayerFriends
 * cache, refetched when that is empty or on request, and filtered by the open tab. IsRefreshing
 * locks the list during a fetch, and ChallengedFriendsID remembers who was challenged across
 * rebuilds of the rows.
 */
#include "social/challenge_level_end.h"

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
#include "platform/online/social_service.h"
#include "platform/platform.h"
#include "services/social_requests.h"
#include "social/challenge_row.h"
#include "social/pictures.h"
#include "social/profile_data.h"
#include "social/user_profile_manager.h"
#include "startup/loading_page.h"

namespace tolv::social {
namespace {

using data::DataManager;
using data::LocalizationManager;
using data::RunState;
using data::UtilityData;
using platform::SocialReply;
using platform::SocialService;

// The wait between the result panel and the victory or defeat pop-up, so that the outcome can be
// seen before it is covered.
constexpr float kPopUpDelay = 1.5f;
constexpr float kSearchDelay = 0.01f;

data::UserData& User() { return DataManager::Get().userData; }
data::GameData& Game() { return DataManager::Get().gameData; }

}  // namespace

TOLV_COMPONENT(ChallengeFriendsCongratulationsPage);

void ChallengeFriendsCongratulationsPage::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(OpenChallengeButton, ChallengeFriendsListPanel, NoFriendsText, LoadingAnimation,
              ChallengeFriendsItemTemplate, ChallengeFriendsListContent, SearchOurFriendsSearchInputField,
              SearchOurFriendsSearchClearButton, UserFriendsScrollView, OpenFriendsWorldTabButton,
              OpenFriendsCountryTabButton, OpenFriendsStateTabButton, OpenFriendsCityTabButton,
              OpenFriendsCountryTabText, OpenFriendsStateTabText, OpenFriendsCityTabText);
  TOLV_FIELDS(ChallengeFriendsCongratsPanel, RetryChallengeButton, VictoryPopUp, DefeatPopUp, ChallengerNameText,
              OurNameText, LevelNumberText, ChallengeTargetText, OurTimerText, ChallengeResultText,
              ChallengeResultImage, OurImage, ChallengerImage, VictoryEffect, DefeatEffect, ClaimVictoryRewardButton,
              VictoryTexts);
  TOLV_OPERATIONS(ClaimVictoryReward, RetryChallenge, OpenMainMenu, OpenChallengesMainMenu, OpenChallengeFriendsList,
                  HideChallengeFriendsList, ClickRefreshChallengeFriends, OpenFriendsWorldTabPanel,
                  OpenFriendsCountryTabPanel, OpenFriendsStateTabPanel, OpenFriendsCityTabPanel, SearchOurFriendsList,
                  RemoveSearchFriendsList);
}

void ChallengeFriendsCongratulationsPage::OnCreate() {
  // CompareChallenge and AddChallengedFriendsAsync dereference the manager without testing it, so
  // it has to exist before either runs.
  challengeFriendsManager = std::make_unique<ChallengeFriendsManager>();
}

void ChallengeFriendsCongratulationsPage::OnStart() {
  const bool challenge = level::MetaGame::Get().IsInChallenge;
  // The level just finished counts at once for the friends who look, not only once the menu is back.
  if (!challenge) SendOwnCounts();
  // Friends can be challenged only from an ordinary level. After a challenge level the button
  // stays hidden and the comparison takes over.
  if (OpenChallengeButton) OpenChallengeButton->SetActive(!challenge);
  if (!challenge) return Log::Info("Jor : There is no active challenge");
  CompareChallenge();
}

// The receiver wins only by a time strictly under the target. The challenge leaves the inbox here, so that no later
// visit to the menu can offer it, and its reward, again; it stays the one being played, for a retry.
void ChallengeFriendsCongratulationsPage::CompareChallenge() {
  namespace numbering = data::UtilityClass;
  level::MetaGame& run = level::MetaGame::Get();
  ChallengeFriends& challenge = run.CurrentChallenge;
  const int played = Game().lastLevelCompletedTime;
  if (ChallengerNameText) ChallengerNameText->SetText(LocalizationManager::PlayerName(challenge.ChallengerName));
  if (OurNameText) OurNameText->SetText(LocalizationManager::PlayerName(User().PlayerUserName));
  if (LevelNumberText) {
    LevelNumberText->SetText(ChallengeFriendsManager::TargetTitleOf(challenge.LevelNo, challenge.TargetName));
  }
  if (ChallengeTargetText)
    ChallengeTargetText->SetText(numbering::SecondsToHoursFormat(static_cast<int>(challenge.TargetTimer)));
  if (OurTimerText) OurTimerText->SetText(numbering::SecondsToHoursFormat(played));
  if (OurImage) OurImage->SetPicture(TolvUserProfileImages::GetUserProfileImages(User().PlayerUserImage));
  // A negative ChallengerImage means that the avatar is not known yet. ShowChallengerImage ignores
  // it, so the picture stays as it was until the lookup below answers.
  ShowChallengerImage(challenge.ChallengerImage);
  if (challenge.ChallengerImage < 0) {
    platform::Platform::Get()
        .GetSocial()
        .Post(platform::DatabaseLink::URLGetPlayerFromDBLink, {{"PlayerID", challenge.ChallengerID}})
        .Then(this, [this](const SocialReply& reply) {
          if (!reply.Ok()) return SocialService::LogFailure(reply, "FETCHING CHALLENGER FROM DB");
          const auto records = SocialService::ReadRecords(reply.text);
          // The avatar number is read from records[0][2], so a record needs at least three fields.
          // An unknown player, an empty reply or a third field that is not a number leaves the
          // picture unchanged.
          if (reply.text == "Player does not exist" || records.empty() || records[0].size() < 3) return;
          if (const std::optional<int> avatar = engine::ParseInt(records[0][2])) {
            // Kept in the running challenge as well, so that comparing the same challenge again
            // after a retry finds the avatar and needs no second lookup.
            level::MetaGame::Get().CurrentChallenge.ChallengerImage = *avatar;
            ShowChallengerImage(*avatar);
          }
        });
  }

  // With a target of 60, a run of 59 is a victory, while a run of exactly 60 is a defeat.
  const bool victory = challenge.TargetTimer > static_cast<float>(played);
  Log::Info("Jor : Challenge Completed : {}", victory ? "YOU WIN" : "YOU LOST");
  if (ChallengeResultImage) {
    ChallengeResultImage->SetPicture(PictureName(victory ? "kit/ui/icons/trophy" : "kit/ui/icons/cross"));
  }
  if (ChallengeResultText) {
    ChallengeResultText->SetText(LocalizationManager::Localize(victory ? "Tolv_C_B10" : "Tolv_C_B50"));
    ChallengeResultText->color = victory ? Color{0, 1, 0, 1} : Color{1, 0, 0, 1};
  }
  if (VictoryEffect) VictoryEffect->SetActive(victory);
  if (DefeatEffect) DefeatEffect->SetActive(!victory);
  if (RetryChallengeButton) RetryChallengeButton->SetActive(!victory);
  SendChallengeNotification(challenge.ChallengerID, victory ? "ChallengeFriendsVictory" : "ChallengeFriendsDefeat",
                            challenge.TargetName);
  // The outcome goes into the record before UpdateChallengeStatus is handed that record; called
  // earlier, it would be given the previous status.
  challenge.ChallengeStatus = victory ? "Victory" : "Defeat";
  // A defeat here is a win for the challenger, so it is the challenger's claim count that is
  // updated. The local player's own win is paid through rewardDue_ instead.
  if (!victory) services::SocialRequests::Get().UpdatePlayerChallengeClaimCount(challenge.ChallengerID);
  services::SocialRequests::Get().UpdateChallengeStatus(User().PlayerID, challenge);
  challengeFriendsManager->DeleteChallenge(User().PlayerID, challenge.ChallengeID);
  data::analytics::AnalyticsChallengeFriendsCompleted();
  // ClaimVictoryReward pays only while this is set, so after a defeat a claim does nothing.
  rewardDue_ = victory;
  if (ChallengeFriendsCongratsPanel) ChallengeFriendsCongratsPanel->Show();
  After(kPopUpDelay, [this, victory] {
    if (victory && VictoryPopUp) {
      // Without texts the upper bound would be -1, hence the test before drawing. The loop sets
      // every entry, switching the others off: with three texts and 1 drawn, texts 0 and 2 are
      // hidden.
      if (!VictoryTexts.empty()) {
        const int shown = Random::Get().Range(0, static_cast<int>(VictoryTexts.size()) - 1);
        for (size_t index = 0; index < VictoryTexts.size(); ++index) {
          if (VictoryTexts[index]) VictoryTexts[index]->SetActive(static_cast<int>(index) == shown);
        }
      }
      VictoryPopUp->Show();
    }
    if (!victory && DefeatPopUp) DefeatPopUp->Show();
  });
}

void ChallengeFriendsCongratulationsPage::ShowChallengerImage(int avatar) {
  if (ChallengerImage && avatar >= 0) ChallengerImage->SetPicture(TolvUserProfileImages::GetUserProfileImages(avatar));
}

// Paid once: the button goes at the first tap.
void ChallengeFriendsCongratulationsPage::ClaimVictoryReward() {
  // The exchange clears the flag before anything is paid. The pop-up stays open for another half
  // second, and a second call in that time finds false and returns.
  if (!std::exchange(rewardDue_, false)) return;
  if (ClaimVictoryRewardButton) ClaimVictoryRewardButton->Self().Hide();
  economy::CollectEffect::Pay({{economy::Currency::kGold, UtilityData::ChallengeVictoryReward},
                               {economy::Currency::kStar, UtilityData::ChallengeVictoryStarReward}});
  After(0.5f, [this] {
    if (VictoryPopUp) VictoryPopUp->Hide();
  });
}

void ChallengeFriendsCongratulationsPage::RetryChallenge() {
  level::MetaGame& run = level::MetaGame::Get();
  if (!run.IsInChallenge || startup::LoadingPage::isLoading()) return;
  // Set before the level starts, so that the new run is already marked as a retry when
  // StartChallengeLevel is called.
  run.IsRetry = true;
  // This is a reference into MetaGame, not a copy, and it is read again after StartChallengeLevel.
  // That call must therefore leave CurrentChallenge in place, or the notification would go out
  // with the wrong receiver and target.
  const ChallengeFriends& challenge = run.CurrentChallenge;
  StartChallengeLevel();
  SendChallengeNotification(challenge.ChallengerID, "RetryChallengeFriends", challenge.TargetName);
  data::analytics::AnalyticsChallengeFriendsRetry();
}

void ChallengeFriendsCongratulationsPage::OpenMainMenu() { Leave(false); }

void ChallengeFriendsCongratulationsPage::OpenChallengesMainMenu() { Leave(true); }

// Both exits come through here and differ only in NotificationType, which is set before the menu
// is opened. The loading test comes first, so a tap during a load changes nothing.
void ChallengeFriendsCongratulationsPage::Leave(bool toChallenges) {
  if (startup::LoadingPage::isLoading()) return;
  if (toChallenges) RunState::Get().NotificationType = "ChallengeFriends";
  ChallengeFriendsManager::ClearCurrentActiveChallenge();
  startup::LoadingPage::OpenMainMenu();
}

// ---- Challenging friends on the level just played.

void ChallengeFriendsCongratulationsPage::OpenChallengeFriendsList() {
  if (!data::UtilityClass::IsConnectedToInternet()) return DataManager::Get().NoInternetPopUp.Raise();
  if (ChallengeFriendsListPanel) ChallengeFriendsListPanel->Show();
  // A tab is named after the player's own place when the profile has one, and otherwise gets the
  // general localized word. With PlayerCountry "France" the country tab reads "France"; with an
  // empty one it shows the text of its key.
  const auto caption = [](const Ref<Label>& label, const std::string& place, const char* key) {
    if (label) label->SetText(place.empty() ? LocalizationManager::Localize(key) : place);
  };
  caption(OpenFriendsCountryTabText, User().PlayerCountry, "Tolv_C_B335");
  caption(OpenFriendsStateTabText, User().PlayerState, "Tolv_C_B364");
  caption(OpenFriendsCityTabText, User().PlayerCity, "Tolv_C_B365");
  // No tab has index -1, so OpenTab(0) does not take the world tab for one already open, and the
  // list is filled anew each time the panel opens, unless a refresh is running.
  FriendsTabPageIndex = -1;
  OpenTab(0);
}

void ChallengeFriendsCongratulationsPage::HideChallengeFriendsList() {
  if (ChallengeFriendsListPanel) ChallengeFriendsListPanel->Hide();
  if (SearchOurFriendsSearchInputField) SearchOurFriendsSearchInputField->SetTextSilently("");
  if (SearchOurFriendsSearchClearButton) SearchOurFriendsSearchClearButton->Hide();
}

void ChallengeFriendsCongratulationsPage::OpenTab(int tab) {
  const auto select = [this](int selected) {
    int index = 0;
    for (const Ref<Toggle>& each : {OpenFriendsWorldTabButton, OpenFriendsCountryTabButton, OpenFriendsStateTabButton,
                                    OpenFriendsCityTabButton}) {
      if (each) each->SetOnSilently(index++ == selected);
    }
  };
  // A tap that is refused still has to put the toggles back, since the tapped one may have
  // switched itself on. If tab 1 is open and tab 2 is tapped during a refresh, tab 1 is selected
  // again and the rows stay.
  if (IsRefreshing || FriendsTabPageIndex == tab) return select(FriendsTabPageIndex);
  // Has to be set before FillList, because AddRow reads it to decide which friends belong in the
  // tab.
  FriendsTabPageIndex = tab;
  FillList();
  if (SearchOurFriendsSearchInputField) SearchOurFriendsSearchInputField->SetTextSilently("");
  if (SearchOurFriendsSearchClearButton) SearchOurFriendsSearchClearButton->Hide();
  select(tab);
}

void ChallengeFriendsCongratulationsPage::FillList() {
  if (User().PlayerID.empty()) {
    if (NoFriendsText) NoFriendsText->Show();
    return;
  }
  if (IsRefreshing) return;
  if (NoFriendsText) NoFriendsText->Hide();
  // The challenge is rebuilt from the level just played on each fill, before any row exists,
  // because every row's send uses this one record. The player's own time becomes the target to
  // beat.
  currentChallenge = {};
  currentChallenge.TargetType = "Level";
  currentChallenge.TargetTimer = static_cast<float>(Game().lastLevelCompletedTime);
  currentChallenge.TargetName = ChallengeFriendsManager::TargetNameOf(Game().CurrentLevel);
  currentChallenge.ChallengeDescription = "Level Challenge";
  currentChallenge.ChallengerID = User().PlayerID;
  currentChallenge.ChallengerName = User().PlayerUserName;
  currentChallenge.LevelNo = Game().CurrentLevel;
  currentChallenge.ChallengeStatus = "Pending";
  if (ChallengeFriendsListContent) ChallengeFriendsListContent->DestroyChildren();
  const RecordCache& friends = TolvUserProfileData::Get().PlayerFriends;
  // A filled cache gives the rows at once, without a request, which keeps changing tabs quick.
  // Only an empty cache leads to a fetch.
  if (!friends.IsEmpty()) {
    for (const auto& [id, record] : friends.Entries()) AddRow(engine::Split(record, "|--|--|"));
    return;
  }
  ClickRefreshChallengeFriends();
}

// The old rows stay visible while the fetch runs and are destroyed only when it calls back.
// IsRefreshing is cleared in that callback alone, so tab changes, searches and further refreshes
// are turned away until then.
void ChallengeFriendsCongratulationsPage::ClickRefreshChallengeFriends() {
  if (IsRefreshing) return;
  IsRefreshing = true;
  if (LoadingAnimation) LoadingAnimation->Show();
  if (NoFriendsText) NoFriendsText->Hide();
  FetchFriends(this, [this] {
    IsRefreshing = false;
    if (LoadingAnimation) LoadingAnimation->Hide();
    if (ChallengeFriendsListContent) ChallengeFriendsListContent->DestroyChildren();
    const RecordCache& friends = TolvUserProfileData::Get().PlayerFriends;
    for (const auto& [id, record] : friends.Entries()) AddRow(engine::Split(record, "|--|--|"));
    if (friends.IsEmpty() && NoFriendsText) NoFriendsText->Show();
  });
}

void ChallengeFriendsCongratulationsPage::AddRow(const std::vector<std::string>& fields) {
  // The reads of fields[6] to fields[8] below do no length check of their own and rely on
  // IsFriendRecord having turned down unsuitable records.
  if (!ChallengeFriendsListContent || !IsFriendRecord(fields)) return;
  // Places must match exactly, including case: on tab 2 a player whose state is "Texas" sees
  // friends with "Texas" but not "texas". The world tab keeps everyone.
  const bool kept = FriendsTabPageIndex == 1   ? fields[6] == User().PlayerCountry
                    : FriendsTabPageIndex == 2 ? fields[7] == User().PlayerState
                    : FriendsTabPageIndex == 3 ? fields[8] == User().PlayerCity
                                               : true;
  if (!kept) return;
  ChallengeRow& row = *ChallengeFriendsItemTemplate.Make(*ChallengeFriendsListContent).Get<ChallengeRow>();
  row.InitFriend(nullptr, fields, FriendsTabPageIndex);
  row.sendWith = [this](ChallengeRow& sent) { AddChallengedFriendsAsync(sent); };
  // Rows are made anew on every tab change and refresh, so the sent mark is restored from
  // ChallengedFriendsID rather than carried over from the old row.
  row.SetState(IsChallenged(row.PlayerID) ? ChallengeRow::State::kSent : ChallengeRow::State::kReady);
}

bool ChallengeFriendsCongratulationsPage::IsChallenged(const std::string& UserID) const {
  return std::ranges::count(ChallengedFriendsID, UserID) > 0;
}

// A save that fails puts the row back to ready.
void ChallengeFriendsCongratulationsPage::AddChallengedFriendsAsync(ChallengeRow& row) {
  // The row is marked and the id recorded before the save answers, so a list rebuilt in the
  // meantime still shows the friend as challenged.
  row.SetState(ChallengeRow::State::kSent);
  ChallengedFriendsID.push_back(row.PlayerID);
  const std::string receiver = row.PlayerID;
  SendChallengeTo(*challengeFriendsManager, this, receiver, currentChallenge,
                  [this, receiver, shown = Ref<ChallengeRow>(&row)](bool sent) {
                    if (sent) return;
                    std::erase(ChallengedFriendsID, receiver);
                    if (shown) shown->SetState(ChallengeRow::State::kReady);
                  });
}

void ChallengeFriendsCongratulationsPage::SearchOurFriendsList() {
  if (IsRefreshing) return;
  // Each new change cancels the pending search, so quick typing leads to one rearrangement. The
  // text is read when the delay ends, not when the change came, so the latest input counts.
  search_.Stop();
  search_ = After(kSearchDelay, [this] {
    const std::string text = SearchOurFriendsSearchInputField ? SearchOurFriendsSearchInputField->Text() : "";
    if (SearchOurFriendsSearchClearButton) SearchOurFriendsSearchClearButton->SetActive(!text.empty());
    ChallengeRow::ArrangeFriends(ChallengeRow::RowsOf(ChallengeFriendsListContent), text);
    // The list is scrolled only for an actual search; clearing the text leaves the scroll position
    // alone.
    if (!text.empty() && UserFriendsScrollView) UserFriendsScrollView->SetVerticalPosition(1);
  });
}

void ChallengeFriendsCongratulationsPage::RemoveSearchFriendsList() {
  if (SearchOurFriendsSearchInputField) SearchOurFriendsSearchInputField->SetTextSilently("");
  // The field was emptied silently, so the search is started by hand. With the empty text it hides
  // the clear button and arranges the rows without a search term.
  SearchOurFriendsList();
}

}  // namespace tolv::social
