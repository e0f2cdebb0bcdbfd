// The challenge hub: its pages, the challenges that came in with the versus page that starts one, the levels and
// friends to challenge, the history and the page that pays for challenges won.

#include "social/challenge_hub.h"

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
#include "social/challenge_claim.h"
#include "social/challenge_row.h"
#include "social/chat_page.h"
#include "social/pictures.h"
#include "social/player_card.h"
#include "social/player_row.h"
#include "social/profile_data.h"
#include "social/push_manager.h"
#include "social/user_profile_manager.h"
#include "startup/loading_page.h"

namespace tolv::social {
namespace {

using data::DataManager;
using data::LocalizationManager;
using data::RunState;
using data::UtilityData;
using platform::DatabaseLink;
using platform::Platform;
using platform::Result;
using platform::SocialReply;
using platform::SocialService;

// Runs the five pages of the challenge panel and the versus page that leads into a challenge.
// OpenPage switches pages and starts the load each one needs; the rows made here come back as
// arguments when one is accepted, declined, picked or challenged. The four list downloads share
// IsRefreshing, so one asked for while another runs is dropped. The chosen level lives in levelNo,
// its draft challenge in challengeFriends, and ChallengedFriendsID records which levels went to
// which friend. Listening for incoming challenges begins in OnUpdate, once there is a player id.
constexpr float kSearchDelay = 0.01f;

data::UserData& User() { return DataManager::Get().userData; }
data::GameData& Game() { return DataManager::Get().gameData; }

// The pages by number, and where each stands in ChallengesPanel.
constexpr int kPages[] = {0, 1, 2, 3, 4};

// Gives a page's position in kPages, which is its index in ChallengesPanel and its place in the
// tab list of OpenPage. An unknown number gives -1, which matches no panel: page 4 gives 4, page 7
// gives -1 and would leave the panels off.
int PanelOf(int page) {
  const auto found = std::ranges::find(kPages, page);
  return found == std::end(kPages) ? -1 : static_cast<int>(found - std::begin(kPages));
}

// An empty part is found in every text, so the level search handles an empty field on its own
// before it filters with this.
bool ContainsIgnoringCase(const std::string& text, const std::string& part) {
  return engine::ToLower(text).find(engine::ToLower(part)) != std::string::npos;
}

bool StartsIgnoringCase(const std::string& text, const std::string& part) {
  return engine::ToLower(text).starts_with(engine::ToLower(part));
}

// The place comes from the player's profile and may be empty; the tab then shows the general
// caption behind the key instead of a blank.
std::string CaptionOr(const std::string& place, const char* key) {
  return place.empty() ? LocalizationManager::Localize(key) : place;
}

}  // namespace

TOLV_COMPONENT(ChallengeFriendsMainMenu);

void ChallengeFriendsMainMenu::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(UserProfileManager, CountObject, CountText, ChallengesPage, LoadingAnimation, ChallengesPanel,
              OpenChallengesPanelButton, OpenChallengesLevelPanelButton, OpenChallengesHistoryPanelButton,
              ChallengeListItemTemplate, ChallengesListContent, NoChallengesText, VersusPage, UpdateGamePopUp, OurName,
              ChallengerName, TargetName, TargetTimer, OurImage, ChallengerImage);
  TOLV_FIELDS(ChallengeLevelListItemTemplate, ChallengeLevelFriendsItemTemplate, ChallengeLevelListContent,
              ChallengeFriendsListContent, ChallengesLevelFriendsNoLevelText, ChallengesLevelFriendsNoFriendsText,
              ChallengeLevelSearchInputField, ChallengeLevelFriendsSearchInputField, ChallengeLevelSearchClearButton,
              ChallengeLevelFriendsSearchClearButton, ChallengeLevelScrollView, ChallengeLevelFriendsScrollView,
              ChallengeFriendsSendAllButton, OpenFriendsWorldTabButton, OpenFriendsCountryTabButton,
              OpenFriendsStateTabButton, OpenFriendsCityTabButton, OpenFriendsCountryTabText, OpenFriendsStateTabText,
              OpenFriendsCityTabText);
  TOLV_FIELDS(ChallengeHistoryListItemTemplate, ChallengesHistoryListContent, NoChallengeHistoryText);
  TOLV_FIELDS(OpenChallengesFriendsPanelButton, OpenChallengesAddFriendButton, ChallengesAllFriendsItemTemplate,
              ChallengesAllFriendsListContent, ChallengesAllFriendsNoFriendsText, AddFriendIdField, AddFriendResultText,
              AddFriendOwnIdText);
  TOLV_OPERATIONS(OpenChallengeFriendsList, OpenChallengeAddFriendList, FetchFriendsList, AddFriendById);
  TOLV_OPERATIONS(OnClickChallengeButton, OpenChallengesList, OpenChallengeLevelList, OpenChallengesHistoryList,
                  ClickRefresh, ClickClose, HideVersusPage, PlayLevel, HideUpdateGamePopUp, UpdateGame,
                  OpenFriendsWorldTabPanel, OpenFriendsCountryTabPanel, OpenFriendsStateTabPanel,
                  OpenFriendsCityTabPanel, SendChallengeToAllButton, SearchLevelCompletedList,
                  RemoveSearchLevelCompletedList, SearchLevelFriendsCompletedList,
                  RemoveSearchLevelFriendsCompletedList);
  // The claim page is a component of its own; the names its buttons and the scenes know stay.
  d.Operation("ClaimChallengeVictoryReward", [this] {
    // The claim page is looked up at each tap and not held, so a scene without one does nothing
    // here.
    if (auto* claim = FindByType<ChallengeVictoryClaim>()) claim->Claim();
  });
  d.Operation("HideChallengeVictoryClaimPage", [this] {
    if (auto* claim = FindByType<ChallengeVictoryClaim>()) claim->Hide();
  });
}

void ChallengeFriendsMainMenu::OnCreate() {
  challengeFriendsManager = std::make_unique<ChallengeFriendsManager>();
  // No page is open at -1. With 0 here, the first OpenPage(0) would be taken for a page already
  // open and would load nothing.
  CurrentActivePageIndex = -1;
}

