/*
 * Swaps the home page for the current chapter's map and fills in its cover, title and progress.
 * Level data is set up first, because the map and the bars read it. The bars follow UI updates,
 * while the free-help timer is checked each frame; going home reverses the swap and then asks for
 * a UI update.
 */
#include "menu/levels/level_selection_manager.h"

#include "data/data_manager.h"
#include "data/records/counts.h"
#include "data/utility/time_text.h"

namespace tolv::menu {

using data::DataManager;

TOLV_COMPONENT(LevelSelectionManager);

void LevelSelectionManager::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(homePage, maps, chapterImg, chapterTitle, CurrentProgressFiller, AchievementFiller);
  TOLV_FIELDS(PackTimer, PackTimerText);
  TOLV_OPERATIONS(LoadHomePage);
}

void LevelSelectionManager::OnCreate() {
  DataManager::Get().OnUIUpdate.Add(this, [this] { UpdateState(); });
}

void LevelSelectionManager::OnEnable() {
  // Opens every chapter's first level, which a restored record may have locked.
  DataManager::Get().levelData.SetUp();
  const data::Chapter& chapter = CurrentChapter();
  homePage->Hide();
  // The key is the chapter's number as text, such as "3". A chapter without an entry makes at
  // throw, so a new chapter needs its map added.
  maps.at(std::to_string(chapter.Number()))->Show();
  chapterImg->SetPicture(ChapterCover(chapter));
  chapterTitle->SetKey(ChapterTitleKey(chapter));
  UpdateState();
}

void LevelSelectionManager::UpdateState() {
  CurrentProgressFiller->Set(LevelTally(CurrentChapter()));
  const Tally achievements = AchievementTally(CurrentChapter());
  AchievementFiller->Set(achievements);
  // A chapter that has no achievements would show an empty 0/0 bar, so the bar is hidden.
  AchievementFiller->Self().SetActive(achievements.total > 0);
}

void LevelSelectionManager::OnUpdate() {
  const data::GameData& game = DataManager::Get().gameData;
  PackTimer->SetActive(game.IsFreeForNow);
  if (game.IsFreeForNow)
    PackTimerText->SetText(
        data::UtilityClass::SecondsToHoursFormat(static_cast<int>(data::SoundSeconds(game.PackTimer))));
}

void LevelSelectionManager::LoadHomePage() {
  // Hides them all, so it does not matter whether the current chapter has changed since its map
  // was shown.
  for (const auto& [number, map] : maps) map->Hide();
  Self().Hide();
  homePage->Show();
  DataManager::Get().InvokeUIUpdate();
}

}  // namespace tolv::menu
