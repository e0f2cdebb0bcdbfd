#pragma once

#include <vector>

namespace tolv::puzzles {

// Toys that cross a screen, shot one at a time: a shot is taken only while none is in flight or falling, and the
// `needed`th toy down wins. The component ShootingGallery plays it.
struct GalleryRules {
  // Whether the shot is taken.
  bool Shoot(int toy) {
    if (busy || IsSolved()) return false;
    for (const int down : shot) {
      if (down == toy) return false;
    }
    busy = true;
    shot.push_back(toy);
    return true;
  }
  // The toy has fallen out of sight.
  void Down() { busy = false; }
  bool IsSolved() const { return static_cast<int>(shot.size()) >= needed && !busy; }

  int needed = 8;
  bool busy = false;
  // The toys shot, in order.
  std::vector<int> shot;
};

}  // namespace tolv::puzzles