void ChallengeFriendsMainMenu::OnStart() {
  // A friend who removes this player, or becomes a friend, joins or leaves the open list of friends at once, as on the
  // friends page, rather than staying to be challenged until a refresh.
  if (TolvPushManager::Exists()) {
    TolvPushManager::Get().pushArrived.Add(this, [this](const std::string& kind) {
      // Only these two kinds change who is a friend. Just the page on show is reloaded, because
      // pages 1 and 2 download the friends again whenever they are opened.
      if (kind != "FriendAdded" && kind != "RemoveFriend") return;
      if (CurrentActivePageIndex == 1) FetchLevelFriendsList();
      if (CurrentActivePageIndex == 2) FetchFriendsList();
    });
  }
  OnUpdate();
}

// An account that the menu makes after it opened is listened to, and paid, as soon as it is there.
void ChallengeFriendsMainMenu::OnUpdate() {
  // listenedFor_ makes the rest a one-time step. That is what lets the ways into the hub call
  // OnUpdate freely, to be sure that listening has begun before a page opens.
  if (User().PlayerID.empty() || !listenedFor_.empty()) return;
  listenedFor_ = User().PlayerID;
  challengeFriendsManager->ListenToChallengeRequest(User().PlayerID, [this](int count) { ShowBadges(count); });
  if (auto* claim = FindByType<ChallengeVictoryClaim>()) claim->CheckCount();
}

std::string ChallengeFriendsMainMenu::PendingChallengesPath(const std::string& player) const {
  return ChallengeFriendsManager::InboxOf(player);
}

void ChallengeFriendsMainMenu::OpenChallenges() {
  if (UserProfileManager) UserProfileManager->OpenWhenReady([this] { OnClickChallengeButton(); });
}

// The level-end page's way to more challenges asks for them the same way.
bool ChallengeFriendsMainMenu::OpenForPush(std::string_view kind) {
  // The result tells the caller whether the kind was taken. ChallengeFriends is reported as taken
  // in any case; the history and chat kinds need the UserProfileManager and give false without it.
  if (kind == "ChallengeFriends") {
    OpenChallenges();
    return true;
  }
  if (kind == TolvPushManager::kChallengeHistoryPage && UserProfileManager) {
    // The news is of a result that the history kept so far does not hold yet.
    UserProfileManager->OpenWhenReady([this] {
      OnUpdate();
      // Emptying the kept history makes SetChallengesHistoryList download it instead of drawing
      // the old records.
      TolvUserProfileData::Get().PlayerChallengeHistory.clear();
      // If the history were already the open page, OpenPage would return at once and the emptied
      // history would not be read again.
      CurrentActivePageIndex = -1;
      OpenChallengesHistoryList();
    });
    return true;
  }
  if (kind != "Chat" || !UserProfileManager) return false;
  UserProfileManager->OpenWhenReady([] { OpenChatPage(); });
  return true;
}

void ChallengeFriendsMainMenu::ShowBadges(int count) {
  // The two lists are matched by index, and CountText may be the shorter: a badge without a text
  // is still switched on or off. At zero the badges go, though their texts are kept up to date.
  for (size_t index = 0; index < CountObject.size(); ++index) {
    if (CountObject[index]) CountObject[index]->SetActive(count > 0);
    if (index < CountText.size() && CountText[index]) CountText[index]->SetText(std::to_string(count));
  }
  // Stored before the card is called, so that whatever the card reads back from this component is
  // already the new count.
  waiting_ = count;
  if (PlayerCard* card = FindByType<PlayerCard>()) card->ShowChallengeLock();
}

void ChallengeFriendsMainMenu::ShowLoadingAnimation() {
  if (LoadingAnimation) LoadingAnimation->Show();
}

void ChallengeFriendsMainMenu::HideLoadingAnimation() {
  if (LoadingAnimation) LoadingAnimation->Hide();
}

ChallengeRow& ChallengeFriendsMainMenu::MakeRow(const Blueprint& blueprint, const Ref<Object>& list) {
  // Neither the list nor the made row is checked here. Callers test the list first, and each row
  // template must carry a ChallengeRow on its top object.
  return *blueprint.Make(*list).Get<ChallengeRow>();
}

std::vector<ChallengeRow*> ChallengeFriendsMainMenu::Rows(const Ref<Object>& list) const {
  return ChallengeRow::RowsOf(list.Get());
}

void ChallengeFriendsMainMenu::OnClickChallengeButton() {
  OnUpdate();
  CheckChallengeAvailable();
}

void ChallengeFriendsMainMenu::CheckChallengeAvailable() {
  // What the inbox holds decides the first page: with at least one challenge waiting it is the
  // incoming list. An empty inbox and a failed load both lead to the page for sending, so the tap
  // opens something either way.
  challengeFriendsManager->LoadChallenge(User().PlayerID)
      .Then(this, [this](const Result<std::vector<ChallengeFriends>>& loaded) {
        if (!loaded.Ok()) Log::Warning("Jor : Error while refreshing list : {}", loaded.error);
        loaded.Ok() && !loaded.value.empty() ? OpenChallengesList() : OpenChallengeLevelList();
      });
}

void ChallengeFriendsMainMenu::OpenChallengeLevels() {
  // Goes to the levels whatever the inbox holds, where OnClickChallengeButton would look there
  // first.
  if (UserProfileManager)
    UserProfileManager->OpenWhenReady([this] {
      OnUpdate();
      OpenChallengeLevelList();
    });
}

