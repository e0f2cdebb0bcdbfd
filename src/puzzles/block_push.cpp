/*
 * Plays a board where a car pushes single blocks onto targets. BlockPushRules reads the map into a
 * list of pieces, with the car first, and keeps one step for Undo; BlockPush maps those indices to
 * objects and slides whatever differs between a copy of the list taken before a move and the list
 * after it. Presses wait through WhenStill, so each one acts on the board as it stands when its
 * turn comes. The rules change at once, and the pictures follow.
 */
#include "puzzles/block_push.h"

#include <algorithm>
#include <cctype>

#include "engine/ui/button.h"
#include "puzzles/press_effect.h"
#include "puzzles/puzzle.h"

namespace tolv::puzzles {

// Reads one character for each location: '#' is closed, c the car, b a block that moves, x one
// that does not, and a capital marks a target, with that piece on it or, for T, none. An uneven
// row or an unknown character returns before sound_ is worked out at the end.
BlockPushRules::BlockPushRules(std::vector<std::string> map) : map_(std::move(map)) {
  int cars = 0;
  std::vector<Piece> blocks;
  for (int row = 0; row < Rows(); ++row) {
    if (static_cast<int>(map_[row].size()) != Columns()) return;
    for (int column = 0; column < Columns(); ++column) {
      const char cell = map_[row][column];
      // The cast matters because tolower and isupper are undefined for negative values other than
      // EOF, which a plain char can hold.
      const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(cell)));
      if (std::string_view(".#cbxCBXT").find(cell) == std::string_view::npos) return;
      if (std::isupper(static_cast<unsigned char>(cell))) targets_.emplace_back(row, column);
      if (lower == 'c') {
        ++cars;
        // The car goes to the front and the blocks are added after the loop, so index 0 is the car
        // wherever it stands in the map and the blocks keep their reading order.
        pieces_.insert(pieces_.begin(), Piece{row, column, false});
      }
      if (lower == 'b' || lower == 'x') blocks.push_back({row, column, lower == 'b'});
    }
  }
  pieces_.insert(pieces_.end(), blocks.begin(), blocks.end());
  sound_ = cars == 1 && !targets_.empty();
}

bool BlockPushRules::IsLocation(int row, int column) const {
  return row >= 0 && row < Rows() && column >= 0 && column < Columns() && map_[row][column] != '#';
}

int BlockPushRules::PieceAt(int row, int column) const {
  const auto found =
      std::ranges::find_if(pieces_, [&](const Piece& piece) { return piece.row == row && piece.column == column; });
  return found == pieces_.end() ? -1 : static_cast<int>(found - pieces_.begin());
}

// Moves the car by one location, pushing at most one block. With the car at row 2, column 1 and a
// block at column 2, a step right needs column 3 to be open and empty; otherwise nothing changes.
BlockPushRules::Move BlockPushRules::Step(int rows, int columns) {
  if (!sound_) return Move::kNone;
  Piece& car = pieces_[0];
  const int row = car.row + rows;
  const int column = car.column + columns;
  if (!IsLocation(row, column)) return Move::kNone;
  const int blocker = PieceAt(row, column);
  // Copied before anything moves, but stored in last_ only once the step succeeds, so a refused
  // step leaves the earlier one to be undone.
  Undone undone{.car = car};
  if (blocker >= 0) {
    Piece& block = pieces_[blocker];
    if (!block.movable || !IsLocation(row + rows, column + columns) || PieceAt(row + rows, column + columns) >= 0) {
      return Move::kNone;
    }
    undone.pushed = blocker;
    undone.block = block;
    block.row += rows;
    block.column += columns;
  }
  car.row = row;
  car.column = column;
  last_ = undone;
  return blocker >= 0 ? Move::kPushed : Move::kMoved;
}

bool BlockPushRules::Undo() {
  if (!last_) return false;
  pieces_[0] = last_->car;
  if (last_->pushed >= 0) pieces_[last_->pushed] = last_->block;
  // Only one step is kept, so a second Undo in a row returns false.
  last_.reset();
  return true;
}

bool BlockPushRules::IsSolved() const {
  return sound_ && std::ranges::all_of(targets_, [this](const std::pair<int, int>& target) {
           const int piece = PieceAt(target.first, target.second);
           // Above 0 rules out both an empty target (-1) and the car (0); a block that cannot move
           // does not count either.
           return piece > 0 && pieces_[piece].movable;
         });
}

namespace {

// Lays out a BlockPushRules board of `pitch`-wide locations round the middle: `car` and `blocks` (in the map's reading
// order) are its pieces, `arrows` its buttons up, down, left and right, and `undo` takes back the last move. A button
// with a PressEffect refuses presses while it plays; pieces slide for `slideSeconds`, and no button is heard meanwhile.
class BlockPush : public Puzzle {
 public:
  void Describe(Description& d) override {
    Puzzle::Describe(d);
    TOLV_FIELDS(map, pitch, car, blocks, arrows, undo, slideSeconds);
  }

