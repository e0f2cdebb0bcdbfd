/*
 * Walks a piece over a graph by swipes, using each edge once, and shows the walked edges and
 * visited nodes. RouteRules holds the state: Move looks up the edge with EdgeToward, marks it and
 * steps to its far end. NodeRoute checks its lists in OnLoad, copies them into the rules on each
 * reset, and turns a swipe into a Move. The rules change at once, while lines and lamps follow
 * when the piece arrives; only then is the run judged as failed or handed to EndMove.
 */
#include "puzzles/node_route.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/pointer_events.h"
#include "level/core/base_level_manager.h"
#include "puzzles/puzzle.h"

namespace tolv::puzzles {

// Sizes both lists from `edges` and `nodes`, so these must be filled before the call.
void RouteRules::Reset() {
  at = start;
  walked.assign(edges.size(), false);
  visited.assign(nodes.size(), false);
  if (start >= 0 && start < std::ssize(visited)) visited[start] = true;
}

// The nearest node that way wins, and a tie keeps the edge listed first. From [0, 0] with edges to
// [1, 0] and [3, 0], right gives the first. Walked edges count too, so a nearer one that is used
// up hides the farther one.
int RouteRules::EdgeToward(Way way) const {
  if (at < 0 || at >= std::ssize(nodes)) return -1;
  const auto [x, y] = nodes[at];
  int best = -1;
  int bestDistance = 0;
  for (int edge = 0; edge < std::ssize(edges); ++edge) {
    const auto [a, b] = edges[edge];
    // An edge has no direction of its own; the piece may stand at either end.
    if (a != at && b != at) continue;
    const auto [ox, oy] = nodes[a == at ? b : a];
    const int dx = ox - x;
    const int dy = oy - y;
    const bool right = (way == Way::kRight && dy == 0 && dx > 0) || (way == Way::kLeft && dy == 0 && dx < 0) ||
                       (way == Way::kUp && dx == 0 && dy > 0) || (way == Way::kDown && dx == 0 && dy < 0);
    // One of the two is 0 for an edge that fits, so the sum is its length.
    const int distance = std::abs(dx) + std::abs(dy);
    if (right && (best < 0 || distance < bestDistance)) {
      best = edge;
      bestDistance = distance;
    }
  }
  return best;
}

int RouteRules::Move(Way way) {
  const int edge = EdgeToward(way);
  if (edge < 0 || walked[edge]) return -1;
  walked[edge] = true;
  // Nodes may be passed again by another edge; only edges are used up.
  at = edges[edge][0] == at ? edges[edge][1] : edges[edge][0];
  visited[at] = true;
  return edge;
}

bool RouteRules::AllVisited() const {
  // all_of is true for an empty list, so without the first test a route that was never reset would
  // count as visited throughout.
  return !visited.empty() && std::ranges::all_of(visited, [](bool seen) { return seen; });
}

namespace {

using Way = RouteRules::Way;

// The piece swiped over the graph of `nodes` and `edges`, a `pitch` between grid places. Each edge has a line, shown
// once it is walked, and each node a lamp, lit once it is visited. Reaching the goal too soon says `earlyText` and,
// after `resetDelay`, puts everything back; the frame's reset button does so at any time, for a run that is stuck.
class NodeRoute : public Puzzle {
 public:
  void Describe(Description& d) override {
    Puzzle::Describe(d);
    TOLV_FIELDS(nodes, edges, start, goal, pad, piece, lines, lamps, earlyText, pitch, swipeThreshold, moveSeconds,
                resetDelay);
  }

  // [x, y] and [node, node].
  std::vector<std::vector<int>> nodes;
  // The index of an edge is also that of its line in `lines`; nodes and `lamps` are matched in the
  // same way.
  std::vector<std::vector<int>> edges;
  int start = 0;
  int goal = 0;
  // Takes the swipes; the whole board.
  Ref<Object> pad;
  Ref<Object> piece;
  std::vector<Ref<Object>> lines;
  std::vector<Ref<Object>> lamps;
  TextKey earlyText;
  float pitch = 160;
  float swipeThreshold = 50;
  float moveSeconds = 0.2f;
  float resetDelay = 1;

