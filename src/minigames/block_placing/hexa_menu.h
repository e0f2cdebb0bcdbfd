#pragma once

#include "engine/engine.h"

namespace tolv::engine {
class Label;
}

namespace tolv::minigames {

class HexaBlocks;

// The block puzzle's own menu: its four worlds, each with how far the player has come in it, and a world's levels on
// three pages of twenty, those passed and the one reached open, the rest locked. A level chosen is played at once.
class HexaMenu : public Component {
 public:
  static constexpr int kWorlds = 4;
  static constexpr int kPerPage = 20;
  static constexpr int kLevels = 59;

  void Describe(Description& d) override;

  // Only while a level is in play, not while one is being finished.
  void OpenWorlds();
  void OpenWorld(int world);
  void OpenLevel(int level);
  void NextPage();
  void PreviousPage();
  void Close();

  int World() const { return world_; }
  int Page() const { return page_; }
  // The world's first level not yet solved; 1 in a world not begun.
  static int UnlockedLevel(int world);

  Ref<HexaBlocks> game;
  Ref<Object> worldsPanel, levelsPanel, levelGrid;
  std::vector<Ref<Object>> worldButtons;  // Each with a label "name" and a label "progress".
  Ref<Label> worldTitle, pageText;
  Blueprint levelButton;  // With a label "number".
  PictureName passPicture, currentPicture, lockedPicture;

 protected:
  void OnStart() override;

 private:
  void ShowWorlds();
  void ShowPage(int page);

  int world_ = 1, page_ = 0;
  std::vector<Ref<Object>> buttons_;
};

}  // namespace tolv::minigames
