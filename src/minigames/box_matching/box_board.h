#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/describe.h"

namespace tolv::minigames {

// One kind of piece of box matching, as its template in the scene says. A level's cell code picks the kind: 1-99 the
// kind of that number, -99..-1 kind 0, 100-199 kind 18 (a teleport entry), -199..-100 kind 19 (its exit), 200 and up
// kind 20 (a magnet), -200 and below kind 21 (its switch).
struct BoxKind {
  std::string picture;
  int code = 0;
  bool isBlock = false;  // Never falls, never dragged.
  bool isProps = false;  // Lies over a cell instead of in it.
  bool isDestroyable = false;
  bool isLawa = false, isTempBlock = false, isBomb = false, isDestroyer = false, isTrap = false, isSkull = false;
  bool isLeftBlock = false, isRightBlock = false;
  bool isMagnet = false, isMagnetSwitch = false, isFrom = false, isTo = false;
  bool isRightLaser = false, isLeftLaser = false, isUpLaser = false, isDownLaser = false;
  int DestroyableCount = 0;
  TOLV_RECORD(picture, code, isBlock, isProps, isDestroyable, isLawa, isTempBlock, isBomb, isDestroyer, isTrap, isSkull,
              isLeftBlock, isRightBlock, isMagnet, isMagnetSwitch, isFrom, isTo, isRightLaser, isLeftLaser, isUpLaser,
              isDownLaser, DestroyableCount)
};

// A level as the level editor writes it: the goal, and the 144 cell codes row by row from the top.
struct BoxMatrixData {
  using Matrix = std::array<std::array<int, 12>, 12>;  // [row][column]

  int DestroyableObjects = 0;
  std::vector<int> integers = std::vector<int>(144);
  void setDestroyableObjects(int count) { DestroyableObjects = count; }
  int getDestroyableObject() const { return DestroyableObjects; }
  void setMatrix(const Matrix& matrix);
  int getMatrixAt(int row, int col) const { return integers[col + row * 12]; }
  void setDataMatToArray(int data, int row, int col) { integers[col + row * 12] = data; }
  TOLV_RECORD(DestroyableObjects, integers)
};

// The level that the level editor made last, which its test play opens.
struct CreateLevelAsset {
  static inline std::optional<BoxMatrixData> boxMatrixData;
  // Keeps the level as the editor's last one and answers the place that its file would have among the game's levels;
  // the game itself writes no file.
  static std::string createLevelAsset(const BoxMatrixData::Matrix& matrix, int destroyableObjects, int levelNumber);
};

// The template a cell code makes.
int KindOfCode(int code);

// The rules of box matching, apart from any scene: a grid of 12 x 12 cells, each empty or holding a piece, and a
// second grid of props over the cells. Boxes fall; a box dragged one cell left, right or down moves if the cell is
// free; a destroyable box beside one of its code vanishes. The special pieces act when a box comes to rest on them.
class BoxBoard {
 public:
  static constexpr int kSize = 12;
  enum class Way { kLeft, kRight, kDown };
  enum class Failure { kNone, kLava, kSkull, kLaser };

  struct Piece {
    int kind = 0;
    int code = 0;
    int row = 0, column = 0;
    bool alive = true;
    bool canClick = true;
    int uses = 0;            // A destroyer's.
    bool magnified = false;  // Held by a magnet.
    bool magnetOn = false;   // A magnet's.
    int partner = -1;        // A teleport entry's exit, a switch's magnet.
    int onSwitch = -1;       // The switch this box rests on.
    int held = -1;           // A magnet's box.
    bool dissolving = false;
  };
  // What one step did, for the scene to show.
  struct Step {
    std::vector<int> fell;  // Each one cell down.
    std::vector<int> destroyed;
    std::vector<int> made;        // New pieces (a used-up destroyer's stand-in).
    std::vector<int> dissolving;  // Blocks that began to dissolve.
    std::vector<int> switched;    // Switches that a box came onto or left.
    std::vector<int> pulled;      // Boxes a magnet took.
    std::vector<int> teleported;
    bool bomb = false;
    Failure failure = Failure::kNone;
    bool Moved() const { return !fell.empty(); }
  };

  BoxBoard() = default;
  BoxBoard(std::vector<BoxKind> kinds, const BoxMatrixData& level);

  const std::vector<Piece>& Pieces() const { return pieces_; }
  const BoxKind& KindOf(int piece) const { return (*kinds_)[pieces_[piece].kind]; }
  int PieceAt(int row, int column) const;
  int PropAt(int row, int column) const;
  int Goal() const { return goal_; }
  int Destroyed() const { return destroyed_; }
  bool IsWon() const { return destroyed_ >= goal_; }

  // Whether the box can take a drag at all.
  bool CanDrag(int piece) const;
  // One cell that way, or through a teleport entry there; false, and nothing changes, if the way is blocked.
  bool Drag(int piece, Way way, Step& step);
  // One gravity pass: boxes that can fall go one cell; if none did, the resting boxes' landing rules, then matches.
  Step Pass();
  // The dissolving block is gone from the grid.
  void Dissolve(int block);
  // What magnets do when nothing moves: the boxes they would take now.
  std::vector<std::pair<int, int>> MagnetCandidates() const;  // [magnet, box]
  void Magnify(int magnet, int box, Step& step);
  void ReleaseMagnets(Step& step);
  // A laser's beam: the cells it passes, and the destroyable boxes in them before the first other piece.
  std::vector<int> LaserHits(int laser, int* endRow = nullptr, int* endColumn = nullptr) const;
  void Destroy(int piece, bool counts, Step& step);
  // The box takes no drag until the level is set up again.
  void Hold(int piece) { pieces_[piece].canClick = false; }

  // Everything settled as the game would, without its timing: passes, dissolving, magnets, lasers, until still.
  Failure Settle();
  std::string Key() const;

 private:
  bool Fits(int row, int column) const { return row >= 0 && column >= 0 && row < kSize && column < kSize; }
  void MoveTo(int piece, int row, int column);
  void LandingRules(int piece, Step& step);
  void ReleaseSwitch(int piece, Step& step);
  int FindMatches(Step& step);

  std::shared_ptr<const std::vector<BoxKind>> kinds_;  // Shared: a solver copies boards by the thousand.
  std::vector<Piece> pieces_;
  std::vector<int> grid_, props_;
  int goal_ = 0;
  int destroyed_ = 0;
};

}  // namespace tolv::minigames
