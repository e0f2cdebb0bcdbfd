#pragma once

#include <string>

namespace tolv::engine {
class World;
}

namespace tolv::app {

// Makes what lives across scenes, and connects the lower tiers to the higher ones that serve them.
void Wire(engine::World& world);

// The file, without its ending, that holds the scene of this name.
std::string SceneFile(const std::string& name);

}  // namespace tolv::app
