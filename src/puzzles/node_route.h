#pragma once

#include <array>
#include <vector>

namespace tolv::puzzles {

// A piece on the nodes of a small graph, moved one edge at a time towards up, down, left or right. An edge can be
// walked once. Solved when the piece stands on the goal and every node has been visited; standing on the goal any
// earlier is a failed run, which the player starts again. Nodes lie on a grid, y up; every edge is level or upright.
// The component NodeRoute plays it.
struct RouteRules {
  enum class Way { kUp, kDown, kLeft, kRight };

  // Starts afresh: on the start node, which counts as visited, with no edge walked.
  void Reset();
  // The edge that leads from where the piece stands that way, walked or not; -1 if none.
  int EdgeToward(Way way) const;
  // Moves along that edge if it is not walked yet; the edge taken, or -1.
  int Move(Way way);
  bool AllVisited() const;
  bool AtGoal() const { return at == goal; }
  bool IsSolved() const { return AtGoal() && AllVisited(); }
  // At the goal with nodes still unvisited.
  bool Failed() const { return AtGoal() && !AllVisited(); }

  std::vector<std::array<int, 2>> nodes;
  std::vector<std::array<int, 2>> edges;
  int start = 0;
  int goal = 0;

  int at = 0;
  std::vector<bool> walked;
  std::vector<bool> visited;
};

}  // namespace tolv::puzzles
