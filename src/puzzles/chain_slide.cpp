#include "puzzles/chain_slide.h"

#include <algorithm>
#include <cmath>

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
  const int head = cells.front();
  const int column = head % width;
  int next = head;
  switch (way) {
    case Way::kLeft: next = column == 0 ? -1 : head - 1; break;
    case Way::kRight: next = column == width - 1 ? -1 : head + 1; break;
    case Way::kUp: next = head - width; break;
    case Way::kDown: next = head + width; break;
  }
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

using Way = ChainRules::Way;

// The circles of each chain in `circles`, head first and chain after chain, and between each two of a chain a piece
// of `links`; the heads take swipes of at least `swipeThreshold`, a step for each `pitch` of the swipe.
class ChainSlide : public Puzzle {
 public:
  void Describe(Description& d) override {
    Puzzle::Describe(d);
    TOLV_FIELDS(rows, chains, targets, circles, links, marks, pitch, swipeThreshold);
  }

  std::vector<std::string> rows;
  std::vector<std::vector<int>> chains;
  std::vector<int> targets;
  std::vector<Ref<Object>> circles;
  std::vector<Ref<Object>> links;
  std::vector<Ref<Object>> marks;
  float pitch = 120;
  float swipeThreshold = 40;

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
        events->onUp.Add(this, [this, chain](const PointerEvent& event) {
          if (!event.cancelled) Swipe(chain, event.position - event.pressPosition);
        });
      }
      first += chains[chain].size();
    }
  }

  void OnEnable() override { ResetLevel(); }

  void ResetBoard() override {
    rules_ = {rows, chains, targets};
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
    for (const std::vector<int>& chain : rules_.chains) {
      for (size_t i = 0; i < chain.size(); ++i, ++circle) {
        circles[circle]->position = PlaceOf(chain[i]);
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

  void Swipe(size_t chain, Vec2 swipe) {
    if (!CanPlay()) return;
    if (swipe.Length() < swipeThreshold) return;
    const bool across = std::abs(swipe.x) > std::abs(swipe.y);
    const Way way = across ? (swipe.x > 0 ? Way::kRight : Way::kLeft) : (swipe.y > 0 ? Way::kUp : Way::kDown);
    const float along = across ? std::abs(swipe.x) : std::abs(swipe.y);
    const int most = std::max(1, static_cast<int>(std::lround(along / pitch)));
    if (rules_.Steps(chain, way, most) == 0) return Play("wrong");
    Play("slide");
    Place();
    EndMove();
  }

  ChainRules rules_;
};

TOLV_COMPONENT(ChainSlide);

}  // namespace
}  // namespace tolv::puzzles
