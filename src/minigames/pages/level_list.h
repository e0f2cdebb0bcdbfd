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
  // The level that the game plays next: no lock, and a tap plays it.
  void MarkNext();
  bool HasResult() const { return record_.has_value(); }
  const std::optional<data::MiniGamesData>& Result() const { return record_; }
  // Raised with the level's number when the button is tapped.
  Event<int> tapped;

  int level = 0;
  Ref<Image> TvImage;
  Ref<Object> StarParent;
  Ref<Object> LockImage;
  std::vector<Ref<Object>> stars;
  Ref<Label> number;
  PictureName GreenTv, RedTv;

 private:
  void OnStart() override;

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
  // Says what a tap on a level that cannot be played means.
  Ref<Label> note;
  // The level that the game opens next: the one after the last that was won.
  int NextLevel() const;
  // A tap on the next level: the game is started, as by the hub's Play.
  Event<> onPlayNext;

 protected:
  void OnEnable() override { updateminiGamesDatas(); }
  void OnStart() override;

 private:
  void LevelTapped(int number);
};

}  // namespace tolv::minigames
