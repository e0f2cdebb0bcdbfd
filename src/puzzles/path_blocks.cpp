/*
 * Slides blocks over a text map until they form ground that a walker can cross. The rules keep
 * just the fixed ground in the map and hold the blocks apart as lists of cells; the component
 * changes those lists first and then animates the objects to match. Play runs through callbacks: a
 * tap picks a block, an arrow starts SlideOn, each finished cell looks for a walk, and a walk that
 * is found is taken cell by cell to the goal. The component's rules stay empty until ResetBoard
 * fills them.
 */
#include "puzzles/path_blocks.h"

#include <algorithm>
#include <deque>
#include <map>

#include "engine/render/image.h"
#include "puzzles/puzzle.h"

namespace tolv::puzzles {
namespace {

using Way = PathBlockRules::Way;
// The arrow objects, the numbers Slide takes and the offsets in ShowArrows share this order, and
// ShowArrows counts the first two as the ways up and down.
constexpr Way kWays[] = {Way::kUp, Way::kDown, Way::kLeft, Way::kRight};

// Lays out a PathBlockRules board under its child `cells` and plays it: a tap on a block lights it and shows the arrows
// of the ways it can go (one that can go nowhere rattles), and an arrow slides it a cell at a time until it is
// stopped. Each arrow counts a move. When the blocks make a way, the walker takes it and lights each block it crosses;
// on the goal the puzzle is solved. A reset glides the blocks home.
class PathBlocks : public Puzzle {
 public:
  void Describe(Description& d) override {
    Puzzle::Describe(d);
    TOLV_FIELDS(map, upOrDown, blocks, arrows, walker, goalMark, floor, barred, pitch, stepSeconds, walkSeconds,
                homeSeconds, pickedTint, poweredTint, poweredPicture);
    TOLV_OPERATIONS(Pick, Slide);
  }

  // A block, in the order of its letter.
  void Pick(int block) {
    if (!CanPlay() || block < 0 || block >= std::ssize(blocks)) return;
    picked_ = block;
    Light();
    if (!ShowArrows()) {
      Play("locked");
      tween::Shake(this, blocks[block].Get(), {8, 0}, 0.3f);
      return;
    }
    Play("toggle");
  }

  // An arrow: 0 up, 1 down, 2 left, 3 right.
  void Slide(int way) {
    if (!CanPlay() || picked_ < 0 || way < 0 || way > 3) return;
    Play("slide");
    CountMove();
    for (const Ref<Object>& arrow : arrows) arrow->Hide();
    SlideOn(picked_, kWays[way]);
  }

  std::vector<std::string> map;
  std::string upOrDown;
  std::vector<Ref<Object>> blocks;
  // Up, down, left and right, with buttons that call Slide.
  std::vector<Ref<Object>> arrows;
  Ref<Object> walker;
  Ref<Object> goalMark;
  Blueprint floor, barred;
  float pitch = 120;
  float stepSeconds = 0.15f;
  float walkSeconds = 0.1f;
  // A reset slides the blocks back to their places in this time; the frame takes no taps meanwhile.
  float homeSeconds = 1.2f;
  Color pickedTint = Color::Rgb(0xffe08a);
  Color poweredTint = Color::Rgb(0x9fe8ff);
  // Optional: a block that carries the power shows this picture in place of the tint.
  PictureName poweredPicture;

 private:
  void OnLoad(Problems& problems) override {
    Puzzle::OnLoad(problems);
    const PathBlockRules rules(map, upOrDown);
    const bool even =
        !map.empty() && std::ranges::all_of(map, [&](const auto& row) { return row.size() == map[0].size(); });
    if (!even || rules.start < 0 || rules.goal < 0 || rules.Blocks() != blocks.size() || arrows.size() != 4 ||
        !walker) {
      return problems.Add(Self().where,
                          "needs even rows with S and G, an object for each block, four arrows and a walker");
    }
    Object& parent = Self().At("cells");
    for (int cell = 0; cell < rules.Width() * rules.Height(); ++cell) {
      if (rules.IsPlace(cell)) (rules.IsBarred(cell) ? barred : floor).Make(parent).position = PlaceOf(cell);
    }
  }

  void ResetBoard() override {
    // False on the first reset, while rules_ still has no blocks: they are then put in place at
    // once and in silence. It has to be read before rules_ is replaced below.
    const bool moved = rules_.Blocks() == blocks.size() && Self().IsVisible();
    rules_ = PathBlockRules(map, upOrDown);
    picked_ = -1;
    walked_ = -1;
    walking_ = false;
    powered_.assign(blocks.size(), false);
    Light();
    for (size_t block = 0; block < blocks.size(); ++block) {
      if (!moved || blocks[block]->position == PlaceOfBlock(block)) {
        blocks[block]->position = PlaceOfBlock(block);
      } else {
        // Seen going home, so that a tap meanwhile is not taken for lost.
        tween::Move(this, blocks[block].Get(), PlaceOfBlock(block), homeSeconds).SetEase(Ease::kOutCubic);
      }
    }
    if (moved) Play("slide");
    for (const Ref<Object>& arrow : arrows) arrow->Hide();
    walker->position = PlaceOf(rules_.start);
    if (goalMark) goalMark->position = PlaceOf(rules_.goal);
  }

