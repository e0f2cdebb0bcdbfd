#pragma once

namespace tolv::engine {
class Window;
}

namespace tolv::app {

class Game;

// Runs the game in real time, with the window's input, until it quits or the window is closed.
void RunMainLoop(Game& game, engine::Window& window);

}  // namespace tolv::app
