#include "puzzles/chain_slide.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/ui/pointer_events.h"
#include "puzzles/puzzle.h"

namespace tolv::puzzles {

bool ChainRules::IsFree(int cell) const {
  const int width = Width();
  if (cell < 0 || cell >= width * static_cast<int>(rows.size())) return false;
  if (rows[cell / width][cell % width] == kWall) return false;
  return std::ranges::none_of(
      chains, [cell](const std::vector<int>& chain) { return std::ranges::find(chain, cell) != chain.end(); });
}

bool ChainRules::Step(size_t chain, Way way) {
  if (chain >= chains.size() || chains[chain].empty()) return false;
  std::vector<int>& cells = chains[chain];
  const int width = Width();
  const int next = NextCell(cells.front(), way, width, static_cast<int>(rows.size()));
  if (!IsFree(next)) return false;
  cells.insert(cells.begin(), next);
  cells.pop_back();
  return true;
}

int ChainRules::Steps(size_t chain, Way way, int most) {
  int taken = 0;
  while (taken < most && Step(chain, way)) ++taken;
  return taken;
}

bool ChainRules::IsSolved() const {
  for (size_t i = 0; i < chains.size() && i < targets.size(); ++i) {
    if (chains[i].empty() || chains[i].front() != targets[i]) return false;
  }
  return true;
}

namespace {

// +1 for a way that goes right or up.
float SignOf(Way way) { return way == Way::kRight || way == Way::kUp ? 1.f : -1.f; }

}  // namespace

ChainDrag::Outcome ChainDrag::Move(ChainRules& rules, size_t chain, Vec2 moved, float pitch) {
  Outcome outcome = Outcome::kFollowing;
  // Each turn of the loop either settles the head in its cell or steps it on; a finger can only be so far ahead.
  for (int guard = 0; guard < 256; ++guard) {
    // Where the pointer would put the head, from the middle of the cell it is in now.
    const Vec2 from = moved - cells * pitch;
    const float across = std::abs(from.x);
    const float along = std::abs(from.y);
    // Once it follows an axis, the head turns only for a pointer a quarter of a cell off it, so that a finger's
    // wobble along a row does not take it up and down at each cell's middle.
    const float turn = std::max(threshold, pitch / 4);
    const bool turns = !way || (IsAcross(*way) ? along > turn && along > across : across > turn && across > along);
    if (turns) {
      if (across > threshold && across > along) {
        way = from.x > 0 ? Way::kRight : Way::kLeft;
      } else if (along > threshold && along > across) {
        way = from.y > 0 ? Way::kUp : Way::kDown;
      } else {
        shift = 0;
        return outcome;
      }
    }
    const float gone = IsAcross(*way) ? from.x : from.y;
    // The way along the axis that the pointer is now.
    if (gone != 0) way = IsAcross(*way) ? (gone > 0 ? Way::kRight : Way::kLeft) : (gone > 0 ? Way::kUp : Way::kDown);
    shift = std::abs(gone);
    if (shift <= pitch / 2) return outcome;
    if (!rules.Step(chain, *way)) {
      shift = 0;
      return Outcome::kEnded;
    }
    cells += IsAcross(*way) ? Vec2(SignOf(*way), 0) : Vec2(0, SignOf(*way));
    outcome = Outcome::kStepped;
  }
  shift = 0;
  return outcome;
}

Vec2 ChainDrag::Shift() const {
  if (!way) return {};
  const float signed_ = shift * SignOf(*way);
  return IsAcross(*way) ? Vec2(signed_, 0) : Vec2(0, signed_);
}

namespace {

// The circles of each chain in `circles`, head first and chain after chain, and between each two of a chain a piece
// of `links`. A head is dragged by ChainDrag; a drag faster than `maxDragSpeed` is let go, and a head that is let go
// goes back to the middle of its cell.
class ChainSlide : public Puzzle {
 public:
  void Describe(Description& d) override {
    Puzzle::Describe(d);
    TOLV_FIELDS(rows, chains, targets, circles, links, marks, pitch, dragThreshold, maxDragSpeed);
  }

  std::vector<std::string> rows;
  std::vector<std::vector<int>> chains;
  std::vector<int> targets;
  std::vector<Ref<Object>> circles;
  std::vector<Ref<Object>> links;
  std::vector<Ref<Object>> marks;
  float pitch = 120;
  float dragThreshold = 10;
  float maxDragSpeed = 2000;

