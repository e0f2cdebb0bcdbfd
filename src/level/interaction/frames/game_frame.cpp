/*
 * Opens and shuts a full-screen game, and handles the panels that lie over it: hints, and the
 * choice when moves or time are gone. Restore reads from the player's record whether the game is
 * unlimited. Open and Shut are a pair: what one turns on, such as the view, the audio change and
 * the economy's pauses, the other turns off. A panel stops the game as it appears, and
 * CloseHintPanel or PlayOn sets it going again.
 */
#include "level/interaction/frames/game_frame.h"

#include "data/data_manager.h"
#include "engine/render/label.h"
#include "level/core/base_level_manager.h"
#include "level/core/hud/alpha_text_manager.h"
#include "level/core/main_container_level_manager.h"

namespace tolv::level {

using data::DataManager;

void GameFrame::Describe(Description& d) {
  Frame::Describe(d);
  TOLV_FIELDS(view, OutOfMovesPanel, FreeHintPanel, PaidHintPanel, balance);
  TOLV_OPERATIONS(Open, Close, OpenStore, CloseHintPanel);
}

void GameFrame::OnLoad(Problems& problems) {
  Frame::OnLoad(problems);
  if (!view) problems.Add(Self().where, "a frame needs a view");
}

void GameFrame::Restore() {
  if (DataManager* store = DataManager::Instance()) {
    isUnlimited = std::ranges::count(store->gameData.NewPuzzleunlimitedOutofvalue, UnlimitedKey()) > 0;
    store->OnUIUpdate.Set(this, [this] { ShowBalance(); });
  }
  Frame::Restore();
}

void GameFrame::Open() {
  if (isOpen || IsDecided()) return;
  isOpen = true;
  Block(false);
  ShowBalance();
  // What the tap that opened it said would stay over the game.
  if (Hub().alphaTextManager) Hub().alphaTextManager->Withdraw();
  view->Show();
  Hub().ChangeBGAudioVolume(true);
  HideLevelHint();
  FollowEconomy(true);
  onOpened.Raise();
  ShowRulesFirstTime();
}

void GameFrame::Close() {
  // A decided game is left to Finish, so a late tap on the close button cannot shut it early.
  if (isOpen && !IsDecided()) Shut();
}

void GameFrame::Shut() {
  // Cleared first, so that a PlayOn still waiting finds the frame closed and does not continue it.
  isOpen = false;
  ClearPauses();
  onReset.Raise();
  onClosed.Raise();
  for (Object* panel : {FreeHintPanel.Get(), PaidHintPanel.Get()}) {
    if (panel) panel->Hide();
  }
  ShowOutOfMovesPanel(false);
  view->Hide();
  HideLevelHint();
  Hub().ChangeBGAudioVolume(false);
  FollowEconomy(false);
}

void GameFrame::OpenStore() { Hub().mainContainerLevelManager->OnClickStoreButton(); }

void GameFrame::ShowBalance() {
  const DataManager* store = DataManager::Instance();
  if (balance && store) balance->SetText(std::to_string(store->wallet.GetGoldCoinCount()));
}

void GameFrame::ShowHintPanel(Object* panel, const Event<>& shown) {
  // A panel already up must not stop the game a second time, as closing it gives one Continue.
  if (!panel || panel->IsActive()) return;
  Stop();
  shown.Raise();
  panel->Show();
}

void GameFrame::CloseHintPanel() {
  for (Object* panel : {FreeHintPanel.Get(), PaidHintPanel.Get()}) {
    if (!panel || !panel->IsActive()) continue;
    panel->Hide();
    Continue();
  }
}

void GameFrame::OutOfMoves() {
  if (!isOpen || IsDecided() || !OutOfMovesPanel || OutOfMovesPanel->IsActive()) return;
  onOutOfMoves.Raise();
  Stop();
  ShowOutOfMovesPanel(true);
}

void GameFrame::ShowOutOfMovesPanel(bool show) {
  if (!OutOfMovesPanel || OutOfMovesPanel->IsActive() == show) return;
  OutOfMovesPanel->SetActive(show);
  // Undoes the block that PlayOn left on the panel, so that the next choice can be made.
  OutOfMovesPanel->GetOrAdd<Group>().interactable = true;
  Hub().mainContainerLevelManager->ShowGoldCoinButtonInOutOfMoves(show);
}

void GameFrame::PlayOn() {
  // The panel lingers, but takes no second choice.
  if (OutOfMovesPanel) OutOfMovesPanel->GetOrAdd<Group>().interactable = false;
  After(0.5f, [this] {
    ShowOutOfMovesPanel(false);
    if (isOpen) Continue();
  });
}

void GameFrame::MakeUnlimited() {
  // Sets the flag and gets its old value in one step, so a second call adds no duplicate key to
  // the record.
  if (std::exchange(isUnlimited, true)) return;
  DataManager* store = DataManager::Instance();
  if (!store) return;
  store->gameData.NewPuzzleunlimitedOutofvalue.push_back(UnlimitedKey());
  store->SaveGameData();
}

std::string GameFrame::UnlimitedKey() const {
  const FrameKind kind = GetKind();
  // Ids count from 1 but keys from 0: with a LevelID of 12, puzzle 3 gives "12P2". Restore looks
  // for the same text, so a changed format would lose what players have saved.
  const char* letters = kind == FrameKind::kPuzzle ? "P" : kind == FrameKind::kMiniGame ? "MG" : "HG";
  return fmt::format("{}{}{}", Hub().mainContainerLevelManager->LevelID, letters, id - 1);
}

}  // namespace tolv::level
