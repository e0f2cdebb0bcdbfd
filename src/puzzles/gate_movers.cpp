#include "puzzles/gate_movers.h"

#include <algorithm>
#include <set>

#include "engine/ui/pointer_events.h"
#include "puzzles/puzzle.h"

namespace tolv::puzzles {

bool GateMoverRules::IsLocation(int cell) const {
  return cell >= 0 && cell < Cells() && rows[cell / Width()][cell % Width()] == kLocation;
}

int GateMoverRules::Next(int cell, Way way) const {
  const int next = NextCell(cell, way, Width(), static_cast<int>(rows.size()));
  return IsLocation(next) ? next : -1;
}

bool GateMoverRules::IsOpen(int gate) const {
  if (gate < 0 || gate >= std::ssize(gates)) return false;
  return std::ranges::any_of(gates[gate], [this](int cell) { return std::ranges::count(at, cell) > 0; });
}

bool GateMoverRules::IsBarred(int from, int to) const {
  return std::ranges::any_of(barriers, [&](const Barrier& barrier) {
    const bool here = (barrier.from == from && barrier.to == to) || (barrier.from == to && barrier.to == from);
    return here && !IsOpen(barrier.gate);
  });
}

bool GateMoverRules::CanHead(size_t mover, Way way) const {
  const int next = Next(at.at(mover), way);
  return next >= 0 && !IsBarred(at[mover], next);
}

int GateMoverRules::Move(size_t mover, Way way) {
  if (!CanHead(mover, way)) return -1;
  const int next = Next(at[mover], way);
  if (std::ranges::count(at, next) > 0) return -1;
  at[mover] = next;
  return next;
}

bool GateMoverRules::IsSolved() const { return !at.empty() && at == wins; }

bool GateMoverRules::IsSound() const {
  if (rows.empty() || std::ranges::any_of(rows, [this](const std::string& row) { return std::ssize(row) != Width(); }))
    return false;
  const auto onLocation = [this](int cell) { return IsLocation(cell); };
  if (at.size() != wins.size() || !std::ranges::all_of(at, onLocation) || !std::ranges::all_of(wins, onLocation) ||
      std::set<int>(at.begin(), at.end()).size() != at.size() ||
      std::set<int>(wins.begin(), wins.end()).size() != wins.size()) {
    return false;
  }
  for (const std::vector<int>& gate : gates) {
    if (gate.empty() || !std::ranges::all_of(gate, onLocation)) return false;
  }
  return std::ranges::all_of(barriers, [this](const Barrier& barrier) {
    const bool neighbours = std::ranges::any_of(kWays, [&](Way way) { return Next(barrier.from, way) == barrier.to; });
    return neighbours && barrier.gate >= 0 && barrier.gate < std::ssize(gates);
  });
}

namespace {

using Way = GateMoverRules::Way;

// The movers stand on `rows`' locations, `pitch` apart round the board's middle, from the cells in `starts`. Each
// mover has arrows as children named left, right, up and down; a press on one steps it that way, and an arrow shows
// only where a location lies that way behind an open passage. A barrier between `barriers[i]`'s two cells is the
// object `bars[i]`, laid across that passage and shown while it is shut (or, if it has a child `raised`, that child
// is, and the rest of the bar stays to show where the post is down); `pads` (optional) are laid on the gates'
// locations in their order, and `marks` (optional) on the movers' winning ones. A barrier is written [from, to,
// gate].
class GateMovers : public Puzzle {
 public:
  void Describe(Description& d) override {
    Puzzle::Describe(d);
    TOLV_FIELDS(rows, pitch, location, movers, starts, wins, marks, gates, barriers, bars, pads, moveSeconds, sound,
                resetsWhenShown);
  }

  std::vector<std::string> rows;
  float pitch = 130;
  // Made under the child `cells` on every location, if given.
  Blueprint location;
  std::vector<Ref<Object>> movers;
  std::vector<int> starts;
  std::vector<int> wins;
  std::vector<Ref<Object>> marks;
  std::vector<std::vector<int>> gates;
  std::vector<std::array<int, 3>> barriers;
  std::vector<Ref<Object>> bars;
  std::vector<Ref<Object>> pads;
  float moveSeconds = 0.5f;
  SoundName sound = "slide";
  // Opening it again starts the board afresh.
  bool resetsWhenShown = true;

 private:
  static constexpr const char* kArrows[] = {"left", "right", "up", "down"};

