/*
 * Lets the player pick a world and then a level, and starts that level in the game. The menu stops
 * the game's clock when it opens and lets it run again in Close, so each way out has to pass
 * through there. One set of level buttons serves all pages: ShowPage redraws them from the stored
 * progress, and a press works out its level from the page in view.
 */
#include "minigames/block_placing/hexa_menu.h"

#include <algorithm>

#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/ui/button.h"
#include "minigames/block_placing/block_placing.h"
#include "minigames/block_placing/scrambled_prefs.h"
#include "platform/device/preferences.h"
#include "platform/platform.h"

namespace tolv::minigames {
namespace {

// Rounded up, so a last page that is only partly filled still counts: 59 levels at 20 a page would
// give 78 / 20 = 3.
constexpr int kPages = (HexaMenu::kLevels + HexaMenu::kPerPage - 1) / HexaMenu::kPerPage;

std::string WorldName(int world) { return fmt::format("Hexa_World{}", world); }

}  // namespace

TOLV_COMPONENT(HexaMenu);

void HexaMenu::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(game, worldsPanel, levelsPanel, levelGrid, worldButtons, worldTitle, pageText, levelButton, passPicture,
              currentPicture, lockedPicture);
  TOLV_OPERATIONS(OpenWorlds, OpenWorld, NextPage, PreviousPage, Close);
}

void HexaMenu::OnStart() {
  for (int index = 0; index < std::ssize(worldButtons) && index < kWorlds; ++index) {
    if (Button* button = worldButtons[index]->Get<Button>())
      button->onClick.Set(this, [this, world = index + 1] { OpenWorld(world); });
  }
  for (int index = 0; index < kPerPage && levelGrid; ++index) {
    Object& made = levelButton.Make(*levelGrid);
    made.name = fmt::format("level_{}", index + 1);
    // The level is worked out at the press, not here, because the same button stands for another
    // level on each page.
    if (Button* button = made.Get<Button>())
      button->onClick.Set(this, [this, index] { OpenLevel(page_ * kPerPage + index + 1); });
    buttons_.push_back(&made);
  }
  if (worldsPanel) worldsPanel->Hide();
  if (levelsPanel) levelsPanel->Hide();
}

// The highest level open to play, read afresh at each call. A world with nothing stored gives 1,
// so its first level is always open.
int HexaMenu::UnlockedLevel(int world) {
  const ScrambledPrefs prefs(platform::Platform::Get().GetPreferences());
  return prefs.GetInt(fmt::format("unlocked_level_world_{}", world), 1);
}

void HexaMenu::OpenWorlds() {
  if (!game || !game->CanPlay()) return;
  game->PauseTimer(true);
  ShowWorlds();
  if (levelsPanel) levelsPanel->Hide();
  if (worldsPanel) worldsPanel->Show();
}

// Each world's name, and how many of its levels are solved, of sixty as the worlds were first laid out.
void HexaMenu::ShowWorlds() {
  for (int index = 0; index < std::ssize(worldButtons) && index < kWorlds; ++index) {
    Object& button = *worldButtons[index];
    if (Object* name = button.Find("name"); name && name->Get<Label>())
      name->Get<Label>()->SetKey(WorldName(index + 1));
    // The open level itself is not yet solved, hence one less: with level 8 open, 7 are counted.
    if (Object* progress = button.Find("progress"); progress && progress->Get<Label>())
      progress->Get<Label>()->SetText(fmt::format("{}/60", UnlockedLevel(index + 1) - 1));
  }
}

void HexaMenu::OpenWorld(int world) {
  if (world < 1 || world > kWorlds) return;
  // Stored with the level chosen, not before: a player who turns back keeps the place in play.
  world_ = world;
  if (worldTitle) worldTitle->SetKey(WorldName(world));
  if (worldsPanel) worldsPanel->Hide();
  if (levelsPanel) levelsPanel->Show();
  // Opens on the page that holds the highest open level. At 20 a page, level 20 gives page index 0
  // and level 21 gives 1; the clamp keeps a stored number beyond the last level on the last page.
  ShowPage(std::clamp((UnlockedLevel(world) - 1) / kPerPage, 0, kPages - 1));
}

void HexaMenu::ShowPage(int page) {
  page_ = std::clamp(page, 0, kPages - 1);
  const int unlocked = UnlockedLevel(world_);
  for (int index = 0; index < std::ssize(buttons_); ++index) {
    Object& button = *buttons_[index];
    const int level = page_ * kPerPage + index + 1;
    if (level > kLevels) {
      button.Hide();
      continue;
    }
    button.Show();
    const bool locked = level > unlocked;
    // With level 5 open, 4 gets the pass picture, 5 the current one and 6 the locked one.
    if (Image* image = button.Get<Image>())
      image->SetPicture(locked ? lockedPicture : level == unlocked ? currentPicture : passPicture);
    if (Object* number = button.Find("number")) {
      number->SetActive(!locked);
      if (Label* label = number->Get<Label>()) label->SetText(std::to_string(level));
    }
    if (Button* press = button.Get<Button>()) press->SetClickable(!locked);
  }
  if (pageText) pageText->SetText(fmt::format("{}/{}", page_ + 1, kPages));
}

// Paging past either end stays on that end's page, since ShowPage clamps.
void HexaMenu::NextPage() { ShowPage(page_ + 1); }

void HexaMenu::PreviousPage() { ShowPage(page_ - 1); }

void HexaMenu::OpenLevel(int level) {
  // Checked against the stored progress again, whatever state the button was in.
  if (level < 1 || level > std::min(kLevels, UnlockedLevel(world_))) return;
  // The clock is released before the game is told to start the level.
  Close();
  if (game) game->PlayLevel(world_, level);
}

void HexaMenu::Close() {
  if (worldsPanel) worldsPanel->Hide();
  if (levelsPanel) levelsPanel->Hide();
  if (game) game->PauseTimer(false);
}

}  // namespace tolv::minigames
