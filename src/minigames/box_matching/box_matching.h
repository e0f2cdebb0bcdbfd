#pragma once

#include <optional>

#include "engine/engine.h"
#include "engine/ui/pointer_handlers.h"
#include "minigames/box_matching/box_board.h"
#include "minigames/core/mini_game.h"

namespace tolv::engine {
class Label;
}

namespace tolv::minigames {

class EarnedCoinsPuzzleManager;

// Box matching: fifty levels on a grid of 12 x 12. Drag a box one cell left, right or down; boxes fall, and two of a
// colour side by side vanish. A level is won when its goal of boxes has vanished, and pays 3, 2 or 1 by the resets it
// took; lava, a laser or a bombed skull fail the attempt and set the level up again. Nine levels open with a panel
// that shows the piece they bring in.
class BoxMatching : public MiniGame {
 public:
  static constexpr int kLevels = 50;
  static constexpr int kPanels = 9;

  void Describe(Description& d) override;
  // What the meta game says through the bridge (see MiniGame).
  unsigned Answers() const override;
  void OnReset() override;
  void OnNext() override;

  // A drag of a box has gone this far, in the world, since it began or since its last move.
  // One move of the piece for a drag of `moved` from where the last move began: none while the game cannot take one
  // or the drag is short of the gate; else the stretch of the drag that the move used up (a cell's width along a
  // move made, the whole drag when it made none).
  std::optional<Vec2> Swipe(int piece, Vec2 moved);
  void canplay(bool can);
  void resetGame();
  void LoadLevel();
  // Saves the level to play, starting over after the last one.
  void GoOnToTheLevel();
  // The level's walkthrough video, bought first with gold unless it was bought before; the first two are free.
  void showWalk();

  bool CanPlay() const { return canPlay && movingObjects == 0 && !isWin; }
  // Something still falls, vanishes, melts or is pulled.
  bool Busy() const;
  int LevelIndex() const { return levelIndex; }
  int ResetCount() const { return resetCount; }
  bool IsWin() const { return isWin; }
  const BoxBoard& Board() const { return board_; }
  Vec2 CellPlace(int row, int column) const;
  float CellSize() const { return cellSize; }

  std::vector<BoxMatrixData> boxMatrixDatas;
  std::vector<BoxKind> levelObjects;
  std::vector<Ref<Object>> HowToPlayObjects;
  Ref<Object> HintCanvas;
  Ref<Label> levelText, howToText;  // The second tells of the last piece brought in.
  Ref<Label> hintCountText;         // The walkthrough's price.
  Ref<Label> walkNote;              // Optional: under the price, whether the level's walkthrough is free now.
  std::vector<std::string> WalkThroughLinks;
  int coinPerWalk = 5;
  Blueprint piece, BlastEffect, beam;
  // Optional: drawn in every cell of the grid, under the pieces, so that the board reads as its cells.
  Blueprint cell;
  std::string magnetOnSwitchSprite, magnetOffSwitchSprite;
  float cellSize = 80;
  float movingSpeed = 12;          // Cells a second.
  float thresholdDistance = 0.6f;  // Of a cell, for a drag to move a box.
  // The level editor's test play: only the level it made last, again after every win, and no progress kept.
  bool tryOut = false;

 protected:
  void OnLoad(Problems& problems) override;
  void OnStart() override;

 private:
  void Build();
  void ShowWalkNote();
  void draw();
  Object& Show(int index);
  void Place(int index);
  Routine Settle();
  Routine AfterDrag(int index, bool teleported);
  Routine Moving(std::vector<int> pieces);
  Routine Laser(int index);
  Routine Win();
  void Fail(float seconds);
  void Start();
  void ShowSwitches();
  void setLevel(int level);
  void AddPlay();

  int levelIndex = 0;
  int resetCount = 0;
  bool canPlay = true;
  bool isWin = false;
  int movingObjects = 0;
  bool settling_ = false;
  BoxBoard board_;
  std::vector<Ref<Object>> pieces_;
  Ref<Object> grid_;
};

// A piece on the board: a drag moves it a cell at a time.
class BoxPiece : public Component, public DragHandler {
 public:
  void Describe(Description& d) override;
  bool WantsDrag(const PointerEvent& event) const override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  void OnUpdate() override;

  Ref<BoxMatching> manager;
  int index = 0;

 private:
  // Takes what moves the drag so far owes the piece, one cell each, as the game can take them.
  void Follow();

  Vec2 start_, finger_;
  bool following_ = false;
};

}  // namespace tolv::minigames
