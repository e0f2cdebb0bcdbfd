#pragma once

#include "data/records/game_records.h"
#include "engine/engine.h"

namespace tolv::engine {
class Image;
class Label;
}  // namespace tolv::engine

namespace tolv::minigames {

class MinigameLevelSelectionPage;

// One button of the level list, marked with the stars of the level's result.
class MiniGameLevel : public Component {
 public:
  void Describe(Description& d) override;
  void setMiniGameData(const data::MiniGamesData& miniGamesData) { record_ = miniGamesData; }
  void updateMinigameLevelButton();
  void offStars();
  // Back to how the scene has it: locked, no stars.
  void Clear();

  int level = 0;
  Ref<Image> TvImage;
  Ref<Object> StarParent;
  Ref<Object> LockImage;
  std::vector<Ref<Object>> stars;
  Ref<Label> number;
  PictureName GreenTv, RedTv;

 private:
  std::optional<data::MiniGamesData> record_;
};

// For one mini game, a grid of level buttons marked with the stars of the stored results.
class MinigameLevelSelectionPage : public Component {
 public:
  void Describe(Description& d) override;
  void updateminiGamesDatas();
  std::vector<data::MiniGamesData> GetSortedMiniGames() const;
  // Shows the page for another game.
  void Open(data::MiniGameName game);

  std::vector<Ref<MiniGameLevel>> miniGameLevels;  // Button k shows level k + 1.
  data::MiniGameName miniGameName = data::MiniGameName::CardFlipEasy;
  Ref<Label> goldCoinText;
  Ref<Label> title;

 protected:
  void OnEnable() override { updateminiGamesDatas(); }
};

}  // namespace tolv::minigames