  const RouteRules& Rules() const { return rules_; }

 private:
  void OnLoad(Problems& problems) override {
    Puzzle::OnLoad(problems);
    const auto isNode = [this](int node) { return node >= 0 && node < std::ssize(nodes); };
    const auto isPair = [](const std::vector<int>& pair) { return pair.size() == 2; };
    // The order matters: nodes are proved to be pairs, and an edge's ends to be nodes, before
    // their coordinates are read.
    const bool edgesGood =
        std::ranges::all_of(nodes, isPair) && std::ranges::all_of(edges, [&](const std::vector<int>& edge) {
          return isPair(edge) && isNode(edge[0]) && isNode(edge[1]) && edge[0] != edge[1] &&
                 (nodes[edge[0]][0] == nodes[edge[1]][0] || nodes[edge[0]][1] == nodes[edge[1]][1]);
        });
    if (!edgesGood || !isNode(start) || !isNode(goal) || !pad || !piece || lines.size() != edges.size() ||
        lamps.size() != nodes.size()) {
      return problems.Add(Self().where,
                          "a route needs level or upright edges between its nodes, a start and a goal, a pad, a piece, "
                          "a line for each edge and a lamp for each node");
    }
    auto* events = pad->Get<PointerEvents>();
    if (!events) return problems.Add(Self().where, "a route's pad needs PointerEvents");
    events->onUp.Add(this, [this](const PointerEvent& event) {
      if (!event.cancelled) Swipe(event.position - event.pressPosition);
    });
  }

  void OnEnable() override { ResetLevel(); }

  void ResetBoard() override {
    // Starting from new rules leaves `nodes` and `edges` empty, so repeated resets do not pile up
    // copies. Reset comes after the lists are filled.
    rules_ = {.start = start, .goal = goal};
    for (const std::vector<int>& node : nodes) rules_.nodes.push_back({node[0], node[1]});
    for (const std::vector<int>& edge : edges) rules_.edges.push_back({edge[0], edge[1]});
    rules_.Reset();
    piece->position = PlaceOf(start);
    Show();
  }
  bool IsSolved() const override { return rules_.IsSolved(); }
  void ShowSolution() override {
    for (const Ref<Object>& line : lines) line->Show();
    for (const Ref<Object>& lamp : lamps) lamp->Show();
    piece->position = PlaceOf(goal);
  }

  // With a pitch of 160, node [2, 1] lies at (320, 160).
  Vec2 PlaceOf(int node) const { return Vec2(nodes[node][0], nodes[node][1]) * pitch; }

  void Show() {
    for (int edge = 0; edge < std::ssize(lines); ++edge) lines[edge]->SetActive(rules_.walked[edge]);
    for (int node = 0; node < std::ssize(lamps); ++node) lamps[node]->SetActive(rules_.visited[node]);
  }

  void Swipe(Vec2 swipe) {
    // The whole length is measured, not the part along one axis: (40, -35) is about 53 long,
    // passes a threshold of 50 and goes right.
    if (!CanPlay() || swipe.Length() < swipeThreshold) return;
    // A tie between the axes goes up or down.
    const Way way = std::abs(swipe.x) > std::abs(swipe.y) ? (swipe.x > 0 ? Way::kRight : Way::kLeft)
                                                          : (swipe.y > 0 ? Way::kUp : Way::kDown);
    // Covers both a way without an edge and an edge already walked; the piece stays where it is.
    if (rules_.Move(way) < 0) return Play("wrong");
    Play("spark");
    // `rules_.at` is already the new node here, and the callback judges the run by it.
    MovePiece(*piece, PlaceOf(rules_.at), moveSeconds, [this] {
      Show();
      if (!rules_.Failed()) return EndMove();
      Hub().ShowAlphaText(earlyText);
      Play("power_off");
      Busy(resetDelay, [this] { ResetBoard(); });
    });
  }

  RouteRules rules_;
};

TOLV_COMPONENT(NodeRoute);

}  // namespace
}  // namespace tolv::puzzles
