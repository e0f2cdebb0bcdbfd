#pragma once

#include <string>
#include <vector>

namespace tolv::level {
class BaseLevelManager;
}

namespace tolv::playtest {

// What the place on screen still draws of the items in the bag: each a line that names the item and the drawn thing
// (its path in the scene, and its picture). An item is known by its name and its picture; a thing by its own name
// (a prop's piece is named for what it is), and its picture.
// Things that kit/not_the_item.yaml names for the level are passed over.
std::vector<std::string> DrawnAfterTaken(const level::BaseLevelManager& hub, int level);

}  // namespace tolv::playtest
