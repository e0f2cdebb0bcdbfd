#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace tolv::engine {
class World;
}
namespace tolv::host {
class Host;
}
namespace tolv::platform {
class Platform;
}

namespace tolv::app {

// One run of the game, from its files on disk to its first scene: the embedded host, the platform, the world and what
// lives in it across scenes. It knows nothing of windows; whoever owns it feeds it input and time.
class Game {
 public:
  struct Options {
    std::filesystem::path data;
    std::string link;  // A deep link, or empty.
    bool offline = false;
    // Whether listeners wait at the host while the menus are open. A driver that waits for every answer before each
    // frame asks now and then instead.
    bool waitingPolls = true;
  };

  // Throws std::runtime_error, with one line for the player, if the content or the data folder is unusable.
  explicit Game(const Options& options);
  ~Game();

  // Loads the intro.
  void Start();
  void Step(float seconds);
  // Writes what the last Step saved. The loop calls it once the frame is shown, so that waiting for the disk does not
  // hold up the picture; it is written before the next Step all the same.
  void EndFrame();

 private:
  bool waitingPolls_;
  // In the order of their making.
  std::unique_ptr<host::Host> host_;
  std::unique_ptr<platform::Platform> platform_;
  std::unique_ptr<engine::World> world_;
};

// Where the build puts the downloadable packs, which the embedded host serves.
std::filesystem::path PackFolder();
// Throws std::runtime_error if the built-in content is missing or damaged.
void MountBuiltInContent();

}  // namespace tolv::app
