#pragma once

union SDL_Event;

namespace tolv::engine {
class Window;
}

namespace tolv::app {

class Game;

// Runs the game in real time, with the window's input, until it quits or the window is closed.
void RunMainLoop(Game& game, engine::Window& window);
// Hands one of the window's events to the game: pointer, touch, keys, text and an input method's composition.
void HandleEvent(const SDL_Event& event, const engine::Window& window);

}  // namespace tolv::app