void ChallengeFriendsMainMenu::OpenPage(int page) {
  // Asking for the page that is already open does nothing, so repeated taps do not reload it.
  // ClickClose sets the index back to -1, which is why the same page loads afresh when the panel
  // is opened again.
  if (CurrentActivePageIndex == page) return;
  CurrentActivePageIndex = page;
  if (ChallengesPage) ChallengesPage->Show();
  for (size_t panel = 0; panel < ChallengesPanel.size(); ++panel) {
    if (ChallengesPanel[panel]) ChallengesPanel[panel]->SetActive(static_cast<int>(panel) == PanelOf(page));
  }
  // The tabs below stand in the order of kPages, so the third one belongs to page 2. A page added
  // to or moved in the table needs the same change in this list and in ChallengesPanel.
  int index = 0;
  for (const Ref<Toggle>& tab :
       {OpenChallengesPanelButton, OpenChallengesLevelPanelButton, OpenChallengesFriendsPanelButton,
        OpenChallengesAddFriendButton, OpenChallengesHistoryPanelButton}) {
    if (tab) tab->SetOnSilently(index++ == PanelOf(page));
  }
  if (page == 2) FetchFriendsList();
  if (page == 3) {
    // What was typed and answered on an earlier visit is cleared, and the player's own id is put
    // up to be passed on to a friend.
    if (AddFriendIdField) AddFriendIdField->SetTextSilently("");
    if (AddFriendResultText) AddFriendResultText->SetText("");
    if (AddFriendOwnIdText) AddFriendOwnIdText->SetText(User().PlayerID);
  }
  if (page == 0) FetchChallengesList();
  if (page == 1) {
    FetchLevelCompletedList();
    // Sending to every friend at once is offered to an admin only; for other players the button is
    // not there at all.
    if (ChallengeFriendsSendAllButton) ChallengeFriendsSendAllButton->Self().SetActive(RunState::Get().bIsAdmin == 1);
    if (OpenFriendsCountryTabText)
      OpenFriendsCountryTabText->SetText(
          CaptionOr(LocalizationManager::CountryName(User().PlayerCountry), "Tolv_C_B335"));
    if (OpenFriendsStateTabText) {
      OpenFriendsStateTabText->SetText(CaptionOr(LocalizationManager::RegionName(User().PlayerState), "Tolv_C_B364"));
    }
    if (OpenFriendsCityTabText) {
      OpenFriendsCityTabText->SetText(CaptionOr(LocalizationManager::RegionName(User().PlayerCity), "Tolv_C_B365"));
    }
    // With -1 the world tab counts as a change in OpenFriendsTab. If it were still marked as
    // chosen from the last visit, the list would not be built again and the friends' search would
    // keep its old text.
    FriendsTabPageIndex = -1;
    // Friends already kept are drawn first, so the page has rows while the download that follows
    // is running. With none kept, building the tab starts the download itself, and IsRefreshing
    // makes the second request drop out.
    OpenFriendsWorldTabPanel();
    // The friends' stars and levels move on as they play: the list kept from earlier in the run is read again.
    FetchLevelFriendsList();
  }
  if (page == 4) SetChallengesHistoryList();
}

void ChallengeFriendsMainMenu::ClickRefresh() {
  // Page 1 downloads just the friends, since its levels come from the local game data, and page 3
  // has no list to load. Page 4 goes straight to the download, because SetChallengesHistoryList
  // would draw the kept records again.
  if (CurrentActivePageIndex == 0) FetchChallengesList();
  if (CurrentActivePageIndex == 1) FetchLevelFriendsList();
  if (CurrentActivePageIndex == 2) FetchFriendsList();
  if (CurrentActivePageIndex == 4) FetchChallengesHistoryList();
}

void ChallengeFriendsMainMenu::ClickClose() {
  CurrentActivePageIndex = -1;
  if (ChallengesPage) ChallengesPage->Hide();
  for (const Ref<Object>& panel : ChallengesPanel) {
    if (panel) panel->Hide();
  }
  // The fields are emptied without running a search, as opening page 1 again rebuilds both lists
  // anyway.
  for (const Ref<InputField>& field : {ChallengeLevelSearchInputField, ChallengeLevelFriendsSearchInputField}) {
    if (field) field->SetTextSilently("");
  }
  for (const Ref<Object>& clear : {ChallengeLevelSearchClearButton, ChallengeLevelFriendsSearchClearButton}) {
    if (clear) clear->Hide();
  }
}

void ChallengeFriendsMainMenu::OpenProfile(const std::string& playerId) {
  if (!UserProfileManager || playerId.empty()) return;
  // Only the kept friends are searched, so an id that is not among them opens nothing, and neither
  // does a record that fails IsFriendRecord. The fields go by position: 1 is the name, 2 the
  // picture's number and 6 the country.
  for (const auto& [id, record] : TolvUserProfileData::Get().PlayerFriends.Entries()) {
    if (id != playerId) continue;
    const std::vector<std::string> fields = engine::Split(record, "|--|--|");
    if (!IsFriendRecord(fields)) return;
    return UserProfileManager->ShowOtherUserProfilePage(WholeNumber(fields[2]), fields[1], fields[0], fields[3],
                                                        WholeNumber(fields[4]), WholeNumber(fields[5]), fields[6]);
  }
}

// ---- The challenges that came in.

void ChallengeFriendsMainMenu::FetchChallengesList() {
  if (IsRefreshing) return;
  IsRefreshing = true;
  ShowLoadingAnimation();
  if (NoChallengesText) NoChallengesText->Hide();
  challengeFriendsManager->LoadChallenge(User().PlayerID)
      .Then(this, [this](const Result<std::vector<ChallengeFriends>>& loaded) {
        // Cleared before the result is looked at. If the early return for a failure came first,
        // the flag would stay set and no list could be downloaded again.
        IsRefreshing = false;
        HideLoadingAnimation();
        // A failed load leaves the rows that were there.
        if (!loaded.Ok()) return Log::Warning("Jor : Error while refreshing list : {}", loaded.error);
        if (ChallengesListContent) ChallengesListContent->DestroyChildren();
        if (loaded.value.empty() && NoChallengesText) NoChallengesText->Show();
        for (const ChallengeFriends& challenge : loaded.value) {
          if (!ChallengesListContent) break;
          ChallengeRow& row = MakeRow(ChallengeListItemTemplate, ChallengesListContent);
          row.InitIncoming(*this, challenge);
          // This follows InitIncoming so that the name, picture and country it finds are the last
          // ones set on the row.
          CheckFriendImage(challenge.ChallengerID, row);
          if (RunState::Get().bIsAdmin == 1) row.ShowCheat();
        }
      });
}

void ChallengeFriendsMainMenu::CheckFriendImage(const std::string& friendID, ChallengeRow& row) {
  // The kept friends are tried first, which spares a request for each row. An unknown id, or a
  // kept record of the wrong shape, falls through to the service below; a good record ends the
  // method here.
  for (const auto& [id, record] : TolvUserProfileData::Get().PlayerFriends.Entries()) {
    if (id != friendID) continue;
    const std::vector<std::string> fields = engine::Split(record, "|--|--|");
    if (!IsFriendRecord(fields)) break;
    row.SetUserImage(WholeNumber(fields[2]));
    row.SetCharacterName(fields[1]);
    row.SetCountryImage(fields[6]);
    return;
  }
  // The callback is tied to the row and not to this component, because a refresh may destroy the
  // row before the reply comes.
  Platform::Get()
      .GetSocial()
      .Post(DatabaseLink::URLGetPlayerFromDBLink, {{"PlayerID", friendID}})
      .Then(&row, [&row](const SocialReply& reply) {
        if (!reply.Ok()) return SocialService::LogFailure(reply, "FETCHING FRIENDS LIST FROM DB");
        if (reply.text == "Player does not exist") return;
        const auto records = SocialService::ReadRecords(reply.text);
        // Index 7 is read below, so eight fields are the least that will do, and the picture must
        // be a number. Anything less leaves the row as it was. The country stands at 7 in this
        // reply but at 6 in a kept friend's record.
        if (records.empty() || records[0].size() < 8 || !engine::ParseInt(records[0][2])) return;
        row.SetUserImage(WholeNumber(records[0][2]));
        // A name that is not acceptable is passed over and the row keeps the one it has, while the
        // picture and the country are still updated.
        if (SocialService::IsAcceptableName(records[0][1])) row.SetCharacterName(records[0][1]);
        row.SetCountryImage(records[0][7]);
      });
}

