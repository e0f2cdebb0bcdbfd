#pragma once

#include "engine/engine.h"
#include "engine/render/image.h"
#include "menu/widgets/tally_bar.h"
#include "startup/downloads/content_download_progress.h"

namespace tolv::social {
class ChallengeFriendsMainMenu;
class TolvUserProfileManager;
}  // namespace tolv::social

namespace tolv::menu {

class MainMenuLevels;

// The chapter hub: where the player stands in the current chapter, the way on from there, and the story page.
class MainMenuUpdated : public Component {
 public:
  void Describe(Description& d) override;

  // Shows the current chapter in the header.
  void SetCategory();
  void OpenStoryTelling();
  // Opens the level that the player is at or, if there is none, the chapter's levels.
  void OnClickPlayContinueLevel();

  // The gate of every social page: offline it says so, and a player with no account yet gets one first.
  void CheckOpenUserProfilePage();
  void CheckOpenUserFriendsPage();
  void CheckOpenUserFriendsRequestPage();
  void CheckOpenUserRankPage();
  void CheckOpenChallengesPage();
  // The chat page over the menu, once there is somebody to chat with; until then the friends page.
  void CheckOpenChatPage();

  Ref<MainMenuLevels> mainMenuLevels;
  Ref<Image> CurrentChapterImg;
  Ref<Label> chapterTitle;
  Ref<Label> nextLevelText;
  Ref<TallyBar> progressImg;
  // Points at Continue until the player has opened a level.
  Ref<Object> firstStepHint;

  Ref<Object> EnableStoryTellingPageObj;
  Ref<Image> ST_ChapterImg;
  Ref<Label> ST_TitleText;
  Ref<Label> ST_OneLineStoryText;
  Ref<Label> ST_NumberOfLevelsText;
  Ref<Label> ST_EasyText;
  // The parents of these two are hidden while there is nothing to tell.
  Ref<Label> ST_AchievementsText;
  Ref<Label> ST_RatingText;
  Ref<startup::ContentDownloadProgress> ST_DownloadProgress;
  Ref<social::TolvUserProfileManager> UserProfileManager;
  Ref<social::ChallengeFriendsMainMenu> ChallengesHub;

 protected:
  void OnStart() override;

 private:
  void FetchRating(data::EnumLevelCategory category);
};

}  // namespace tolv::menu
