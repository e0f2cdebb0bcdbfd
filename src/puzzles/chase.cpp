/*
 * Builds boards from text maps and runs the turns on them: ChaseRules holds the positions and
 * decides what may move, Chase shows the result. A tap reaches StepTo, which changes the rules
 * first and then walks the figure; when the walk ends, ChaserTurn lets the rules move the chaser,
 * and OfferSteps gives the player the next turn. `board_` tells PlaceOf, LayOut and OfferSteps
 * which map they work on, so it has to be set before they are called.
 */
#include "puzzles/chase.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/render/line.h"
#include "engine/ui/button.h"
#include "puzzles/puzzle.h"

namespace tolv::puzzles {
namespace {

using Corner = ChaseRules::Corner;

// Counted from the call to Busy, which is made as the chaser sets out on its last step, not when
// the crash sounds.
constexpr float kCaughtSeconds = 4.5f;

// Plays ChaseRules boards one after another; a capture starts over on the first. Each board is laid out under its
// object in `streets`. A `cell` has a child `step` with a Button, shown while the player may go there.
class Chase : public Puzzle {
 public:
  void Describe(Description& d) override {
    Puzzle::Describe(d);
    TOLV_FIELDS(boards, streets, cell, street, alley, blocks, player, chaser, goal, route, looseObject, pitch);
    TOLV_FIELDS(stepSeconds, onBoardStart, onChase, onCaught);
  }

  std::vector<std::vector<std::string>> boards;
  std::vector<Ref<Object>> streets;
  // Streets and alleys are drawn left to right, and turned.
  Blueprint cell, street, alley;
  // They fill the spaces between the streets, in turn.
  std::vector<Blueprint> blocks;
  // Both figures face right.
  Ref<Object> player, chaser, goal;
  Ref<Line> route;
  Ref<Object> looseObject;
  float pitch = 220;
  float stepSeconds = 1;
  Event<> onBoardStart, onChase, onCaught;

 private:
  struct Step {
    size_t board;
    Corner cell;
    Ref<Object> button;
  };

  void OnLoad(Problems& problems) override {
    Puzzle::OnLoad(problems);
    if (boards.empty() || boards.size() != streets.size()) {
      return problems.Add(Self().where, "a chase needs an object in `streets` for each board");
    }
    // The member itself is the loop variable, because LayOut and PlaceOf read it. It ends one past
    // the last board, so nothing may use it again until SetUp has set it.
    for (board_ = 0; board_ < boards.size(); ++board_) {
      const ChaseRules rules(boards[board_]);
      // A Corner starts at -1, so a negative x means that the sign was not in the map.
      if (rules.player.x < 0 || rules.chaser.x < 0 || rules.goal.x < 0) {
        return problems.Add(Self().where, "a chase board needs a P, a C and a G");
      }
      LayOut();
    }
  }

  void LayOut() {
    const auto& map = boards[board_];
    Object& parent = *streets[board_];
    std::vector<Corner> cells;
    size_t built = 0;
    for (int y = 0; y < std::ssize(map); ++y) {
      for (int x = 0; x < std::ssize(map[y]); ++x) {
        const char sign = map[y][x];
        if (ChaseRules::IsCell(sign)) cells.push_back({x, y});
        if (x % 2 == 1 && y % 2 == 1 && !blocks.empty()) {
          blocks[built++ % blocks.size()].Make(parent).position = PlaceOf({x, y});
        }
        if (!ChaseRules::IsStreet(sign) && !ChaseRules::IsAlley(sign)) continue;
        Object& way = (ChaseRules::IsStreet(sign) ? street : alley).Make(parent);
        way.position = PlaceOf({x, y});
        // An odd row lies between two rows of cells, so its streets run up and down.
        way.angle = y % 2 == 1 ? 90 : 0;
      }
    }
    // Last, so that they lie over the ends of the streets.
    for (const Corner each : cells) {
      Object& made = cell.Make(parent);
      made.position = PlaceOf(each);
      Object& button = made.At("step");
      // The numbers count cells, not map columns: on the first board the cell at column 4, row 2
      // gets "step1_2_1".
      button.name = fmt::format("step{}_{}_{}", board_ + 1, each.x / 2, each.y / 2);
      button.Get<Button>()->onClick.Add(this, [this, each] { StepTo(each); });
      steps_.push_back({board_, each, &button});
    }
  }

  Vec2 PlaceOf(Corner at) const {
    const auto& map = boards[board_];
    // Centres the board on its parent, with row 0 at the top. Map columns are half a pitch apart,
    // since every other one is a street: in a map 5 wide with a pitch of 220, column 0 lies at (0
    // - 2) * 110 = -220 and column 2 at 0.
    return Vec2(at.x - (map[0].size() - 1) / 2.0f, (map.size() - 1) / 2.0f - at.y) * (pitch / 2);
  }

  void ResetBoard() override { SetUp(0); }

  void SetUp(size_t board) {
    board_ = board;
    rules_ = ChaseRules(boards[board]);
    for (size_t i = 0; i < streets.size(); ++i) streets[i]->SetActive(i == board);
    player->position = PlaceOf(rules_.player);
    chaser->position = PlaceOf(rules_.chaser);
    goal->position = PlaceOf(rules_.goal);
    route->Clear();
    looseObject->Hide();
    onBoardStart.Raise();
    OfferSteps(true);
  }

