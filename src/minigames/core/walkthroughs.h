#pragma once

#include <string>
#include <vector>

namespace tolv::minigames {

// The walkthrough videos of a mini game's levels, by level index, as the settings' pattern makes them; a scene that
// names its own links keeps them, and one it lacks is made.
void FillWalkthroughLinks(std::vector<std::string>& links, int state, int levels);

}  // namespace tolv::minigames
