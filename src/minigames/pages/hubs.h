#pragma once

#include "engine/engine.h"

namespace tolv::engine {
class Button;
class Image;
class Label;
}  // namespace tolv::engine

namespace tolv::minigames {

class MinigameLevelSelectionPage;

// Starts a mini game the way both hubs do: sets the state and the analytics name, and opens the loading page. A
// downloaded game also names its scene, and the loading page keeps its load id for a retry.
void StartMiniGame(int state, std::string_view analyticsName);

// Home from a game that replaced the menu (a level's result page, a downloaded game): the menu comes back with its
// hub of games open, as it stands under a built-in game, so every game's home leads to the same place.
Operation<bool> BackToTheGames();

// The hub in the main menu: a list of games, a banner of the chosen one and a Continue button. The choice is kept in
// the game record, so it stands after a restart. Its list is made at load from the table of states: a button a game
// that the table places in the hub, named as the table says, a downloaded game's with its download's buttons.
class EarnedCoinsMainMenu : public Component {
 public:
  struct MiniGameButtons {
    int MiniGameID = 0;  // The hub index.
    PictureName MiniGameSprite;
    Ref<Button> MiniGameButton;
    TextKey title;
    TextKey about;  // What kind of game it is, levels or endless runs, and what it pays: said before Play.
    TOLV_RECORD(MiniGameID, MiniGameSprite, MiniGameButton, title, about)
  };

  void Describe(Description& d) override;
  void MiniGameClicked(const MiniGameButtons& miniGame);
  void MiniGameContinue();
  // The chosen game's level list, for the games that have levels.
  void OpenLevelList();
  void OpenPiggyBank();
  // The note of what an endless run the player has just left paid, once.
  void SayWhatTheLeftRunPaid();

  std::vector<MiniGameButtons> MiniGameButtonsList;  // Made at load, in the hub's order.
  int MiniGameIndex = -1;
  Ref<Object> list;                // where the buttons go
  Blueprint entry, downloadEntry;  // a button, given `picture` and `key`
  std::vector<Ref<Object>> ObjectsToHide;
  std::vector<Ref<Object>> ObjectsToShow;  // Shown once a game is chosen.
  Ref<Image> GameBanner;
  Ref<Label> GameTitle;
  Ref<Label> GameAbout;  // Optional.
  Ref<Button> MiniGameContinueButton;
  Ref<Object> levelListButton;  // Shown for a game with levels.
  Ref<MinigameLevelSelectionPage> levelList;
  Ref<Object> leftRunNote;  // a toast with a `label`

 protected:
  void OnLoad(Problems& problems) override;
  void OnStart() override;

 private:
  void ShowChoice(const MiniGameButtons& miniGame);
};

// The older hub: a button for every built-in game, and the countdowns to the daily refills. Its buttons are made at
// load from the table of states, as the menu's hub's are.
class EarnedCoins : public Component {
 public:
  struct GameButton {
    int state = 0;
    Ref<Button> button;
    TOLV_RECORD(state, button)
  };

  void Describe(Description& d) override;
  void LoadScene(int state);
  void UiUpdate();
  void ShowLoadingThrobber();
  void HideLoadingThrobber();

  std::vector<GameButton> EarnedCoinsBtns;  // Made at load, in the hub's order.
  Ref<Object> grid;                         // where the buttons go
  Blueprint game;                           // a button, given `picture` and `key`
  Ref<Object> StorePageObj;
  Ref<Object> LoadingThrobber;
  std::vector<Ref<Label>> LifeTexts;
  Ref<Label> lifeTextTimer1, timerTextTimer1;

 protected:
  void OnLoad(Problems& problems) override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  TaskHandle countdowns_;
};

}  // namespace tolv::minigames