void ChallengeFriendsMainMenu::AcceptChallenge(ChallengeRow& row) {
  const ChallengeFriends& challenge = row.challenge;
  // A level marked as coming soon cannot be played yet, so the update pop-up opens instead.
  // Nothing is removed, and the challenge can be accepted later from the same inbox.
  if (DataManager::Get().levels.IsLevelComingSoonInAnyChapter(challenge.LevelNo)) {
    Log::Info("Jor : CHALLENGE LEVEL NOT AVAILABLE FOR USER : {} : {}", challenge.TargetName, challenge.LevelNo);
    if (UpdateGamePopUp) UpdateGamePopUp->Show();
    return;
  }
  Log::Info("Jor : CHALLENGE LEVEL AVAILABLE FOR USER : {} : {}", challenge.TargetName, challenge.LevelNo);
  level::MetaGame& run = level::MetaGame::Get();
  // Both fields are set before the versus page opens, since ShowVersusPage reads the challenge
  // from MetaGame and not from the row. PlayLevel then relies on IsInChallenge, and HideVersusPage
  // resets the two together.
  run.IsInChallenge = true;
  run.CurrentChallenge = challenge;
  ShowVersusPage();
}

void ChallengeFriendsMainMenu::ShowVersusPage() {
  namespace numbering = data::UtilityClass;
  const ChallengeFriends& challenge = level::MetaGame::Get().CurrentChallenge;
  if (OurName) OurName->SetText(LocalizationManager::PlayerName(User().PlayerUserName));
  if (ChallengerName) ChallengerName->SetText(LocalizationManager::PlayerName(challenge.ChallengerName));
  if (TargetTimer) TargetTimer->SetText(numbering::SecondsToHoursFormat(static_cast<int>(challenge.TargetTimer)));
  if (TargetName) {
    const int number =
        numbering::GetCurrentLevelNumber(numbering::GetCategoryFromLevelNumber(challenge.LevelNo), challenge.LevelNo);
    // A challenge that carries no name gets one made of the localized word and the level's number,
    // so number 12 gives that word, a space and 12. Either form then goes through TargetTitleOf.
    const std::string stored = challenge.TargetName.empty()
                                   ? LocalizationManager::Localize("Tolv_C_B6") + " " + std::to_string(number)
                                   : challenge.TargetName;
    TargetName->SetText(ChallengeFriendsManager::TargetTitleOf(challenge.LevelNo, stored));
  }
  if (OurImage) OurImage->SetPicture(TolvUserProfileImages::GetUserProfileImages(User().PlayerUserImage));
  if (ChallengerImage)
    ChallengerImage->SetPicture(TolvUserProfileImages::GetUserProfileImages(challenge.ChallengerImage));
  if (VersusPage) VersusPage->Show();
}

// Closing the versus page gives the challenge up before it began: it stays in the inbox.
void ChallengeFriendsMainMenu::HideVersusPage() {
  if (VersusPage) VersusPage->Hide();
  level::MetaGame& run = level::MetaGame::Get();
  run.IsInChallenge = false;
  run.CurrentChallenge = {};
}

void ChallengeFriendsMainMenu::PlayLevel() {
  level::MetaGame& run = level::MetaGame::Get();
  // Without the loading check, a second tap while the level loads would notify the challenger and
  // count the start twice.
  if (!run.IsInChallenge || startup::LoadingPage::isLoading()) return;
  const ChallengeFriends& challenge = run.CurrentChallenge;
  StartChallengeLevel();
  SendChallengeNotification(challenge.ChallengerID, "AcceptChallengeFriends", challenge.TargetName);
  data::analytics::AnalyticsChallengeFriendsStarted();
}

void ChallengeFriendsMainMenu::HideUpdateGamePopUp() {
  if (UpdateGamePopUp) UpdateGamePopUp->Hide();
}

void ChallengeFriendsMainMenu::UpdateGame() { Platform::Get().GetAppStore().OpenPage(); }

void ChallengeFriendsMainMenu::DeclineChallenge(ChallengeRow& row) {
  // Copied from the row, because FetchChallengesList destroys the rows while the callback still
  // needs the challenger's id and both names.
  ChallengeFriends challenge = row.challenge;
  challenge.ChallengeStatus = "Declined";
  services::SocialRequests::Get().UpdateChallengeStatus(User().PlayerID, challenge);
  // The list is read again only after the removal has answered; read sooner, it could still hold
  // the declined challenge and bring its row back.
  challengeFriendsManager->RemoveChallenge(User().PlayerID, challenge.ChallengeID).Then(this, [this, challenge](bool) {
    FetchChallengesList();
    SendChallengeNotification(challenge.ChallengerID, "DeclineChallengeFriends", challenge.TargetName);
    // The row goes with no other trace: say what came of the tap, and that the friend hears of it.
    if (Object* toast = Self().Find("challenges.incoming_page.declined")) {
      if (Object* label = toast->Find("label"); label && label->Get<Label>()) {
        label->Get<Label>()->arguments = {challenge.ChallengerName};
        label->Get<Label>()->SetKey("Challenge_Declined");
      }
      // Hidden first, so that a toast still up from an earlier decline starts afresh for this one.
      toast->Hide();
      toast->Show();
    }
  });
}

void ChallengeFriendsMainMenu::SkipWinChallenge(ChallengeRow& row) { SettleWithoutPlaying(row, "Defeat"); }

void ChallengeFriendsMainMenu::SkipLoseChallenge(ChallengeRow& row) { SettleWithoutPlaying(row, "Victory"); }

