/*
 * Keeps a shelf of chapter cards in step with the saved game and turns a tap on a card into a
 * change of chapter. Start-up hooks up the taps and the store's update event, then refreshes once
 * by hand so that the counts are there before the first event. A tap writes the choice into the
 * shared game data first, and the shelf, the hub's header and the story page are then redrawn from
 * it.
 */
#include "menu/chapters/main_menu_levels.h"

#include <algorithm>
#include <cmath>

#include "data/data_manager.h"
#include "menu/chapters/main_menu_updated.h"

namespace tolv::menu {

using data::DataManager;

TOLV_COMPONENT(MainMenuLevels);

void MainMenuLevels::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(earlyAccesses, LevelChaptersScrollView, completedLevelsText, LevelSelectionPage, mainMenuUpdated);
  TOLV_OPERATIONS(OpenTolvLevelSelectionPage, Sort);
}

void MainMenuLevels::OnLoad(Problems& problems) {
  // UpdateUI dereferences the chapter looked up for each card, so a category that has none is
  // reported here, at load.
  for (const EarlyAccess& card : earlyAccesses) {
    if (!data::FindChapter(card.category)) problems.Add(Self().where, "a card's category names no chapter");
  }
}

void MainMenuLevels::OnStart() {
  for (const EarlyAccess& card : earlyAccesses) {
    card.EarlyAccessBtn->onClick.Add(this,
                                     [this, category = card.category] { NewOpenTolvLevelSelectionPage(category); });
  }
  DataManager::Get().OnUIUpdate.Add(this, [this] { UpdateUI(); });
  UpdateUI();
  if (data::RunState::Get().mainMenuId == 1) OpenTolvLevelSelectionPage();
}

void MainMenuLevels::UpdateUI() {
  DataManager& store = DataManager::Get();
  // The exchange clears the flag and yields its old value, so the save happens on the first
  // refresh that finds it set and later refreshes write nothing.
  if (std::exchange(store.gameData.chapterNewPlayer, false)) store.SaveGameData();

  Tally all;
  for (const EarlyAccess& card : earlyAccesses) {
    const Tally tally = LevelTally(*data::FindChapter(card.category));
    card.EarlyAccessText->Set(tally);
    card.currentMark->SetActive(card.category == CurrentChapter().category);
    all.done += tally.done;
    all.total += tally.total;
  }
  completedLevelsText->arguments = {all.Text()};
}

void MainMenuLevels::NewOpenTolvLevelSelectionPage(data::EnumLevelCategory levelCategory) {
  data::GameData& game = DataManager::Get().gameData;
  game.MiniGameIndex = -1;
  game.CurrentLevelCategory = levelCategory;
  game.TempCurrentLevelCategory = levelCategory;
  UpdateUI();
  mainMenuUpdated->SetCategory();
  mainMenuUpdated->OpenStoryTelling();
}

void MainMenuLevels::Sort(SortMode mode) {
  // Sorting a copy keeps earlyAccesses newest first, the base that each mode starts from;
  // kNewToOld uses it unchanged. The sorts are stable, so equal difficulties stay newest first:
  // cards A, B, C of difficulty 1, 3, 1 become B, A, C for kExpert and A, C, B for kBeginner.
  std::vector<EarlyAccess> cards = earlyAccesses;
  const auto difficulty = [](const EarlyAccess& card) { return data::UtilityClass::GetChapterState(card.category); };
  if (mode == SortMode::kExpert) std::ranges::stable_sort(cards, std::greater(), difficulty);
  if (mode == SortMode::kBeginner) std::ranges::stable_sort(cards, std::less(), difficulty);
  if (mode == SortMode::kOldToNew) std::ranges::reverse(cards);
  // Each card goes in front of those before it, so after the loop the cards lie in the order of
  // the list.
  for (const EarlyAccess& card : cards) card.EarlyAccessBtn->Self().BringToFront();

  DataManager::Get().gameData.sortState = static_cast<int>(mode);
  DataManager::Get().SaveGameData();
  MoveToTopValue();
}

void MainMenuLevels::MoveToTopValue() {
  // The start is read once, before the tween moves anything: from 0.8, half way through gives 0.4.
  const float from = LevelChaptersScrollView->HorizontalPosition();
  tween::Run(this, 0.5f, [this, from](float progress) {
    LevelChaptersScrollView->SetHorizontalPosition(std::lerp(from, 0.0f, progress));
  }).SetEase(Ease::kLinear);
}

}  // namespace tolv::menu
