#pragma once

#include <string>
#include <vector>

namespace tolv::content {

// The level editor of box matching, as a step of making content: a drawing of 12 lines of 12 characters becomes the
// level's record (its goal and its 144 cell codes) in the form the game's level list holds. Entries and exits, magnets
// and switches are numbered in the order they come, row by row: the first entry and the first exit share 100, the
// next two 101; the first magnet and switch 200. The goal is the number of coloured boxes.
//
//   .  empty        r b g y p  red, blue, green, yellow, purple boxes     #  wall      c  crate
//   L  lava         d  dissolving block     B  bomb     s  skull          x X  destroyer of 1 and of 3 uses
//   T  trap         <  gate that stops a box from the right    >  from the left    R l  lasers firing right, left
//   E O  teleport entry and exit            M S  magnet and its switch
struct BoxLevelRecord {
  int destroyableObjects = 0;
  std::vector<int> integers;  // Row by row from the top.
  std::vector<std::string> errors;
};

BoxLevelRecord ReadBoxDrawing(const std::vector<std::string>& lines);
// The record as an entry of the game's level list.
std::string BoxLevelYaml(const BoxLevelRecord& record, int levelNumber);

}  // namespace tolv::content