// The operator's shortcut: the challenge ends as if it had been played.
void ChallengeFriendsMainMenu::SettleWithoutPlaying(ChallengeRow& row, const std::string& status) {
  level::MetaGame& run = level::MetaGame::Get();
  run.IsInChallenge = true;
  run.CurrentChallenge = row.challenge;
  ChallengeFriends challenge = row.challenge;
  challenge.ChallengeStatus = status;
  // The status is told from the side of the player who was challenged: Defeat means that the
  // challenger won. Only then does the challenger's claim count go up, which ChallengeVictoryClaim
  // later pays out on that player's side. SkipWinChallenge arrives here with Defeat and
  // SkipLoseChallenge with Victory.
  const bool challengerWon = status == "Defeat";
  SendChallengeNotification(challenge.ChallengerID,
                            challengerWon ? "ChallengeFriendsDefeat" : "ChallengeFriendsVictory", challenge.TargetName);
  if (challengerWon) services::SocialRequests::Get().UpdatePlayerChallengeClaimCount(challenge.ChallengerID);
  services::SocialRequests::Get().UpdateChallengeStatus(User().PlayerID, challenge);
  challengeFriendsManager->RemoveChallenge(User().PlayerID, challenge.ChallengeID).Then(this, [this](bool) {
    FetchChallengesList();
  });
}

// ---- Levels and friends to challenge.

bool ChallengeFriendsMainMenu::HasALevelToChallengeOn() {
  // These are the two sources that FetchLevelCompletedList lists from, under the same conditions:
  // completed levels from 1 up, then best times with initialCheck set. The two methods must stay
  // in step, or this could promise a level that the list does not show.
  const auto& completed = Game().AllCompletedLevels;
  if (std::ranges::any_of(completed, [](const auto& entry) { return entry.LevelNo >= 1; })) return true;
  return std::ranges::any_of(Game().bestTimeCompletions, [](const auto& best) { return best.initialCheck; });
}

void ChallengeFriendsMainMenu::FetchLevelCompletedList() {
  if (!ChallengeLevelListContent) return;
  ChallengeLevelListContent->DestroyChildren();
  // The chosen row has gone with the others, so the choice is dropped too. A levelNo of 0 means
  // that no level is chosen, and the sending methods refuse to work with it.
  SelectedChallengeLevelListItem = nullptr;
  levelNo = 0;
  std::vector<int> listed;
  const auto& completed = Game().AllCompletedLevels;
  // Walked from the back, so a level completed more than once is listed once, with the time of its
  // last entry. Entries for levels 3, 5 and 3 give a row for 3 with the later time, then one for
  // 5.
  for (auto entry = completed.rbegin(); entry != completed.rend(); ++entry) {
    if (entry->LevelNo < 1 || std::ranges::count(listed, entry->LevelNo)) continue;
    listed.push_back(entry->LevelNo);
    MakeRow(ChallengeLevelListItemTemplate, ChallengeLevelListContent)
        .InitLevel(*this, entry->LevelNo, entry->LevelTime);
  }
  const auto& best = Game().bestTimeCompletions;
  for (size_t index = 0; index < best.size(); ++index) {
    // Levels count from 1 and the best times from 0, so index 4 is level 5. These only fill in
    // levels that the completed ones did not already list.
    const int level = static_cast<int>(index) + 1;
    if (!best[index].initialCheck || std::ranges::count(listed, level)) continue;
    listed.push_back(level);
    MakeRow(ChallengeLevelListItemTemplate, ChallengeLevelListContent)
        .InitLevel(*this, level, best[index].bestTimeCompletion);
  }
  // SayWhyNoChallenge later reads whether this note is active to choose its message, so it must be
  // set on every rebuild, including to off.
  if (ChallengesLevelFriendsNoLevelText) ChallengesLevelFriendsNoLevelText->SetActive(listed.empty());
  // Why the friends' buttons are grey is said beside them, not only when one is tapped: with no level there is the
  // note on the left; with some, the line over the friends asks for one to be chosen.
  if (Object* note = Self().Find("challenges.send_page.pick_first")) note->SetActive(!listed.empty());
}

void ChallengeFriendsMainMenu::OpenFriendsTab(int tab) {
  const auto tabs = {OpenFriendsWorldTabButton, OpenFriendsCountryTabButton, OpenFriendsStateTabButton,
                     OpenFriendsCityTabButton};
  const auto select = [&tabs](int selected) {
    int index = 0;
    for (const Ref<Toggle>& each : tabs) {
      if (each) each->SetOnSilently(index++ == selected);
    }
  };
  // The tap may already have moved the toggles. When the change is refused, during a download or
  // because the tab is already open, they are put back to the tab that is in force.
  if (IsRefreshing || FriendsTabPageIndex == tab) return select(FriendsTabPageIndex);
  // Set before the list is built, because KeepsInTab filters by it and MakeFriendRow passes it on
  // to each row.
  FriendsTabPageIndex = tab;
  SetLevelFriendsList();
  if (ChallengeLevelFriendsSearchInputField) ChallengeLevelFriendsSearchInputField->SetTextSilently("");
  if (ChallengeLevelFriendsSearchClearButton) ChallengeLevelFriendsSearchClearButton->Hide();
  select(tab);
}

bool ChallengeFriendsMainMenu::KeepsInTab(const std::vector<std::string>& fields) const {
  // Tabs 1 to 3 need an exact match with the player's own country, state or city; any other tab
  // keeps every friend. A friend from the same state but another city stays in tab 2 and is left
  // out of tab 3.
  if (FriendsTabPageIndex == 1) return fields[6] == User().PlayerCountry;
  if (FriendsTabPageIndex == 2) return fields[7] == User().PlayerState;
  if (FriendsTabPageIndex == 3) return fields[8] == User().PlayerCity;
  return true;
}

void ChallengeFriendsMainMenu::MakeFriendRow(const std::vector<std::string>& fields) {
  // The order of these tests matters: KeepsInTab reads fields up to index 8 without looking at the
  // size, so the record has to pass IsFriendRecord first.
  if (!ChallengeFriendsListContent || !IsFriendRecord(fields) || !KeepsInTab(fields)) return;
  ChallengeRow& row = MakeRow(ChallengeLevelFriendsItemTemplate, ChallengeFriendsListContent);
  row.InitFriend(this, fields, FriendsTabPageIndex);
  if (levelNo == 0) return row.SetState(ChallengeRow::State::kInactive);
  if (IsChallenged(row.PlayerID)) return row.SetState(ChallengeRow::State::kSent);
  row.SetState(ChallengeRow::State::kReady);
  // Ready is only a first answer. The friend's inbox may already hold this player's challenge on
  // the level without ChallengedFriendsID knowing of it, and the check then turns the row to sent.
  CheckIsLevelAlreadyChallengedToFriend(row);
}

