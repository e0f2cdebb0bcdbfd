#pragma once

#include "engine/engine.h"
#include "engine/ui/pointer_handlers.h"
#include "minigames/core/mini_game.h"
#include "minigames/falling_colours/falling_levels.h"

namespace tolv::engine {
class Label;
}

namespace tolv::minigames {

class EarnedCoinsPuzzleManager;

// Falling colours: thirty levels of coloured pieces on a lattice. Each turn of the board, a quarter either way or
// upside down, costs a move; then the pieces fall straight down the screen, and any three of a colour in a line or an L
// vanish. A level is won when no coloured piece is left, and pays 3, 2 or 1 by the restarts it took.
class FallingColours : public MiniGame {
 public:
  static constexpr int kLevels = 30;

  void Describe(Description& d) override;
  // What the meta game says through the bridge (see MiniGame).
  unsigned Answers() const override;
  void OnReset() override;
  void OnContinue() override;
  void OnHintsWatched() override;
  static constexpr int kHintsPerAd = 3;  // what a watched ad in the hints panel gives

  void TurnLeft() { Turn(ColourBoard::Turn::kLeft); }
  void TurnRight() { Turn(ColourBoard::Turn::kRight); }
  void TurnOver() { Turn(ColourBoard::Turn::kOver); }
  void Turn(ColourBoard::Turn turn);
  // After the award is collected: the next level, or the first after the last.
  void nextLevel();
  // The same level again; counts as a restart.
  void resetGame();
  // Moves a watched advertisement gives, after the moves ran out.
  void addMove(int moveCount);
  // Kept on the device as a record of the hints given; the game does not read it back.
  void setHint(int hint);
  // The level's walkthrough video, bought first with gold unless it was bought before.
  void showWalk();

  bool isMoving() const { return busy_; }
  bool CanPlay() const { return canPlay && !busy_ && CurrentMove > 0; }
  int LevelIndex() const { return levelIndex; }
  int ResetCount() const { return resetCount; }
  const ColourBoard& Board() const { return board_; }
  const MadeLevel& Made() const { return made_; }
  // Where a cell's middle is, in the world.
  Vec2 CellPlace(int cell) const;

  std::vector<FallingLevel> Levels;
  Ref<Label> levelNumber, movesLeft;
  Ref<Object> HighLetMoveCount;
  Blueprint point, piece, block, Effect;
  std::vector<PictureName> pictures;  // Of the pieces, by colour code from 1.
  float cellSize = 110;
  float duration = 0.35f;
  float fallSpeed = 2200;
  float fadeOutDuration = 0.3f;
  int CurrentMove = 0;
  std::vector<std::string> walkThrough;  // By level index.
  int coinPerWalk = 5;
  Ref<Label> walkPriceText;
  Ref<Label> walkNote;  // Optional: under the price, whether the level's walkthrough is free now.

 protected:
  void OnLoad(Problems& problems) override;
  void OnStart() override;

 private:
  void Build();
  void ShowWalkNote();
  void PlacePieces();
  void updateText();
  Routine Turning(ColourBoard::Turn turn);
  Routine Settling();

  int levelIndex = 0;
  int resetCount = 0;
  bool canPlay = true;
  bool busy_ = false;
  MadeLevel made_;
  ColourBoard board_;
  Ref<Object> board;  // Turns as the board does; the points and the pieces are on it.
  std::vector<Ref<Object>> pieces_;
};

// The drag area: a sideways drag turns the board a quarter, anything else turns it over.
class DragTouch : public Component, public TapHandler, public DragHandler {
 public:
  void Describe(Description& d) override;
  void OnTap(const PointerEvent& event) override;
  bool WantsDrag(const PointerEvent& event) const override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

  Ref<FallingColours> manager;

 private:
  bool dragging_ = false;  // A drag ends in a tap on the same object too, and that one is no turn over.
};

}  // namespace tolv::minigames
