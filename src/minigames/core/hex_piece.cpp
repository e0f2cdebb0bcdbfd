/*
 * Routes drag events to the piece's game, looked up afresh on each call, along with the piece's
 * number and object.
 */
#include "minigames/core/hex_piece.h"

namespace tolv::minigames {

TOLV_COMPONENT(HexPiece);

void HexPiece::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(game, piece);
}

bool HexPiece::WantsDrag(const PointerEvent&) const {
  const HexPieceGame* owner = Game();
  // An unset game, or one not derived from HexPieceGame, gives a null owner, and the drag is
  // refused.
  return owner && owner->CanDragPiece(piece, Self());
}

void HexPiece::OnBeginDrag(const PointerEvent& event) {
  if (HexPieceGame* owner = Game()) owner->BeginPieceDrag(piece, Self(), event);
}

void HexPiece::OnDrag(const PointerEvent& event) {
  if (HexPieceGame* owner = Game()) owner->DragPiece(piece, Self(), event);
}

void HexPiece::OnEndDrag(const PointerEvent& event) {
  // Without an owner the event is dropped silently.
  if (HexPieceGame* owner = Game()) owner->EndPieceDrag(piece, Self(), event);
}

}  // namespace tolv::minigames