// With no level finished there is nothing to race on yet (a mini game's level is not one); with some, one must be
// chosen on the left.
void ChallengeFriendsMainMenu::SayWhyNoChallenge() {
  Object* toast = Self().Find("challenges.send_page.why");
  if (!toast) return;
  // The note set by FetchLevelCompletedList tells the two cases apart: while it shows there is no
  // level at all, otherwise one is there to be picked.
  const bool none = ChallengesLevelFriendsNoLevelText && ChallengesLevelFriendsNoLevelText->IsActive();
  if (Object* label = toast->Find("label"); label && label->Get<Label>()) {
    label->Get<Label>()->SetKey(none ? "Challenge_WhyNoLevel" : "Challenge_PickLevelFirst");
  }
  toast->Hide();
  toast->Show();
}

void ChallengeFriendsMainMenu::SetLevelFriendsList() {
  if (User().PlayerID.empty()) {
    if (ChallengesLevelFriendsNoFriendsText) ChallengesLevelFriendsNoFriendsText->Show();
    return;
  }
  const RecordCache& friends = TolvUserProfileData::Get().PlayerFriends;
  // With nothing kept, the download takes over and makes the rows itself when it ends. It does not
  // come back to this method, so a player without friends causes no endless round of requests.
  if (friends.IsEmpty()) return FetchLevelFriendsList();
  if (ChallengesLevelFriendsNoFriendsText) ChallengesLevelFriendsNoFriendsText->Hide();
  if (ChallengeFriendsListContent) ChallengeFriendsListContent->DestroyChildren();
  for (const auto& [id, record] : friends.Entries()) {
    const std::vector<std::string> fields = engine::Split(record, "|--|--|");
    if (IsFriendRecord(fields)) MakeFriendRow(fields);
  }
}

// Every friend, from the service. The panel is filled, not left empty: a list of friends that never shows one would
// only mislead.
void ChallengeFriendsMainMenu::FetchFriendsList() {
  if (IsRefreshing) return;
  if (ChallengesAllFriendsNoFriendsText) ChallengesAllFriendsNoFriendsText->Hide();
  if (ChallengesAllFriendsListContent) ChallengesAllFriendsListContent->DestroyChildren();
  if (User().PlayerID.empty()) {
    if (ChallengesAllFriendsNoFriendsText) ChallengesAllFriendsNoFriendsText->Show();
    return;
  }
  IsRefreshing = true;
  ShowLoadingAnimation();
  FetchFriends(this, [this] {
    IsRefreshing = false;
    HideLoadingAnimation();
    const RecordCache& friends = TolvUserProfileData::Get().PlayerFriends;
    if (ChallengesAllFriendsListContent) ChallengesAllFriendsListContent->DestroyChildren();
    // Rows made are counted, not records kept, so the note also appears when none of the kept
    // records passes IsFriendRecord.
    int shown = 0;
    for (const auto& [id, record] : friends.Entries()) {
      const std::vector<std::string> fields = engine::Split(record, "|--|--|");
      if (!IsFriendRecord(fields) || !ChallengesAllFriendsListContent) continue;
      MakeRow(ChallengesAllFriendsItemTemplate, ChallengesAllFriendsListContent).InitFriend(this, fields, 0);
      ++shown;
    }
    if (shown == 0 && ChallengesAllFriendsNoFriendsText) ChallengesAllFriendsNoFriendsText->Show();
  });
}

void ChallengeFriendsMainMenu::AddFriendById() {
  if (!UserProfileManager || !AddFriendIdField) return;
  const std::string id = AddFriendIdField->Text();
  // The same check as in the add-by-id pop-up, so both places refuse the same ids. The answer is a
  // text key, and an empty one means that the request may go out.
  if (const std::string why = UserProfileManager->WhyNotAsk(id); !why.empty()) {
    if (AddFriendResultText) AddFriendResultText->SetKey(why);
    return;
  }
  // The answer to an earlier id is taken away while this request is out, so that it is not read as
  // the answer to the new one.
  if (AddFriendResultText) AddFriendResultText->SetText("");
  // Said once the request is written, not before.
  UserProfileManager->SendFriendRequest(id).Then(this, [this](const platform::Status& sent) {
    if (AddFriendResultText) AddFriendResultText->SetKey(sent.Ok() ? "Social_RequestSent" : "Tolv_C_B285");
  });
}

// A failed download keeps the friends that the cache had.
void ChallengeFriendsMainMenu::FetchLevelFriendsList() {
  if (IsRefreshing) return;
  if (User().PlayerID.empty()) {
    if (ChallengesLevelFriendsNoFriendsText) ChallengesLevelFriendsNoFriendsText->Show();
    return;
  }
  IsRefreshing = true;
  ShowLoadingAnimation();
  if (ChallengesLevelFriendsNoFriendsText) ChallengesLevelFriendsNoFriendsText->Hide();
  FetchFriends(this, [this] {
    IsRefreshing = false;
    HideLoadingAnimation();
    const RecordCache& friends = TolvUserProfileData::Get().PlayerFriends;
    // The old rows are replaced only now, so they stay on show while the download runs.
    if (ChallengeFriendsListContent) ChallengeFriendsListContent->DestroyChildren();
    for (const auto& [id, record] : friends.Entries()) MakeFriendRow(engine::Split(record, "|--|--|"));
    if (friends.IsEmpty() && ChallengesLevelFriendsNoFriendsText) ChallengesLevelFriendsNoFriendsText->Show();
  });
}

