#pragma once

#include "engine/engine.h"
#include "engine/ui/pointer_handlers.h"
#include "minigames/core/mini_game.h"

namespace tolv::minigames {

// The game of a HexPiece: it says whether a piece may move and what its drag does.
class HexPieceGame {
 public:
  virtual ~HexPieceGame() = default;
  virtual bool CanDragPiece(int piece, const Object& held) const = 0;
  virtual void BeginPieceDrag(int piece, Object& held, const PointerEvent& event) = 0;
  virtual void DragPiece(int piece, Object& held, const PointerEvent& event) = 0;
  virtual void EndPieceDrag(int piece, Object& held, const PointerEvent& event) = 0;
};

// A piece of a game of hexagons that the player drags: hex merge's waiting piece, or a tile of a hexa blocks piece.
// It holds none of the rules; it hands its drag to its game, which derives from HexPieceGame.
class HexPiece : public Component, public DragHandler {
 public:
  void Describe(Description& d) override;
  bool WantsDrag(const PointerEvent& event) const override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

  Ref<MiniGame> game;
  int piece = 0;  // Which of the game's pieces it is, for a game of several.

 private:
  HexPieceGame* Game() const { return dynamic_cast<HexPieceGame*>(game.Get()); }
};

}  // namespace tolv::minigames