  bool IsSolved() const override { return walked_ == rules_.goal; }

  // The rules step first, so PlaceOfBlock already gives the place to glide to. Each arrival calls
  // this again until Step refuses; then the arrows return, unless a walk has begun.
  void SlideOn(size_t block, Way way) {
    if (!rules_.Step(block, way)) {
      if (!walking_) ShowArrows();
      return;
    }
    MovePiece(*blocks[block], PlaceOfBlock(block), stepSeconds, [this, block, way] {
      if (!walking_) WalkFrom(rules_.Walk(), 0);
      SlideOn(block, way);
    });
  }

  // Takes one cell of the walk and calls itself for the next on arrival. The first cell is the
  // start, where the walker already stands. An empty walk returns at once and leaves walking_
  // false; otherwise it stays true until a reset, so no second walk begins.
  void WalkFrom(std::vector<int> walk, size_t next) {
    walking_ = !walk.empty();
    if (next == walk.size()) return;
    Play(next == 0 ? "power_on" : "tick");
    const int cell = walk[next];
    MovePiece(*walker, PlaceOf(cell), walkSeconds, [this, walk = std::move(walk), next, cell]() mutable {
      walked_ = cell;
      if (const int block = rules_.BlockAt(cell); block >= 0) {
        powered_[block] = true;
        Light();
      }
      if (WinCheck()) return;
      WalkFrom(std::move(walk), next + 1);
    });
  }

  // Whether any arrow is shown.
  bool ShowArrows() {
    if (picked_ < 0) return false;
    bool any = false;
    const Vec2 middle = PlaceOfBlock(picked_);
    const auto& cells = rules_.CellsOf(picked_);
    const auto [columns, rows] = Extent(cells);
    // Each arrow stands 0.3 of a cell beyond the block's edge, measured from its middle. For a
    // block 3 columns by 1 row at pitch 120, the right arrow is 1.8 * 120 = 216 away and the upper
    // one 96.
    const Vec2 offsets[] = {{0, (rows / 2.0f + 0.3f) * pitch},
                            {0, -(rows / 2.0f + 0.3f) * pitch},
                            {-(columns / 2.0f + 0.3f) * pitch, 0},
                            {(columns / 2.0f + 0.3f) * pitch, 0}};
    for (int way = 0; way < 4; ++way) {
      const bool along = (way < 2) == rules_.MovesUpOrDown(picked_);
      arrows[way]->SetActive(along && rules_.CanMove(picked_, kWays[way]));
      arrows[way]->position = middle + offsets[way];
      any = any || arrows[way]->IsActive();
    }
    return any;
  }

  // The picked block, and those that carry the power.
  void Light() {
    for (size_t block = 0; block < blocks.size(); ++block) {
      auto* image = blocks[block]->Get<Image>();
      if (!image) continue;
      const bool powered = block < powered_.size() && powered_[block];
      if (block >= pictures_.size()) pictures_.push_back(image->picture);
      const bool swap = powered && !poweredPicture.empty();
      if (image->picture != (swap ? poweredPicture : pictures_[block])) {
        image->SetPicture(swap ? poweredPicture : pictures_[block]);
      }
      // Power outranks the pick. A block with the powered picture gets the plain colour, so that
      // the tint does not lie over it, and the picked tint goes once a walk begins.
      image->SetColor(powered                                       ? (swap ? Color{} : poweredTint)
                      : std::cmp_equal(block, picked_) && !walking_ ? pickedTint
                                                                    : Color{});
    }
  }

  std::pair<int, int> Extent(const std::vector<int>& cells) const {
    const auto column = [this](int cell) { return cell % rules_.Width(); };
    const auto row = [this](int cell) { return cell / rules_.Width(); };
    const auto [left, right] = std::ranges::minmax(cells, {}, column);
    const auto [top, bottom] = std::ranges::minmax(cells, {}, row);
    return {column(right) - column(left) + 1, row(bottom) - row(top) + 1};
  }

  // Centres the grid on the origin with y pointing up: with 5 columns, 3 rows and pitch 120, cell
  // 0 lies at (-240, 120) and cell 7 at (0, 0). OnLoad calls this while rules_ is still empty, so
  // the size then comes from the map; otherwise it would divide by zero.
  Vec2 PlaceOf(int cell) const {
    const int width = rules_.Width() ? rules_.Width() : static_cast<int>(map[0].size());
    const int height = rules_.Width() ? rules_.Height() : static_cast<int>(map.size());
    return Vec2(cell % width - (width - 1) / 2.0f, (height - 1) / 2.0f - cell / width) * pitch;
  }

