#pragma once

#include <set>

namespace tolv::puzzles {

// A screen of folders that are opened one at a time. Once `needed` different folders have been opened since the
// screen came into view, it is read; the count starts again each time it does. The component FolderScreen plays it.
struct FolderRules {
  // Whether this opening is the one that makes the screen read, or one after it.
  bool Open(int folder) {
    opened.insert(folder);
    return IsRead();
  }
  bool IsRead() const { return static_cast<int>(opened.size()) >= needed; }

  int needed = 4;
  std::set<int> opened;
};

}  // namespace tolv::puzzles
