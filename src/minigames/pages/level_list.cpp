/*
 * Shows one grid of level buttons for whichever mini game is opened, and lets a tap play only the
 * level after the highest one won. Open sets the game, clears the buttons and shows the page anew,
 * which leads through OnEnable to updateminiGamesDatas; that hands the stored results to the
 * buttons and marks the next level. A button merely raises its number through tapped, and
 * LevelTapped decides between starting the game and explaining in the note.
 */
#include "minigames/pages/level_list.h"

#include "data/data_manager.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/ui/button.h"
#include "minigames/core/rewards.h"

namespace tolv::minigames {
namespace {

std::string TitleKeyOf(data::MiniGameName game) {
  switch (game) {
    case data::MiniGameName::CardFlipHard: return "Mini_Name_MemoryHard";
    case data::MiniGameName::BallGear: return "Mini_Name_Gates";
    case data::MiniGameName::FruitBox: return "Mini_Name_Falling";
    default: return "Mini_Name_MemoryEasy";
  }
}

}  // namespace

TOLV_COMPONENT(MiniGameLevel);
TOLV_COMPONENT(MinigameLevelSelectionPage);

void MiniGameLevel::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(level, TvImage, StarParent, LockImage, stars, number, GreenTv, RedTv);
  TOLV_OPERATIONS(updateMinigameLevelButton, offStars);
}

void MiniGameLevel::Clear() {
  // Without this the last game's result would stay on the button, and HasResult would keep the new
  // game's next level from being marked.
  record_.reset();
  offStars();
  if (StarParent) StarParent->Hide();
  if (LockImage) LockImage->Show();
  if (TvImage && !RedTv.empty()) TvImage->SetPicture(RedTv);
  if (number) number->SetText(std::to_string(level));
}

void MiniGameLevel::updateMinigameLevelButton() {
  if (StarParent) StarParent->Hide();
  if (LockImage) LockImage->Hide();
  // A result with 0 stars is not a completed one: the button keeps the red picture, yet loses its
  // lock and shows its star row.
  const bool completed = record_ && record_->star != 0;
  if (TvImage && !GreenTv.empty()) TvImage->SetPicture(completed ? GreenTv : RedTv);
  if (!record_) {
    if (LockImage) LockImage->Show();
    return;
  }
  if (StarParent) StarParent->Show();
  // Stars that an earlier refresh showed stay shown.
  for (int i = 0; i < record_->star && i < std::ssize(stars); ++i) stars[i]->Show();
}

void MiniGameLevel::OnStart() {
  if (auto* button = Self().Get<Button>()) button->onClick.Set(this, [this] { tapped.Raise(level); });
}

void MiniGameLevel::MarkNext() {
  if (LockImage) LockImage->Hide();
  if (TvImage && !GreenTv.empty()) TvImage->SetPicture(GreenTv);
}

void MiniGameLevel::offStars() {
  for (const Ref<Object>& star : stars) star->Hide();
}

void MinigameLevelSelectionPage::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(miniGameLevels, miniGameName, goldCoinText, title, note);
  TOLV_OPERATIONS(updateminiGamesDatas);
}

std::vector<data::MiniGamesData> MinigameLevelSelectionPage::GetSortedMiniGames() const {
  return SortedResults(data::DataManager::Get().gameData.miniGames, miniGameName);
}

void MinigameLevelSelectionPage::updateminiGamesDatas() {
  if (goldCoinText) goldCoinText->SetText(std::to_string(data::DataManager::Get().gameData.GoldCoinCount));
  if (title) title->SetKey(TitleKeyOf(miniGameName));
  for (const data::MiniGamesData& result : GetSortedMiniGames()) {
    // Level 1 sits at index 0. Results for levels outside the grid are skipped, or the index would
    // run past the buttons.
    if (result.LevelNumber < 1 || result.LevelNumber > std::ssize(miniGameLevels)) continue;
    MiniGameLevel& button = *miniGameLevels[result.LevelNumber - 1];
    button.setMiniGameData(result);
    button.updateMinigameLevelButton();
  }
  const int next = NextLevel();
  // With 12 buttons and level 12 won, next is 13 and no button is marked.
  if (next <= std::ssize(miniGameLevels) && !miniGameLevels[next - 1]->HasResult())
    miniGameLevels[next - 1]->MarkNext();
  if (note) note->SetKey("Mini_Levels_Note");
}

int MinigameLevelSelectionPage::NextLevel() const {
  int won = 0;
  // The highest level counts, not the number of results: levels 1, 2 and 5 give 6, and no results
  // at all give 1.
  for (const data::MiniGamesData& result : GetSortedMiniGames()) won = std::max(won, result.LevelNumber);
  return won + 1;
}

void MinigameLevelSelectionPage::OnStart() {
  for (const Ref<MiniGameLevel>& button : miniGameLevels) {
    button->tapped.Set(this, [this](int number) { LevelTapped(number); });
  }
}

// The game always goes on from the level after the last won, so that is the one a tap plays; any other says why not.
void MinigameLevelSelectionPage::LevelTapped(int number) {
  const int next = NextLevel();
  if (number == next) return onPlayNext.Raise();
  if (!note) return;
  // The number is the button's own level field, so each button's level must be its place in the
  // grid plus 1 for this to find the one tapped.
  const MiniGameLevel& button = *miniGameLevels[number - 1];
  if (number < next && button.Result()) {
    note->arguments = {std::to_string(number), TimeOfDayText(button.Result()->Timing)};
    return note->SetKey("Mini_Levels_Won");
  }
  // Reached for a level above the next, and also for one below it that has no result of its own.
  note->arguments = {std::to_string(next), std::to_string(number)};
  note->SetKey("Mini_Levels_Locked");
}

// The page serves every game, so the buttons go back to the scene's state before another game's results come.
void MinigameLevelSelectionPage::Open(data::MiniGameName game) {
  miniGameName = game;
  for (const Ref<MiniGameLevel>& button : miniGameLevels) button->Clear();
  // Hiding before showing makes a page that is already open pass through OnEnable again, which is
  // what fills the cleared buttons.
  Self().Hide();
  Self().Show();
}

}  // namespace tolv::minigames