  void OfferSteps(bool offered) {
    for (const Step& step : steps_)
      step.button->SetActive(offered && step.board == board_ && rules_.CanStepTo(step.cell));
  }

  void Walk(Object& figure, Corner to, std::function<void()> then) {
    const Vec2 end = PlaceOf(to);
    // Mirrors the figure to face the way it goes; one that goes straight up or down keeps its
    // side.
    if (end.x != figure.position.x) figure.scale.x = std::copysign(figure.scale.x, end.x - figure.position.x);
    MovePiece(figure, end, stepSeconds, std::move(then));
  }

  void StepTo(Corner to) {
    if (!CanPlay() || !rules_.CanStepTo(to)) return;
    // The rules are ahead of the picture from here on: the player already counts as being in the
    // new cell while the figure still walks.
    rules_.player = to;
    OfferSteps(false);
    Play("footsteps");
    Walk(*player, to, [this] {
      if (rules_.player != rules_.goal) return ChaserTurn();
      if (board_ + 1 == boards.size()) return Win();
      SetUp(board_ + 1);
      // On a new board the chaser gets its turn before the player has stepped, unlike on the first
      // board after a reset.
      ChaserTurn();
    });
  }

  void ChaserTurn() {
    if (!rules_.MoveChaser()) return OfferSteps(true);
    Play("motor");
    onChase.Raise();
    // MoveChaser has already taken the chaser's new cell off the path, so it is put in front again
    // as the start of the line.
    route->points = {PlaceOf(rules_.chaser)};
    for (const Corner each : rules_.Path()) route->points.push_back(PlaceOf(each));
    Walk(*chaser, rules_.chaser, [this] { rules_.IsCaught() ? Play("crash") : OfferSteps(true); });
    if (!rules_.IsCaught()) return;
    looseObject->Show();
    onCaught.Raise();
    Busy(kCaughtSeconds, [this] { ResetLevel(); });
  }

  ChaseRules rules_;
  size_t board_ = 0;
  std::vector<Step> steps_;
};

TOLV_COMPONENT(Chase);

}  // namespace

ChaseRules::ChaseRules(std::vector<std::string> map) : map_(std::move(map)) {
  for (int y = 0; y < std::ssize(map_); ++y) {
    for (int x = 0; x < std::ssize(map_[y]); ++x) {
      if (map_[y][x] == 'P') player = {x, y};
      if (map_[y][x] == 'C') chaser = {x, y};
      if (map_[y][x] == 'G') goal = {x, y};
    }
  }
}

std::vector<Corner> ChaseRules::Neighbours(Corner cell, bool alleys) const {
  std::vector<Corner> found;
  for (const Corner step : {Corner{-1, 0}, Corner{1, 0}, Corner{0, -1}, Corner{0, 1}}) {
    const int x = cell.x + step.x;
    const int y = cell.y + step.y;
    if (y < 0 || y >= std::ssize(map_) || x < 0 || x >= std::ssize(map_[y])) continue;
    // The sign next to the cell decides, but the cell beyond it is returned: from {2, 0} going
    // right, map_[0][3] is looked at and {4, 0} is added. A street in the map must therefore lead
    // to a cell.
    if (IsStreet(map_[y][x]) || (alleys && IsAlley(map_[y][x]))) found.push_back({x + step.x, y + step.y});
  }
  return found;
}

bool ChaseRules::CanStepTo(Corner cell) const {
  return cell != chaser && std::ranges::count(Neighbours(player, true), cell) > 0;
}

bool ChaseRules::MoveChaser() {
  // Being in line is enough, whatever lies between. Once a path exists the chaser goes on without
  // seeing the player, until the path is used up.
  const bool sees = player.x == chaser.x || player.y == chaser.y;
  if (IsCaught() || (!sees && path_.empty())) return false;
  FindPath();
  if (path_.empty()) return false;
  chaser = path_.front();
  path_.erase(path_.begin());
  return true;
}

// Keeps the old path if the player is out of reach.
void ChaseRules::FindPath() {
  // A breadth-first search over streets alone. Each cell reached is stored with the one it was
  // reached from, and emplace refuses a cell already known, so the shortest way to it stays.
  std::map<Corner, Corner> parents{{chaser, chaser}};
  std::vector<Corner> queue{chaser};
  for (size_t next = 0; next < queue.size(); ++next) {
    for (const Corner neighbour : Neighbours(queue[next], false)) {
      if (parents.emplace(neighbour, queue[next]).second) queue.push_back(neighbour);
    }
  }
  if (!parents.contains(player)) return;
  path_.clear();
  // Walks back from the player, so each cell goes in at the front. The chaser's own cell is left
  // out: from {0, 0} to {4, 0} the path is {2, 0}, {4, 0}.
  for (Corner cell = player; cell != chaser; cell = parents.at(cell)) path_.insert(path_.begin(), cell);
}

}  // namespace tolv::puzzles
