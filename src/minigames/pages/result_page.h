#pragma once

#include "data/records/game_records.h"
#include "engine/engine.h"

namespace tolv::engine {
class Image;
class Label;
}  // namespace tolv::engine

namespace tolv::minigames {

class MinigameLevelSelectionPage;

// The scene "MinigameCongratulationPage": the result of the mini-game level just finished, and the balances.
class MiniGameCongratulationPage : public Component {
 public:
  void Describe(Description& d) override;
  void GoHome();
  void updateStars();
  // Back over the menu, into the game's next level.
  void PlayOn();
  void OpenLevelList();

  Ref<Label> timerText, scoreText, goldCoinCountText, starCountText, KeyCountText, levelText;
  // Optional: the stars that the win paid, and the line that says how the rating and the score follow from the time.
  Ref<Label> wonText, ruleText;
  // Optional: says that the big stars rate the time and are not paid.
  Ref<Label> ratingText;
  // Optional: shown only for the games that have a level list.
  Ref<Object> levelListButton;
  // Optional: the room behind the page, the played game's own (from the table of states).
  Ref<Image> backdrop;
  std::vector<Ref<Object>> stars;
  Ref<MinigameLevelSelectionPage> levelList;

 protected:
  void OnStart() override;

 private:
  Routine ShowStars();
  data::MiniGamesData currrentData;
};

}  // namespace tolv::minigames
