#pragma once

#include "engine/engine.h"
#include "engine/ui/pointer_handlers.h"
#include "minigames/block_placing/tile_region.h"
#include "minigames/core/hex_piece.h"
#include "minigames/core/mini_game.h"

namespace tolv::engine {
class Label;
}

namespace tolv::minigames {

class DialogController;
class EarnedCoinsPuzzleManager;

// The block-placing puzzle: drag every piece from the tray onto the hexagon board until each free cell is covered.
// Four worlds of 59 levels, played in order; the time taken pays 3, 2 or 1. Hints show where a piece belongs.
class HexaBlocks : public MiniGame, public HexPieceGame {
 public:
  void Describe(Description& d) override;
  // What the meta game says through the bridge (see MiniGame).
  unsigned Answers() const override;
  void OnContinue() override;
  void OnHintsWatched() override;
  static constexpr int kHintsPerAd = 2;  // what a watched ad in the hints panel gives

  void ShowHint();
  void Replay();
  void addCoin(int hints);
  void addHint(int hints) { addCoin(hints); }
  // The pause button: the clock stops under the pause dialog, whose replay takes every piece back to the tray.
  void Pause();
  void Resume();
  void PauseReplay();
  // The clock stops while the player looks at the puzzle's own menu.
  void PauseTimer(bool paused);
  // A level chosen in the puzzle's menu, from its start.
  void PlayLevel(int world, int level);
  // On every fourth level from the third, once: the gift dialog.
  void ProcessLevelGift();

  // A piece tile was pressed and moved, dragged or let go.
  void BeginDrag(int id, Vec2 pointer);
  void Drag(int id, Vec2 pointer);
  void EndDrag(int id, Vec2 pointer);

  bool CanPlay() const { return canPlay_; }
  // A piece's drag, from any of its tiles.
  bool CanDragPiece(int piece, const Object& held) const override;
  void BeginPieceDrag(int piece, Object& held, const PointerEvent& event) override;
  void DragPiece(int piece, Object& held, const PointerEvent& event) override;
  void EndPieceDrag(int piece, Object& held, const PointerEvent& event) override;
  int World() const { return world; }
  int Level() const { return level; }
  int HintCount() const;
  int MoveCount() const { return moveCount; }
  float CurrentTime() const { return currentTime; }
  const TileRegion& Region() const { return region_; }
  // Whether the piece lies still in the tray or on the board, where it can be taken.
  bool IsResting(int id) const;
  Vec2 SlotPlace(HexCell cell) const;
  // Where the piece's first tile lies now.
  Vec2 PiecePlace(int id) const;
  // From the pointer to the piece's first tile, while it is dragged.
  Vec2 Grab(int id) const;
  int HintsShown() const { return static_cast<int>(ghosts_.size()); }

  std::vector<GameLevel> world1, world2, world3, world4;
  std::vector<float> seconds;  // A reference time for each world.
  std::vector<Color> tileColors;
  Ref<DialogController> dialogs;
  Ref<Label> levelText, hintText, moveText, timeText;
  Ref<Object> board, tray;
  Blueprint slot, stone, tile, trayBackground, highlight;
  float boardScale = 1.5f;
  Vec2 trayArea;  // The room of the tray, in the world; 0 for no limit.

 protected:
  void OnLoad(Problems& problems) override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  enum class Status { kDragging, kOnBoard, kOnBottom, kOnTween };
  struct PieceView {
    Ref<Object> object;
    Status status = Status::kOnBottom;
    Vec2 trayPlace;  // Of its first tile, in the world.
  };

  const std::vector<GameLevel>& WorldList() const;
  void startCalls();
  void Build();
  Object& MakePiece(int id, float scale);
  Vec2 TrayPlace(HexCell cell) const;
  std::optional<HexCell> CheckMatch(int id) const;
  void ShowHighlights(std::optional<HexCell> at, int id);
  Routine ToBoard(int id, HexCell at);
  Routine ToTray(int id, float seconds);
  Routine Complete();
  void OnComplete(int tiles);
  void OnNextClick();
  void ShowTexts();

  int world = 1, level = 1;
  int moveCount = 0;
  float currentTime = 0;
  bool paused_ = true;
  bool held_ = false;  // By the menu.
  bool canPlay_ = false;
  bool advancing_ = false;      // A level won, the next not yet begun.
  bool giftAfterNext_ = false;  // The next level's gift, once it begins.
  TileRegion region_;
  std::vector<PieceView> pieces_;
  std::vector<int> ghosts_;
  std::vector<Ref<Object>> destroyable_, highlights_;
  Vec2 boardOffset_, trayOffset_;
  float trayScale_ = 0.5f;
};

}  // namespace tolv::minigames
