/*
 * Wires silver pieces to their buttons, records each collected id under the chapter's folder and
 * the level's name, and passes the amount on to the game manager. OnLoad hides the pieces and
 * OnStart reads the ids collected earlier. A tap goes through Collect, which updates both the
 * saved record and the ids held here. OnLateUpdate checks those ids every frame to hide again a
 * collected piece that has been shown.
 */
#include "level/core/features/silver_manager.h"

#include "engine/ui/button.h"
#include "level/core/base_level_manager.h"
#include "level/core/economy/tolv_game_manager.h"
#include "level/core/main_container_level_manager.h"
#include "level/core/save/save_manager.h"

namespace tolv::level {

TOLV_COMPONENT(SilverManager);

void SilverManager::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(SilverCoins, SilverKeys);
  TOLV_OPERATIONS(OnCollectSilverCoin, OnCollectSilverKey);
}

void SilverManager::OnLoad(Problems& problems) {
  const auto wire = [&](const std::vector<SilverPiece>& pieces, void (SilverManager::*collect)(int)) {
    for (const SilverPiece& piece : pieces) {
      Button* button = piece.button ? piece.button->Get<Button>() : nullptr;
      if (!button) return problems.Add(Self().where, fmt::format("silver piece {} has no button", piece.ID));
      button->onClick.Add(this, [this, collect, id = piece.ID] { (this->*collect)(id); });
      piece.button->Hide();
    }
  };
  wire(SilverCoins, &SilverManager::OnCollectSilverCoin);
  wire(SilverKeys, &SilverManager::OnCollectSilverKey);
}

void SilverManager::OnStart() {
  SaveManager& saves = SaveManager::Get();
  saves.LoadSilverManagerData(Hub().GetFolderName());
  const LevelSilverManagerData& record = saves.levelSilverManagerData;
  const std::string& level = Hub().CurrentLevelName;
  // A level without an entry yet leaves the list empty. These lists are copies, so a new id has to
  // go into both them and the record, as Collect does.
  if (const auto* coins = FindEntry(record.JSONCoins, level)) collectedCoins_ = coins->values;
  if (const auto* keys = FindEntry(record.JSONKeys, level)) collectedKeys_ = keys->values;
}

void SilverManager::OnLateUpdate() {
  const auto keepHidden = [](const std::vector<SilverPiece>& pieces, const std::vector<int>& collected) {
    for (const SilverPiece& piece : pieces) {
      if (piece.button && piece.button->IsActive() && Contains(collected, piece.ID)) piece.button->Hide();
    }
  };
  keepHidden(SilverCoins, collectedCoins_);
  keepHidden(SilverKeys, collectedKeys_);
}

void SilverManager::OnLevelRewarded() {
  for (const auto* pieces : {&SilverCoins, &SilverKeys}) {
    // Collected or not, the pieces go, and the record is left as it is.
    for (const SilverPiece& piece : *pieces) piece.button->Hide();
  }
}

const SilverPiece* SilverManager::Collect(int id, bool isKey) {
  const std::vector<SilverPiece>& pieces = isKey ? SilverKeys : SilverCoins;
  const auto piece = std::ranges::find(pieces, id, &SilverPiece::ID);
  // An id that is not in the list ends here, before anything is saved or paid.
  if (piece == pieces.end()) return nullptr;
  SaveManager& saves = SaveManager::Get();
  // The record is loaded for this chapter before the id is added, since the save below writes what
  // the save manager holds.
  saves.LoadSilverManagerData(Hub().GetFolderName());
  LevelSilverManagerData& record = saves.levelSilverManagerData;
  EntryFor(isKey ? record.JSONKeys : record.JSONCoins, Hub().CurrentLevelName).values.push_back(id);
  saves.SaveSilverManagerData(Hub().GetFolderName());
  (isKey ? collectedKeys_ : collectedCoins_).push_back(id);
  piece->button->Hide();
  return &*piece;
}

void SilverManager::OnCollectSilverCoin(int coinID) {
  if (const SilverPiece* coin = Collect(coinID, false)) {
    Hub().mainContainerLevelManager->GameManager->OnAddSilverCoinCount(coin->amount, coin->ShowEffect);
  }
}

void SilverManager::OnCollectSilverKey(int keyID) {
  if (const SilverPiece* key = Collect(keyID, true)) {
    Hub().mainContainerLevelManager->GameManager->OnAddSilverKeyCount(key->amount, key->ShowEffect);
  }
}

}  // namespace tolv::level
