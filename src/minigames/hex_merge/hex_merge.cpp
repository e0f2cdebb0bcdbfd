/*
 * Runs the scene around a HexBoard: Spawn makes the waiting piece, the drag methods move it, and
 * Drop puts it on the board or sends it home. A drop that completes a group starts SearchMatches,
 * which plays one Merging for each merge until the cell yields no more. The board holds the values
 * and onCell_ the objects, both by cell index. The board changes first and the objects catch up
 * during the animation, so canPlay_ blocks drags while a chain runs.
 */
#include "minigames/hex_merge/hex_merge.h"

#include <cmath>

#include "engine/render/image.h"
#include "engine/render/label.h"
#include "minigames/core/bridge.h"

namespace tolv::minigames {
namespace {

constexpr float kChainSeconds = 0.1f;
constexpr int kSpawnValues = 3;  // New pieces have one of the lowest values.

}  // namespace

TOLV_COMPONENT(HexMerge);

void HexMerge::Describe(Description& d) {
  MiniGame::Describe(d);
  TOLV_FIELDS(cells, cellSize, Types, cell, piece, spwanPoint, coinText, duration, shakeMagnitude);
  TOLV_OPERATIONS(ResetGame);
}

void HexMerge::OnLoad(Problems& problems) {
  MiniGame::OnLoad(problems);
  // Spawn draws from the lowest kSpawnValues values and MakePiece looks each up in Types, so a
  // shorter list would be read past its end.
  if (Types.size() < kSpawnValues) problems.Add(Self().where, "hex merge needs three values or more");
  for (const auto& at : cells) {
    if (at.size() != 2) problems.Add(Self().where, "a cell of hex merge is [q, r]");
  }
}

void HexMerge::OnStart() {
  std::vector<HexBoard::Cell> board;
  for (const auto& at : cells) board.push_back({at[0], at[1]});
  board_ = HexBoard(board, static_cast<int>(Types.size()));
  onCell_.assign(board_.CellCount(), {});
  for (int index = 0; index < board_.CellCount(); ++index) {
    Object& made = cell.Make(Self());
    made.name = fmt::format("cell{}", index + 1);
    // CellPlace gives a world position; taking this object's own off again leaves the cell's
    // offset from it.
    made.position = CellPlace(index) - Self().WorldPosition();
  }
  ResetGame();
}

// Pointy-top hexagons.
Vec2 HexMerge::CellPlace(int index) const {
  const HexBoard::Cell& at = board_.CellAt(index);
  // With cellSize 100, cell [1, 0] lies 173.2 to the right of [0, 0], and cell [0, 1] lies 86.6 to
  // the right and 150 below: each step of r shifts a row by half a cell.
  const float x = cellSize * std::sqrt(3.0f) * (at.q + at.r / 2.0f);
  const float y = -cellSize * 1.5f * at.r;
  return Self().WorldPosition() + Vec2{x, y};
}

void HexMerge::ResetGame() {
  // Stopped first, so that a chain still playing cannot go on merging on the new board. It then
  // never reaches its own release of canPlay_, which is why that is set again at the end.
  StopRoutines();
  coinsCount_ = 0;
  if (coinText) coinText->SetText("0");
  board_.Clear();
  for (Ref<Object>& held : onCell_) {
    if (held) held->Destroy();
    held = {};
  }
  if (waiting_) waiting_->Destroy();
  waiting_ = {};
  Spawn();
  canPlay_ = true;
}

Object& HexMerge::MakePiece(int value, Vec2 place) {
  // Values start at 1 and the list at 0. An empty cell's 0 has no look and must not be passed.
  const HexPieceLook& look = Types[value - 1];
  Object& made = piece.Make(Self(), Value::Map({{"value", std::to_string(value)}}));
  made.name = fmt::format("piece_{}", value);
  made.SetWorldPosition(place);
  if (Image* image = made.Get<Image>()) {
    if (!look.picture.empty()) image->SetPicture(look.picture);
    image->SetColor(look.tint);
  }
  return made;
}

void HexMerge::Spawn() {
  waitingValue_ = Random::Get().Range(0, kSpawnValues) + 1;
  Object& made = MakePiece(waitingValue_, spwanPoint->WorldPosition());
  made.name = "waiting";
  made.Add<HexPiece>().game = this;  // a piece of one value; `piece` is not needed
  made.scale = {0.2f, 0.2f};
  tween::Scale(this, &made, 1, 0.25f).SetEase(Ease::kOutBack);
  waiting_ = &made;
}

std::optional<int> HexMerge::CellUnder(Vec2 place) const {
  for (int index = 0; index < board_.CellCount(); ++index) {
    // The distance from a hexagon's middle to its side is 0.866 of cellSize, so the circle just
    // covers that. With cellSize 100 a point near a corner, up to 100 away, hits no cell, and the
    // piece goes back.
    if (Distance(CellPlace(index), place) < cellSize * 0.87f) return index;
  }
  return std::nullopt;
}

void HexMerge::Drop(Object& dropped, Vec2 place) {
  const std::optional<int> target = CellUnder(place);
  // Place comes last because it changes the board: it must not run while play is blocked or
  // without a target. After a refusal waiting_ still holds the piece, so it can be dragged again.
  if (!canPlay_ || !target || !board_.Place(*target, waitingValue_)) {
    tween::MoveInWorld(this, &dropped, spwanPoint->WorldPosition(), 0.2f);
    return;
  }
  // On the board it is no longer the waiting piece, and so cannot be dragged again.
  dropped.name = fmt::format("piece_{}", waitingValue_);
  dropped.SetWorldPosition(CellPlace(*target));
  onCell_[*target] = &dropped;
  waiting_ = {};
  Audio::Get().Play("item_drop");
  // Asked before the board is judged full: a last cell that completes a group is no loss, as the
  // merge frees cells.
  const bool merges = board_.GroupAt(*target).size() >= 3;
  if (!merges && board_.IsFull()) {
    canPlay_ = false;
    Audio::Get().Play("failure");
    return Bridge().ShowCurrentPuzzleRestartPanel();
  }
  Spawn();  // Exactly one for each drop, whatever chain follows.
  if (merges) StartRoutine(SearchMatches(*target));
}

Routine HexMerge::SearchMatches(int at) {
  canPlay_ = false;
  // The result lies on the same cell, so `at` stays right for the whole chain: three 1s become a
  // 2, which may join two 2s beside it into a 3. A group of the highest value leaves the cell
  // empty and ends the chain.
  while (std::optional<HexBoard::Merge> merge = board_.MergeAt(at)) {
    co_await Merging(*merge);
    co_await WaitSeconds(kChainSeconds);
  }
  canPlay_ = true;
}

// The group flies together onto the target with a shiver, and the next value appears there.
Routine HexMerge::Merging(HexBoard::Merge merge) {
  Audio::Get().Play("magic");
  const Vec2 target = CellPlace(merge.cell);
  std::vector<std::pair<Ref<Object>, Vec2>> flying;
  for (const int member : merge.group) {
    if (onCell_[member]) flying.emplace_back(onCell_[member], onCell_[member]->WorldPosition());
    // The cells are already empty on the board, so they let go of their objects here; from now on
    // `flying` alone leads to them.
    onCell_[member] = {};
  }
  for (float elapsed = 0; elapsed < duration; elapsed += Time::Delta()) {
    const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
    for (auto& [object, from] : flying) {
      if (!object) continue;
      const Vec2 shake{Random::Get().Range(-shakeMagnitude, shakeMagnitude),
                       Random::Get().Range(-shakeMagnitude, shakeMagnitude)};
      // Reckoned from the starting place in each frame, so the shakes do not add up and the piece
      // keeps to its line.
      object->SetWorldPosition(from + (target - from) * t + shake);
      object->scale = Vec2{1 - t, 1 - t};
    }
    co_await WaitFrame();
  }
  for (auto& [object, from] : flying) {
    if (object) object->Destroy();
  }
  Ref<Object> result;
  // A merge of the highest value makes no piece, but it still counts and pays below, with an empty
  // `result`.
  if (merge.value != 0) {
    Object& made = MakePiece(merge.value, target);
    made.scale = {0.4f, 0.4f};
    tween::Scale(this, &made, 1, 0.25f).SetEase(Ease::kOutBack);
    onCell_[merge.cell] = result = &made;
  }
  ++coinsCount_;
  if (coinText) coinText->SetText(std::to_string(coinsCount_));
  Bridge().GiveCoinsRuntime(1, result);
}

bool HexMerge::CanDragPiece(int, const Object& held) const { return CanPlay() && Waiting().Get() == &held; }

void HexMerge::BeginPieceDrag(int, Object& held, const PointerEvent& event) {
  dragOffset_ = held.WorldPosition() - event.pressPosition;  // From the press, not where the drag set in.
  held.scale = {1.1f, 1.1f};
  held.BringToFront();
}

void HexMerge::DragPiece(int, Object& held, const PointerEvent& event) {
  held.SetWorldPosition(event.position + dragOffset_);
}

void HexMerge::EndPieceDrag(int, Object& held, const PointerEvent& event) {
  held.scale = {1, 1};
  // The cell is chosen by the piece's middle, not by the pointer, which may hold it near its edge.
  Drop(held, event.position + dragOffset_);
}

// ---- What the meta game says

unsigned HexMerge::Answers() const { return Answer::kReset; }

void HexMerge::OnReset() { ResetGame(); }

}  // namespace tolv::minigames