void ChallengeFriendsMainMenu::ShowFriendsListForLevelChallenge(ChallengeRow& level) {
  // A tap on the level already chosen changes nothing; going on would ask the service about the
  // friends all over again.
  if (SelectedChallengeLevelListItem.Get() == &level) return;
  levelNo = level.LevelNo;
  // The draft is emptied before it is filled, so nothing of the last level's challenge is carried
  // over. It names no receiver: SendChallengeTo is given that separately for each friend.
  challengeFriends = {};
  challengeFriends.TargetTimer = static_cast<float>(level.LevelTimer);
  challengeFriends.TargetType = "Level";
  challengeFriends.TargetName = ChallengeFriendsManager::TargetNameOf(level.LevelNo);
  challengeFriends.ChallengeDescription = "Level Challenge";
  challengeFriends.ChallengerID = User().PlayerID;
  challengeFriends.ChallengerName = User().PlayerUserName;
  challengeFriends.LevelNo = level.LevelNo;
  challengeFriends.ChallengeStatus = "Pending";
  // The old row is unmarked while the reference still points to it; after the next line it could
  // no longer be reached. The first choice after a rebuild has no old row.
  if (SelectedChallengeLevelListItem) SelectedChallengeLevelListItem->ChangeState(false);
  SelectedChallengeLevelListItem = &level;
  if (Object* note = Self().Find("challenges.send_page.pick_first")) note->Hide();
  level.ChangeState(true);
  // What was sent counts per level, so each friend is judged again: one already challenged on
  // level 3 is ready for level 5. Friends not known to be challenged are looked up in their own
  // inboxes.
  for (ChallengeRow* row : Rows(ChallengeFriendsListContent)) {
    row->SetState(ChallengeRow::State::kReady);
    if (IsChallenged(row->PlayerID)) {
      row->SetState(ChallengeRow::State::kSent);
    } else {
      CheckIsLevelAlreadyChallengedToFriend(*row);
    }
  }
  if (ChallengeFriendsSendAllButton) ChallengeFriendsSendAllButton->SetClickable(true);
}

bool ChallengeFriendsMainMenu::IsChallenged(const std::string& UserID) const {
  // The question is about the friend and the current levelNo together. With levels 3 and 7
  // recorded for a friend, the answer is true while 3 is chosen and false for 5. Using find, not
  // the index operator, keeps a mere question from adding an empty entry.
  const auto found = ChallengedFriendsID.find(UserID);
  return found != ChallengedFriendsID.end() && std::ranges::count(found->second, levelNo) > 0;
}

void ChallengeFriendsMainMenu::AddChallengedFriends(const std::string& userID) {
  // A friend not seen before gets a new list here. Callers must not enter a level twice for one
  // friend: AddNewChallenge takes out a single entry when a send fails, and a second would leave
  // the friend counted as challenged.
  ChallengedFriendsID[userID].push_back(levelNo);
}

void ChallengeFriendsMainMenu::CheckIsLevelAlreadyChallengedToFriend(ChallengeRow& row) {
  challengeFriendsManager->LoadChallenge(row.PlayerID)
      .Then(&row, [this, &row](const Result<std::vector<ChallengeFriends>>& loaded) {
        if (!loaded.Ok()) {
          return Log::Warning("Jor : Error while Check Is Level Already Challenged To Friend : {}", loaded.error);
        }
        // The inbox is weighed against the level chosen when the reply arrives, not the one chosen
        // when it was asked for. If the choice moved from 3 to 5 meanwhile, the row gets its
        // answer for 5.
        const bool sent = std::ranges::any_of(loaded.value, [this](const ChallengeFriends& challenge) {
          return challenge.ChallengerID == User().PlayerID && challenge.LevelNo == levelNo;
        });
        // The levels may have been rebuilt during the request. With none chosen there is nothing
        // to send, so the row must not be made ready.
        if (levelNo == 0) return;
        if (sent && !IsChallenged(row.PlayerID)) AddChallengedFriends(row.PlayerID);
        row.SetState(sent ? ChallengeRow::State::kSent : ChallengeRow::State::kReady);
      });
}

// Each send has its own copy, so that each friend's record carries the id of that friend's own document. A save that
// fails puts the row back to ready, so the friend may be challenged again.
void ChallengeFriendsMainMenu::AddNewChallenge(ChallengeRow& friendRow) {
  if (levelNo == 0 || friendRow.IsSent) return;
  // The row and the record are marked before the service answers, so a second tap finds the friend
  // already challenged. The callback takes both back if the send fails.
  friendRow.SetState(ChallengeRow::State::kSent);
  AddChallengedFriends(friendRow.PlayerID);
  const std::string receiver = friendRow.PlayerID;
  // Copied, because another level may be chosen before the answer. A failure takes back the entry
  // for the level that was sent, but touches the row only if that level is still chosen: a failed
  // send of 3 says nothing about a row that now stands for 5.
  const int level = levelNo;
  SendChallengeTo(*challengeFriendsManager, this, receiver, challengeFriends,
                  [this, receiver, level, row = Ref<ChallengeRow>(&friendRow)](bool sent) {
                    if (sent) return;
                    std::vector<int>& levels = ChallengedFriendsID[receiver];
                    if (const auto found = std::ranges::find(levels, level); found != levels.end()) levels.erase(found);
                    if (row && levelNo == level) row->SetState(ChallengeRow::State::kReady);
                  });
}

void ChallengeFriendsMainMenu::SendChallengeToAllButton() {
  // One tap is enough for a whole round. The button becomes clickable again in
  // ShowFriendsListForLevelChallenge, when another level is picked.
  if (ChallengeFriendsSendAllButton) ChallengeFriendsSendAllButton->SetClickable(false);
  if (levelNo != 0) SendToNextOfAll(0);
}

void ChallengeFriendsMainMenu::SendToNextOfAll(size_t index) {
  // One challenge goes out at a time, and a send that succeeds starts the next from its callback.
  // The rows are read again at each step, since the list may have been rebuilt in between. If the
  // first of three rows is already sent, index 0 moves on to 1, then 2 follows, and 3 ends the
  // round.
  const std::vector<ChallengeRow*> rows = Rows(ChallengeFriendsListContent);
  while (index < rows.size() && rows[index]->IsSent) ++index;
  if (index >= rows.size()) return;
  ChallengeRow& row = *rows[index];
  row.SetState(ChallengeRow::State::kSent);
  AddChallengedFriends(row.PlayerID);
  const std::string receiver = row.PlayerID;
  SendChallengeTo(*challengeFriendsManager, this, receiver, challengeFriends, [this, index](bool sent) {
    if (sent) SendToNextOfAll(index + 1);
  });
}

