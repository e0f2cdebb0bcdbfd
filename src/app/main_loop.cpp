#include "app/main_loop.h"

#include <SDL.h>

#include <chrono>
#include <thread>

#include "app/game.h"
#include "engine/engine.h"
#include "engine/render/stage.h"
#include "engine/render/window.h"
#include "engine/ui/keys.h"
#include "engine/ui/pointer.h"

namespace tolv::app {
namespace {

using Seconds = std::chrono::duration<float>;
using SteadyClock = std::chrono::steady_clock;

// A stall, or a suspended machine, counts for no more than this.
constexpr Seconds kLongestFrame{0.1f};
constexpr Seconds kIdleFrame{1.0f / 60};
// In case the display does not pace the drawing, and the game has set no rate of its own.
constexpr Seconds kShortestFrame{1.0f / 144};

void HandleFinger(const SDL_TouchFingerEvent& finger, const Window& window) {
  const int id = Pointer::kMouse + 1 + static_cast<int>(finger.fingerId & 0xffff);
  const Vec2 point = window.ToView(Vec2{finger.x, finger.y} * window.Size());
  if (finger.type == SDL_FINGERDOWN) Pointer::Get().Down(id, point);
  if (finger.type == SDL_FINGERMOTION) Pointer::Get().Move(id, point);
  if (finger.type == SDL_FINGERUP) Pointer::Get().Up(id, point);
}

void HandleKey(const SDL_KeyboardEvent& key) {
  if (key.repeat != 0 && !Keys::Get().WantsText()) return;
  Keys::Get().Press(key.keysym.sym == SDLK_AC_BACK ? "Escape" : SDL_GetKeyName(key.keysym.sym));
}

}  // namespace

void HandleEvent(const SDL_Event& event, const Window& window) {
  Pointer& pointer = Pointer::Get();
  const auto at = [&](int x, int y) { return window.ToView({static_cast<float>(x), static_cast<float>(y)}); };
  switch (event.type) {
    case SDL_QUIT: return World::Get().Quit();
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT) pointer.Down(Pointer::kMouse, at(event.button.x, event.button.y));
      return;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT) pointer.Up(Pointer::kMouse, at(event.button.x, event.button.y));
      return;
    case SDL_MOUSEMOTION: return pointer.Move(Pointer::kMouse, at(event.motion.x, event.motion.y));
    case SDL_MOUSEWHEEL: return pointer.Wheel(at(event.wheel.mouseX, event.wheel.mouseY), event.wheel.preciseY);
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: return HandleFinger(event.tfinger, window);
    case SDL_KEYDOWN: return HandleKey(event.key);
    case SDL_TEXTINPUT: return Keys::Get().Type(event.text.text);
    case SDL_TEXTEDITING: return Keys::Get().Compose(event.edit.text);
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) pointer.CancelAll();
      return;
    default: return;
  }
}

namespace {

// On a phone this shows and hides the keyboard.
void FollowTextFocus() {
  const bool wanted = Keys::Get().WantsText();
  if (wanted != (SDL_IsTextInputActive() == SDL_TRUE)) wanted ? SDL_StartTextInput() : SDL_StopTextInput();
}

}  // namespace

void RunMainLoop(Game& game, Window& window) {
  // Fingers come as fingers, and not once more as a mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  auto last = SteadyClock::now();
  for (bool first = true; !World::Get().IsQuitting(); first = false) {
    for (SDL_Event event; SDL_PollEvent(&event) != 0;) HandleEvent(event, window);
    const auto now = SteadyClock::now();
    game.Step(std::min<Seconds>(now - std::exchange(last, now), kLongestFrame).count());
    FollowTextFocus();
    Stage::Get().Frame();
    const bool drew = Stage::Get().Prepare(window);
    if (drew) {
      // Showing the frame waits for the display, which may take the rest of the frame, so the drawing gets the time
      // up to the middle of it first.
      if (!first)
        Stage::Get().UseSpareTime(window, now + std::chrono::duration_cast<SteadyClock::duration>(kIdleFrame / 2));
      window.Paint();
    }
    game.EndFrame();
    if (first) {
      Log::Info("the first frame is drawn");
      Audio::Get().OpenDevice();  // Can be slow, so the picture comes first.
    }
    const int target = Time::TargetFrameRate();
    const Seconds shortest = target > 0 ? Seconds(1.0f / static_cast<float>(target)) : kShortestFrame;
    const auto end =
        now + std::chrono::duration_cast<SteadyClock::duration>(drew ? shortest : std::max(shortest, kIdleFrame));
    Stage::Get().UseSpareTime(window, end);
    std::this_thread::sleep_until(end);
  }
}

}  // namespace tolv::app