  std::vector<std::string> map;
  float pitch = 120;
  Ref<Object> car;
  std::vector<Ref<Object>> blocks;
  std::vector<Ref<Button>> arrows;
  Ref<Button> undo;
  float slideSeconds = 0.5f;

 private:
  void OnLoad(Problems& problems) override {
    Puzzle::OnLoad(problems);
    const BlockPushRules rules(map);
    // Pieces counts the car too, hence the one added. Blocks that cannot move also need a picture.
    if (!rules.IsSound() || !car || blocks.size() + 1 != rules.Pieces().size() || arrows.size() != 4 || !undo ||
        std::ranges::any_of(blocks, [](const Ref<Object>& block) { return !block; }) ||
        std::ranges::any_of(arrows, [](const Ref<Button>& arrow) { return !arrow; })) {
      return problems.Add(Self().where,
                          "needs a map of even rows with one car and a target, a picture for the car and for each "
                          "block, four arrows and an undo button");
    }
    // Row and column steps in the order of `arrows`: up, down, left, right. Row numbers grow
    // downwards.
    constexpr int kSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (size_t arrow = 0; arrow < arrows.size(); ++arrow) {
      arrows[arrow]->onClick.Add(this, [this, arrow, kSteps] {
        Press(*arrows[arrow], [this, arrow, kSteps] { Go(kSteps[arrow][0], kSteps[arrow][1]); });
      });
    }
    undo->onClick.Add(this, [this] { Press(*undo, [this] { TakeBack(); }); });
  }

  void ResetBoard() override {
    // Fresh rules also forget the last step, so Undo cannot reach back past a reset.
    rules_ = BlockPushRules(map);
    for (const Ref<Button>& arrow : arrows) StopPress(*arrow);
    StopPress(*undo);
    Place();
  }
  bool IsSolved() const override { return rules_.IsSolved(); }

  Vec2 PlaceOf(const BlockPushRules::Piece& piece) const {
    // Centres the board on the origin: with 5 columns and a pitch of 120, column 0 lies at -240
    // and column 4 at 240. The row is subtracted because y grows upwards.
    return Vec2((static_cast<float>(piece.column) - static_cast<float>(rules_.Columns() - 1) / 2) * pitch,
                (static_cast<float>(rules_.Rows() - 1) / 2 - static_cast<float>(piece.row)) * pitch);
  }
  Object& PieceObject(size_t piece) const { return piece == 0 ? *car : *blocks[piece - 1]; }
  void Place() {
    for (size_t piece = 0; piece < rules_.Pieces().size(); ++piece) {
      PieceObject(piece).position = PlaceOf(rules_.Pieces()[piece]);
    }
  }

  static void StopPress(Button& button) {
    if (PressEffect* effect = button.Self().Get<PressEffect>()) effect->Stop();
  }
  // Every press counts: one made while the button still dips, or while the last move slides, is played once the
  // board stands, in turn.
  void Press(Button& button, std::function<void()> then) {
    if (!IsRunning()) return;
    if (PressEffect* effect = button.Self().Get<PressEffect>()) effect->Play();
    // The move is worked out when `then` runs, not at the press, so it sees the result of moves
    // queued before it.
    WhenStill(std::move(then));
  }

  // Slides every piece whose place changed.
  void Slide(const std::vector<BlockPushRules::Piece>& before) {
    bool moved = false;
    for (size_t piece = 0; piece < before.size(); ++piece) {
      const BlockPushRules::Piece& now = rules_.Pieces()[piece];
      if (now.row == before[piece].row && now.column == before[piece].column) continue;
      moved = true;
      MovePiece(PieceObject(piece), PlaceOf(now), slideSeconds);
    }
    if (moved) Play("slide");
  }

  void Go(int rows, int columns) {
    // Must be a copy, since Step changes the pieces in place and Slide compares the two lists.
    const std::vector<BlockPushRules::Piece> before = rules_.Pieces();
    // A blocked step returns before Busy, so it plays no slide and does not reach EndMove.
    if (rules_.Step(rows, columns) == BlockPushRules::Move::kNone) return;
    Slide(before);
    Busy(slideSeconds, [this] { EndMove(); });
  }

  void TakeBack() {
    const std::vector<BlockPushRules::Piece> before = rules_.Pieces();
    if (!rules_.Undo()) return;
    Slide(before);
    // Waits out the slide as Go does, but without EndMove.
    Busy(slideSeconds);
  }

  BlockPushRules rules_;
};

TOLV_COMPONENT(BlockPush);

}  // namespace
}  // namespace tolv::puzzles