  void OnLoad(Problems& problems) override {
    Puzzle::OnLoad(problems);
    const GateMoverRules rules = Starting();
    const auto hasArrows = [](const Ref<Object>& mover) {
      return mover && std::ranges::all_of(kArrows, [&](const char* name) {
               const Object* arrow = mover->Find(name);
               return arrow && arrow->Get<PointerEvents>();
             });
    };
    if (!rules.IsSound() || movers.size() != starts.size() || !std::ranges::all_of(movers, hasArrows) ||
        bars.size() != barriers.size() || std::ranges::any_of(bars, [](const Ref<Object>& bar) { return !bar; })) {
      return problems.Add(Self().where,
                          "gate movers need even rows, a start and a win on distinct locations for each mover, "
                          "arrows left, right, up and down with PointerEvents in each, and a bar for each barrier "
                          "between neighbours");
    }
    if (Object* cells = Self().Find("cells"); cells && !location.IsEmpty()) {
      for (int cell = 0; cell < rules.Cells(); ++cell) {
        if (rules.IsLocation(cell)) location.Make(*cells).position = PlaceOf(cell);
      }
    }
    for (size_t i = 0; i < marks.size() && i < wins.size(); ++i) {
      if (marks[i]) marks[i]->position = PlaceOf(wins[i]);
    }
    size_t pad = 0;
    for (const std::vector<int>& gate : gates) {
      for (const int cell : gate) {
        if (pad < pads.size() && pads[pad]) pads[pad]->position = PlaceOf(cell);
        ++pad;
      }
    }
    for (size_t i = 0; i < bars.size(); ++i) {
      const auto& [from, to, gate] = barriers[i];
      bars[i]->position = (PlaceOf(from) + PlaceOf(to)) / 2;
      // Across the passage: upright between side-by-side locations.
      bars[i]->angle = from / rules.Width() == to / rules.Width() ? 90.0f : 0.0f;
    }
    for (size_t mover = 0; mover < movers.size(); ++mover) {
      for (const Way way : kWays) {
        movers[mover]
            ->Find(kArrows[static_cast<int>(way)])
            ->Get<PointerEvents>()
            ->onDown.Add(this, [this, mover, way](const PointerEvent&) { Step(mover, way); });
      }
    }
  }
  void OnEnable() override {
    if (resetsWhenShown) ResetLevel();
  }

  GateMoverRules Starting() const {
    GateMoverRules rules{.rows = rows, .gates = gates, .at = starts, .wins = wins};
    for (const auto& [from, to, gate] : barriers) rules.barriers.push_back({from, to, gate});
    return rules;
  }

  void ResetBoard() override {
    rules_ = Starting();
    for (size_t mover = 0; mover < movers.size(); ++mover) movers[mover]->position = PlaceOf(rules_.at[mover]);
    Show();
  }
  bool IsSolved() const override { return rules_.IsSolved(); }
  void ShowSolution() override {
    rules_.at = rules_.wins;
    for (size_t mover = 0; mover < movers.size(); ++mover) movers[mover]->position = PlaceOf(rules_.at[mover]);
    Show();
    ShowArrows(false);
  }

  void Step(size_t mover, Way way) {
    if (!CanPlay()) return WhenStill([this, mover, way] { Step(mover, way); });
    if (!CanPlay()) return;
    const int to = rules_.Move(mover, way);
    if (to < 0) return Play("wrong");
    Play(sound);
    ShowArrows(false);
    // The gates answer as soon as a mover leaves or takes one; the board is judged once it has arrived.
    MovePiece(*movers[mover], PlaceOf(to), moveSeconds, [this] {
      Show();
      EndMove();
    });
  }

  void Show() {
    for (size_t i = 0; i < bars.size(); ++i) {
      const bool shut = !rules_.IsOpen(barriers[i][2]);
      if (Object* raised = bars[i]->Find("raised")) {
        raised->SetActive(shut);
      } else {
        bars[i]->SetActive(shut);
      }
    }
    ShowArrows(!rules_.IsSolved());
  }
  void ShowArrows(bool shown) {
    for (size_t mover = 0; mover < movers.size(); ++mover) {
      for (const Way way : kWays) {
        movers[mover]->Find(kArrows[static_cast<int>(way)])->SetActive(shown && rules_.CanHead(mover, way));
      }
    }
  }

  Vec2 PlaceOf(int cell) const {
    const int width = static_cast<int>(rows[0].size());
    return Vec2(cell % width - (width - 1) / 2.0f, (rows.size() - 1) / 2.0f - cell / width) * pitch;
  }

  GateMoverRules rules_;
};

TOLV_COMPONENT(GateMovers);

}  // namespace
}  // namespace tolv::puzzles