void ChallengeFriendsMainMenu::SearchLevelCompletedList() {
  if (IsRefreshing) return;
  // Each call starts the short delay again, so a quick run of changes is sorted once, with the
  // text as it stands at the end.
  searchLevels_.Stop();
  searchLevels_ = After(kSearchDelay, [this] {
    const std::string text = ChallengeLevelSearchInputField ? ChallengeLevelSearchInputField->Text() : "";
    std::vector<ChallengeRow*> rows = Rows(ChallengeLevelListContent);
    if (ChallengeLevelSearchClearButton) ChallengeLevelSearchClearButton->SetActive(!text.empty());
    if (text.empty()) {
      Log::Info("Jor : SEARCH LEVEL STRING EMPTY");
      // An empty search puts the levels in ascending order, which is not how they were built: rows
      // made as 7, 2, 5 become 2, 5, 7.
      std::ranges::stable_sort(rows, {}, &ChallengeRow::LevelNo);
    } else {
      // Rows without a match leave only this local list and are not hidden. The matches are given
      // the places from 0 up, and the others end up behind them.
      std::erase_if(rows, [&](const ChallengeRow* row) { return !ContainsIgnoringCase(row->ChapterName, text); });
      // Names that begin with the text come first, and each group is ordered by name. For "ca",
      // Castle stands before Arcade, which only contains it.
      std::ranges::stable_sort(rows, [&](const ChallengeRow* a, const ChallengeRow* b) {
        const bool aStarts = StartsIgnoringCase(a->ChapterName, text);
        const bool bStarts = StartsIgnoringCase(b->ChapterName, text);
        return aStarts != bStarts ? aStarts : a->ChapterName < b->ChapterName;
      });
      if (ChallengeLevelScrollView) ChallengeLevelScrollView->SetVerticalPosition(1);
    }
    for (size_t index = 0; index < rows.size(); ++index) rows[index]->Self().SetSiblingIndex(static_cast<int>(index));
  });
}

void ChallengeFriendsMainMenu::RemoveSearchLevelCompletedList() {
  // The field is emptied silently and the search is then started by hand, which puts the rows back
  // in level order and hides the clear button.
  if (ChallengeLevelSearchInputField) ChallengeLevelSearchInputField->SetTextSilently("");
  SearchLevelCompletedList();
}

// Names in descending order with no search; with one, the matches go last, the best match at the very end.
void ChallengeFriendsMainMenu::SearchLevelFriendsCompletedList() {
  if (IsRefreshing) return;
  searchFriends_.Stop();
  searchFriends_ = After(kSearchDelay, [this] {
    const std::string text = ChallengeLevelFriendsSearchInputField ? ChallengeLevelFriendsSearchInputField->Text() : "";
    if (ChallengeLevelFriendsSearchClearButton) ChallengeLevelFriendsSearchClearButton->SetActive(!text.empty());
    ChallengeRow::ArrangeFriends(Rows(ChallengeFriendsListContent), text);
    if (!text.empty() && ChallengeLevelFriendsScrollView) ChallengeLevelFriendsScrollView->SetVerticalPosition(1);
  });
}

void ChallengeFriendsMainMenu::RemoveSearchLevelFriendsCompletedList() {
  if (ChallengeLevelFriendsSearchInputField) ChallengeLevelFriendsSearchInputField->SetTextSilently("");
  SearchLevelFriendsCompletedList();
}

// ---- The history, and the rewards of challenges won.

void ChallengeFriendsMainMenu::SetChallengesHistoryList() {
  if (User().PlayerID.empty()) {
    if (NoChallengeHistoryText) NoChallengeHistoryText->Show();
    return;
  }
  std::vector<std::string>& history = TolvUserProfileData::Get().PlayerChallengeHistory;
  // Kept records are drawn without a request; only an empty history is downloaded, and that
  // download calls this method again once it has records.
  if (history.empty()) return FetchChallengesHistoryList();
  if (NoChallengeHistoryText) NoChallengeHistoryText->Hide();
  if (!ChallengesHistoryListContent) return;
  ChallengesHistoryListContent->DestroyChildren();
  for (const std::string& record : history) {
    // Four fields are read without a look at the size, because FetchChallengesHistoryList stores
    // only records that have at least four, with a player's id first and a number third. Anything
    // else that writes to PlayerChallengeHistory must keep to that.
    const std::vector<std::string> fields = engine::Split(record, "|--|--|");
    ChallengeRow& row = MakeRow(ChallengeHistoryListItemTemplate, ChallengesHistoryListContent);
    row.InitHistory(*this, fields[0], fields[1], WholeNumber(fields[2]), fields[3]);
    CheckFriendImage(fields[0], row);
  }
}

// A failed request keeps the history that was there; records that are not challenges are left out.
void ChallengeFriendsMainMenu::FetchChallengesHistoryList() {
  if (IsRefreshing) return;
  IsRefreshing = true;
  ShowLoadingAnimation();
  if (NoChallengeHistoryText) NoChallengeHistoryText->Hide();
  Platform::Get()
      .GetSocial()
      .Post(DatabaseLink::URLGetChallengesFromDB, {{"PlayerID", User().PlayerID}})
      .Then(this, [this](const SocialReply& reply) {
        IsRefreshing = false;
        HideLoadingAnimation();
        std::vector<std::string>& history = TolvUserProfileData::Get().PlayerChallengeHistory;
        if (!reply.Ok()) {
          SocialService::LogFailure(reply, "GETTING CHALLENGES HISTORY LIST FROM DB");
        } else {
          history.clear();
          // This text is the service's answer for an empty history and not a record, so it is not
          // parsed; the history just stays cleared.
          if (reply.text != "No Challenge Records") {
            for (const std::vector<std::string>& fields : SocialService::ReadRecords(reply.text)) {
              if (fields.size() < 4 || !SocialService::IsPlayerId(fields[0]) || !engine::ParseInt(fields[2])) continue;
              // Joined with the separator that SetChallengesHistoryList splits on; the two must
              // stay the same.
              history.push_back(fmt::format("{}", fmt::join(fields, "|--|--|")));
            }
          }
        }
        // What is kept decides here, not the reply: after a failure the earlier records are drawn
        // again. The return also matters for an empty history, since SetChallengesHistoryList
        // would answer it with another download, and so on without end.
        if (history.empty()) {
          if (ChallengesHistoryListContent) ChallengesHistoryListContent->DestroyChildren();
          if (NoChallengeHistoryText) NoChallengeHistoryText->Show();
          return;
        }
        SetChallengesHistoryList();
      });
}

}  // namespace tolv::social
