#pragma once

#include <compare>
#include <string>
#include <vector>

namespace tolv::puzzles {

// One board of a chase by turns, which the component Chase plays. In the map, cells stand at even columns and rows:
// 'o', or 'P' (the player), 'C' (the chaser) or 'G' (the goal). Between them '-' and '|' are streets, and '=' and ':'
// are alleys too narrow for the chaser.
class ChaseRules {
 public:
  struct Corner {
    int x = -1;
    int y = -1;
    auto operator<=>(const Corner&) const = default;
  };

  explicit ChaseRules(std::vector<std::string> map = {});

  static bool IsCell(char sign) { return std::string_view("oPCG").find(sign) != std::string_view::npos; }
  static bool IsStreet(char sign) { return sign == '-' || sign == '|'; }
  static bool IsAlley(char sign) { return sign == '=' || sign == ':'; }

  bool CanStepTo(Corner cell) const;
  // Waits until it has had the player in its row or column. False if it stays.
  bool MoveChaser();
  bool IsCaught() const { return player == chaser; }
  // What is left of the chaser's way.
  const std::vector<Corner>& Path() const { return path_; }

  Corner player, chaser, goal;

 private:
  std::vector<Corner> Neighbours(Corner cell, bool alleys) const;
  void FindPath();

  std::vector<std::string> map_;
  std::vector<Corner> path_;
};

}  // namespace tolv::puzzles
