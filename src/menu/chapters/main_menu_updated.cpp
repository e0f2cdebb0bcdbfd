/*
 * Draws the hub's header and story page for the current chapter and passes the social buttons on
 * to the profile manager. The chapter is looked up afresh on each redraw, so whoever changes it
 * must do so before calling in here. The header also follows the store's update event, while the
 * story page is filled when it is opened, except for the rating, which arrives later and is shown
 * only if it still fits.
 */
#include "menu/chapters/main_menu_updated.h"

#include "data/data_manager.h"
#include "menu/chapters/main_menu_levels.h"
#include "platform/online/ratings.h"
#include "platform/platform.h"
#include "social/challenge_hub.h"
#include "social/chat_page.h"
#include "social/user_profile_manager.h"

namespace tolv::menu {
namespace {

using data::DataManager;

// In the order of ChapterState.
constexpr std::array kDifficultyKeys = {"Tolv_C_B21", "Tolv_C_B218", "Tolv_C_B220", "Tolv_C_B20"};

}  // namespace

TOLV_COMPONENT(MainMenuUpdated);

void MainMenuUpdated::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(mainMenuLevels, CurrentChapterImg, chapterTitle, nextLevelText, progressImg, firstStepHint);
  TOLV_FIELDS(EnableStoryTellingPageObj, ST_ChapterImg, ST_TitleText, ST_OneLineStoryText, ST_NumberOfLevelsText);
  TOLV_FIELDS(ST_EasyText, ST_AchievementsText, ST_RatingText, ST_DownloadProgress, UserProfileManager, ChallengesHub);
  TOLV_OPERATIONS(CheckOpenUserProfilePage, CheckOpenUserFriendsPage, CheckOpenUserFriendsRequestPage,
                  CheckOpenUserRankPage, CheckOpenChallengesPage, CheckOpenChatPage);
}

// The page is handed over as a callback, so the profile manager decides when it opens; without a
// manager the button does nothing. The other social buttons work the same way.
void MainMenuUpdated::CheckOpenUserProfilePage() {
  if (UserProfileManager) UserProfileManager->OpenWhenReady([this] { UserProfileManager->ShowUserProfilePage(); });
}

void MainMenuUpdated::CheckOpenUserFriendsPage() {
  if (UserProfileManager) UserProfileManager->OpenWhenReady([this] { UserProfileManager->ShowUserFriendsPage(); });
}

void MainMenuUpdated::CheckOpenUserFriendsRequestPage() {
  if (UserProfileManager) {
    UserProfileManager->OpenWhenReady([this] { UserProfileManager->ShowUserFriendsRequestPage(); });
  }
}

void MainMenuUpdated::CheckOpenUserRankPage() {
  if (UserProfileManager) UserProfileManager->OpenWhenReady([this] { UserProfileManager->ShowUserRankPage(); });
}

void MainMenuUpdated::CheckOpenChallengesPage() {
  // Both are checked, because the gate belongs to one and the page behind it to the other.
  if (UserProfileManager && ChallengesHub) {
    UserProfileManager->OpenWhenReady([this] { ChallengesHub->OnClickChallengeButton(); });
  }
}

void MainMenuUpdated::CheckOpenChatPage() {
  if (!UserProfileManager) return;
  // Whether the chat page can open is asked inside the callback, once the gate has been passed,
  // and a refusal leads to the friends page.
  UserProfileManager->OpenWhenReady([this] {
    if (!social::OpenChatPage()) UserProfileManager->ShowUserFriendsPage();
  });
}

void MainMenuUpdated::OnStart() {
  DataManager& store = DataManager::Get();
  store.OnUIUpdate.Add(this, [this] { SetCategory(); });
  SetCategory();
}

void MainMenuUpdated::SetCategory() {
  const data::Chapter& chapter = CurrentChapter();
  const int level = LevelToContinue();
  CurrentChapterImg->SetPicture(ChapterCover(chapter));
  chapterTitle->SetKey(ChapterTitleKey(chapter));
  // Level 0 stands for no level to continue, and the label then invites a choice.
  // OnClickPlayContinueLevel tests the same value, so the label and the button agree.
  nextLevelText->SetKey(level != 0 ? LevelTitleKey(level) : "Menu_ChooseLevel");
  progressImg->Set(LevelTally(chapter));
  firstStepHint->SetActive(DataManager::Get().gameData.currentlyPlayingLevel == 0);
}

void MainMenuUpdated::OpenStoryTelling() {
  // The mini games' hub forgets its choice once a chapter is chosen.
  data::DataManager::Get().gameData.MiniGameIndex = -1;
  const data::Chapter& chapter = CurrentChapter();
  ST_DownloadProgress->SetCurrentLevelCategory(chapter.category);
  ST_ChapterImg->SetPicture(ChapterCover(chapter));
  ST_TitleText->SetKey(ChapterTitleKey(chapter));
  ST_OneLineStoryText->SetKey(fmt::format("Menu_Story_{}", chapter.Number()));
  ST_NumberOfLevelsText->arguments = {std::to_string(LevelTally(chapter).total)};
  // The difficulty is used as an index, so the keys must stay in step with the enum; at() throws
  // on a value beyond the table.
  ST_EasyText->SetKey(kDifficultyKeys.at(static_cast<size_t>(chapter.difficulty)));
  const int achievements = AchievementTally(chapter).total;
  ST_AchievementsText->SetText(std::to_string(achievements));
  ST_AchievementsText->Self().Parent()->SetActive(achievements > 0);
  FetchRating(chapter.category);
  EnableStoryTellingPageObj->Show();
}

void MainMenuUpdated::FetchRating(data::EnumLevelCategory category) {
  // Hidden before the request goes out, so the rating of the chapter shown before does not stand
  // beside the new title while the answer is pending, or if none comes.
  ST_RatingText->Self().Parent()->Hide();
  platform::Ratings& ratings = platform::Platform::Get().GetRatings();
  ratings.Average(static_cast<int>(category)).Then(this, [this, category](const platform::Result<float>& average) {
    // The player may have gone on to another chapter meanwhile.
    if (average.value <= 0 || category != CurrentChapter().category) return;
    // One decimal is shown: 4.26 reads 4.3.
    ST_RatingText->SetText(fmt::format("{:.1f}", average.value));
    ST_RatingText->Self().Parent()->Show();
  });
}

void MainMenuUpdated::OnClickPlayContinueLevel() {
  if (const int level = LevelToContinue()) {
    OpenLevel(level);
  } else {
    mainMenuLevels->OpenTolvLevelSelectionPage();
  }
}

}  // namespace tolv::menu