 private:
  void OnLoad(Problems& problems) override {
    Puzzle::OnLoad(problems);
    size_t count = 0;
    size_t linkCount = 0;
    for (const std::vector<int>& chain : chains) {
      count += chain.size();
      linkCount += chain.empty() ? 0 : chain.size() - 1;
    }
    const bool even = !rows.empty() && std::ranges::all_of(rows, [this](const std::string& row) {
      return row.size() == rows[0].size();
    });
    if (!even || circles.size() != count || links.size() != linkCount || targets.size() != chains.size() ||
        marks.size() != chains.size() ||
        std::ranges::any_of(circles, [](const Ref<Object>& circle) { return !circle; })) {
      return problems.Add(Self().where,
                          "needs even rows, a circle for each cell of the chains, links, targets and marks");
    }
    size_t first = 0;
    for (size_t chain = 0; chain < chains.size(); ++chain) {
      if (marks[chain]) marks[chain]->position = PlaceOf(targets[chain]);
      Object& head = *circles[first];
      if (auto* events = head.Get<PointerEvents>()) {
        events->onDown.Add(this, [this, chain](const PointerEvent& event) { Press(chain, event); });
        events->onDrag.Add(this, [this, chain](const PointerEvent& event) { Drag(chain, event); });
        events->onUp.Add(this, [this, chain](const PointerEvent&) { Release(chain); });
      }
      first += chains[chain].size();
    }
  }

  void OnEnable() override { ResetLevel(); }

  void ResetBoard() override {
    rules_ = {rows, chains, targets};
    dragged_.reset();
    Place();
  }
  bool IsSolved() const override { return rules_.IsSolved(); }
  void ShowSolution() override {}

  Vec2 PlaceOf(int cell) const {
    const int width = static_cast<int>(rows[0].size());
    return Vec2(cell % width - (width - 1) / 2.0f, (rows.size() - 1) / 2.0f - cell / width) * pitch;
  }

  void Place() {
    size_t circle = 0;
    size_t link = 0;
    for (size_t index = 0; index < rules_.chains.size(); ++index) {
      const std::vector<int>& chain = rules_.chains[index];
      for (size_t i = 0; i < chain.size(); ++i, ++circle) {
        circles[circle]->position = PlaceOf(chain[i]);
        if (i == 0 && dragged_ == index) circles[circle]->position += drag_.Shift();
        if (i == 0 || !links[link]) {
          link += i == 0 ? 0 : 1;
          continue;
        }
        const Vec2 from = PlaceOf(chain[i - 1]);
        const Vec2 to = PlaceOf(chain[i]);
        links[link]->position = (from + to) / 2;
        links[link]->angle = std::abs(from.x - to.x) > std::abs(from.y - to.y) ? 0 : 90;
        ++link;
      }
    }
  }

  void Press(size_t chain, const PointerEvent& event) {
    if (!CanPlay()) return;
    Play("tap");
    dragged_ = chain;
    stepped_ = false;
    drag_ = ChainDrag{.threshold = dragThreshold};
    press_ = last_ = event.position;
    lastTime_ = Time::Now();
  }

  void Drag(size_t chain, const PointerEvent& event) {
    if (dragged_ != chain || !CanPlay()) return;
    const double now = Time::Now();
    const float speed = (event.position - last_).Length() / static_cast<float>(std::max(now - lastTime_, 0.001));
    last_ = event.position;
    lastTime_ = now;
    if (speed > maxDragSpeed) return Release(chain);
    switch (drag_.Move(rules_, chain, event.position - press_, pitch)) {
      case ChainDrag::Outcome::kFollowing: break;
      case ChainDrag::Outcome::kStepped:
        Play("slide");
        stepped_ = true;
        break;
      case ChainDrag::Outcome::kEnded: Play("wrong"); return Release(chain);
    }
    Place();
  }

  // The head goes back to the middle of its cell, and a drag that moved the chain is a move.
  void Release(size_t chain) {
    if (dragged_ != chain) return;
    dragged_.reset();
    Place();
    if (std::exchange(stepped_, false)) EndMove();
  }

  ChainRules rules_;
  ChainDrag drag_;
  std::optional<size_t> dragged_;
  bool stepped_ = false;
  Vec2 press_;
  Vec2 last_;
  double lastTime_ = 0;
};

TOLV_COMPONENT(ChainSlide);

}  // namespace
}  // namespace tolv::puzzles
