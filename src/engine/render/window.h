#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "engine/assets/bitmap.h"
#include "engine/render/draw_list.h"

struct SDL_Window;

namespace tolv::engine {

// Where frames end up: a window on the desktop, or a picture in memory. It shows all of the view (1920 x 1080 units,
// 1080 x 1920 in portrait) as large as fits, with black bars around it. Events are the main loop's business.
class Window {
 public:
  struct Options {
    std::string title;
    std::string icon;  // a picture's name
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool offscreen = false;  // needs no display
    // The textures may hold so many times the pixels of the view; on the screen with no graphics card, five sixths.
    float cacheScreens = 12;
  };

  // Draws in software if there is no graphics card. Null if there is no display; `error` then says so in one line.
  static std::unique_ptr<Window> Open(const Options& options, std::string* error = nullptr);
  // The one opened last, for as long as it is open.
  static Window* Current();
  ~Window();

  // Shows a frame, unless it is the one on screen already. Returns whether it drew, and so waited for the display.
  bool Present(const DrawList& frame);
  // The two halves of Present. Paint may follow only on a Prepare that returned true.
  bool Prepare(const DrawList& frame);
  void Paint();
  // Rasterises in the background what `hidden` would show, so that showing it later costs no time. If there is no
  // room for all, the earlier items come first.
  void Warm(const DrawList& hidden);
  // The same for the text of `hidden`, which is made on this thread, as far as it can be by the deadline. Returns
  // false if some was left.
  bool WarmText(const DrawList& hidden, std::chrono::steady_clock::time_point deadline);
  // Takes in the pictures that are ready, as many as can be by the deadline.
  void Collect(std::chrono::steady_clock::time_point deadline);
  // A frame as it looks once every picture is sharp, bars included.
  Bitmap Capture(const DrawList& frame);
  // The same of the frame last presented.
  Bitmap Capture();
  // False while the frame on screen is still getting sharper.
  bool IsSettled() const;
  bool IsRasterizing() const;
  // Those that the frame last prepared has to leave out.
  int MissingPictures() const;

  // A window that is not full screen turns with the view.
  void SetPortrait(bool portrait);
  bool IsPortrait() const;
  Vec2 ViewSize() const;
  void SetFullscreen(bool fullscreen);
  bool IsFullscreen() const;
  void Resize(int width, int height);

  // In the coordinates of mouse events, from the top left. A dense screen has more pixels than that.
  Vec2 Size() const;
  Vec2 ToView(Vec2 windowPoint) const;
  Vec2 ToWindow(Vec2 viewPoint) const;

  bool IsSoftware() const;
  std::size_t CacheBytes() const;
  // Null off screen.
  SDL_Window* Native() const;

 private:
  struct State;
  Window();

  std::unique_ptr<State> state_;
};

}  // namespace tolv::engine
