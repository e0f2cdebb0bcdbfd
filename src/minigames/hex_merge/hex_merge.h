#pragma once

#include "engine/engine.h"
#include "engine/ui/pointer_handlers.h"
#include "minigames/core/hex_piece.h"
#include "minigames/core/mini_game.h"
#include "minigames/hex_merge/hex_board.h"

namespace tolv::engine {
class Label;
}

namespace tolv::minigames {

class EarnedCoinsPuzzleManager;

// How the pieces of one value look.
struct HexPieceLook {
  PictureName picture;
  Color tint = kWhite;
  TOLV_RECORD(picture, tint)
};

// Hex merge: one new piece at a time waits at `spawnPlace`; dragged onto an empty cell, it merges with its neighbours
// of its value when they are three or more, and each merge pays a star. A board filled without a merge is lost.
class HexMerge : public MiniGame, public HexPieceGame {
 public:
  void Describe(Description& d) override;
  // What the meta game says through the bridge (see MiniGame).
  unsigned Answers() const override;
  void OnReset() override;

  void ResetGame();
  // The waiting piece was let go at `place`.
  void Drop(Object& piece, Vec2 place);
  bool CanPlay() const { return canPlay_; }
  // The waiting piece's drag.
  bool CanDragPiece(int piece, const Object& held) const override;
  void BeginPieceDrag(int piece, Object& held, const PointerEvent& event) override;
  void DragPiece(int piece, Object& held, const PointerEvent& event) override;
  void EndPieceDrag(int piece, Object& held, const PointerEvent& event) override;
  const HexBoard& Board() const { return board_; }
  // Where a cell lies in the world.
  Vec2 CellPlace(int cell) const;
  // The value of the waiting piece, or 0.
  int WaitingValue() const { return waiting_ ? waitingValue_ : 0; }
  Ref<Object> Waiting() const { return waiting_; }
  int CoinsCount() const { return coinsCount_; }

  std::vector<std::vector<int>> cells;  // [q, r] of every cell.
  float cellSize = 100;                 // From a cell's middle to a corner.
  std::vector<HexPieceLook> Types;      // By value, from 1.
  Blueprint cell, piece;
  Ref<Object> spwanPoint;
  Ref<Label> coinText;  // Optional: the merges of the run so far, which are its stars.
  float duration = 0.35f;
  float shakeMagnitude = 8;

 protected:
  void OnLoad(Problems& problems) override;
  void OnStart() override;

 private:
  void Spawn();
  Object& MakePiece(int value, Vec2 place);
  std::optional<int> CellUnder(Vec2 place) const;
  Routine SearchMatches(int cell);
  Routine Merging(HexBoard::Merge merge);

  HexBoard board_;
  std::vector<Ref<Object>> onCell_;
  Ref<Object> waiting_;
  int waitingValue_ = 0;
  bool canPlay_ = false;
  int coinsCount_ = 0;
  Vec2 dragOffset_;  // From the pointer to the dragged piece.
};

}  // namespace tolv::minigames
