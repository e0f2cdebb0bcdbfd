#pragma once

#include <chrono>
#include <deque>
#include <vector>

#include "engine/assets/bitmap.h"
#include "engine/render/draw_list.h"
#include "engine/scene/world.h"

namespace tolv::engine {

class Label;
class Window;

// Draws the world. The main loop calls Present after each step; the game's logic depends on none of this.
class Stage : public Service {
 public:
  static Stage& Get() { return World::Get().GetService<Stage>(); }
  Stage();

  // What the world looks like now.
  const DrawList& Frame();
  // Returns whether anything had to be drawn. The window turns to portrait when the world's root is upright.
  bool Present(Window& window);
  // All of that but Window::Paint, for a frame that Frame has recorded.
  bool Prepare(Window& window);
  // A screenshot with every picture sharp.
  Bitmap Capture(Window& window);
  // The same in the open window or, if there is none, off screen.
  Bitmap Capture();
  // Has what hidden objects show made ready in the spare time, so that showing them costs no frame. A scene load
  // does this by itself, as does a change in what is shown.
  void WarmHidden() { warmDue_ = true; }
  // Names the hidden objects that are likely to be shown next, as the close-ups that the one open leads to: what they
  // show is made ready before all else that is hidden, the first first, their text included. Each call replaces the
  // last.
  void Expect(std::vector<Ref<const Object>> next);
  const std::vector<Ref<const Object>>& Expected() const { return expected_; }
  // Spends the time until the deadline, after a frame, on that: it lays out and rasterises the text of hidden labels,
  // takes in the pictures that the workers have finished, and waits for more. Returns early once nothing is left to
  // do, and otherwise true.
  bool UseSpareTime(Window& window, std::chrono::steady_clock::time_point deadline);

 private:
  void RecordTextures(const std::vector<DrawContext>& order);
  // False if there was no time for the next.
  bool WarmLabels(Window& window, std::chrono::steady_clock::time_point deadline);

  DrawList frame_;
  bool warmDue_ = true;
  std::deque<Ref<const Label>> labelsToWarm_;
  std::vector<Ref<const Object>> expected_;
  std::size_t objectsShown_ = 0;
  std::size_t objectsAtWarming_ = 0;
  std::int64_t framesSinceWarming_ = 0;
};

}  // namespace tolv::engine