  Vec2 PlaceOfBlock(size_t block) const {
    Vec2 sum;
    for (const int cell : rules_.CellsOf(block)) sum += PlaceOf(cell);
    return sum / static_cast<float>(rules_.CellsOf(block).size());
  }

  PathBlockRules rules_;
  int picked_ = -1;
  // The cell the walker last arrived at, or -1. IsSolved compares it with the goal, so finding a
  // walk does not win before it is walked.
  int walked_ = -1;
  bool walking_ = false;
  std::vector<bool> powered_;
  // The blocks' own pictures.
  std::vector<PictureName> pictures_;
};

TOLV_COMPONENT(PathBlocks);

}  // namespace

PathBlockRules::PathBlockRules(std::vector<std::string> map, std::string_view upOrDown) : rows_(std::move(map)) {
  width_ = rows_.empty() ? 0 : static_cast<int>(rows_[0].size());
  for (int cell = 0; cell < width_ * Height(); ++cell) {
    char& sign = rows_[cell / width_][cell % width_];
    if (sign == 'S') start = cell;
    if (sign == 'G') goal = cell;
    if (sign >= 'a' && sign <= 'z') {
      const size_t block = sign - 'a';
      // Letters may turn up in any order: a 'c' met first makes room for three blocks, and 'a' and
      // 'b' fill theirs later.
      if (blocks_.size() <= block) blocks_.resize(block + 1);
      blocks_[block].cells.push_back(cell);
      blocks_[block].upOrDown = upOrDown.find(sign) != std::string_view::npos;
    }
    // From here on the map holds fixed ground alone. Start, goal and block letters become plain
    // places, so a place is open again when its block slides off.
    if (sign != '#' && sign != ' ') sign = '.';
  }
}

bool PathBlockRules::IsPlace(int cell) const {
  return cell >= 0 && cell < width_ * Height() && rows_[cell / width_][cell % width_] != ' ';
}

bool PathBlockRules::IsCovered(int cell) const { return BlockAt(cell) >= 0; }

int PathBlockRules::BlockAt(int cell) const {
  const auto found =
      std::ranges::find_if(blocks_, [cell](const Block& block) { return std::ranges::count(block.cells, cell) > 0; });
  return found == blocks_.end() ? -1 : static_cast<int>(found - blocks_.begin());
}

// Column and row are checked apart so that a step cannot wrap into the next row: with 5 columns,
// right of cell 4 is -1, not cell 5.
int PathBlockRules::Neighbour(int cell, Way way) const {
  const int column = cell % width_ + (way == Way::kRight) - (way == Way::kLeft);
  const int row = cell / width_ + (way == Way::kDown) - (way == Way::kUp);
  if (column < 0 || column >= width_ || row < 0 || row >= Height()) return -1;
  return IsPlace(row * width_ + column) ? row * width_ + column : -1;
}

// With 5 columns, a block on cells 6 and 11 goes right if 7 and 12 are free, but never down, since
// 6 would enter its own 11. A block without cells must be refused here: all_of is true for an
// empty list, and SlideOn would never stop. Whether the way suits the block's direction is checked
// in ShowArrows, not here.
bool PathBlockRules::CanMove(size_t block, Way way) const {
  const auto& cells = blocks_.at(block).cells;
  return !cells.empty() && std::ranges::all_of(cells, [&](int cell) {
    const int next = Neighbour(cell, way);
    return next >= 0 && !IsBarred(next) && !IsCovered(next) && next != start && next != goal;
  });
}

bool PathBlockRules::Step(size_t block, Way way) {
  if (!CanMove(block, way)) return false;
  for (int& cell : blocks_[block].cells) cell = Neighbour(cell, way);
  return true;
}

// Searches breadth first, so the first arrival at the goal is by a shortest walk. `parents` marks
// the cells seen and leads back from the goal; the start's -1 ends that trail. For the row "SaG"
// it holds 0: -1, 1: 0, 2: 1 and gives 0, 1, 2. The goal is let through uncovered because no block
// can lie on it.
std::vector<int> PathBlockRules::Walk() const {
  if (start < 0 || goal < 0) return {};
  std::map<int, int> parents{{start, -1}};
  std::deque<int> queue{start};
  while (!queue.empty()) {
    const int cell = queue.front();
    queue.pop_front();
    if (cell == goal) {
      std::vector<int> walk;
      for (int at = goal; at >= 0; at = parents[at]) walk.insert(walk.begin(), at);
      return walk;
    }
    for (const Way way : {Way::kUp, Way::kRight, Way::kDown, Way::kLeft}) {
      const int next = Neighbour(cell, way);
      if (next < 0 || IsBarred(next) || parents.contains(next) || (next != goal && !IsCovered(next))) continue;
      parents[next] = cell;
      queue.push_back(next);
    }
  }
  return {};
}

}  // namespace tolv::puzzles
