#pragma once

#include "engine/assets/bitmap.h"
#include "engine/render/draw_list.h"
#include "engine/scene/world.h"

namespace tolv::engine {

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
  // Has the pictures of hidden objects rasterised in the background. A scene load does this by itself, as does
  // a change in what is shown.
  void WarmHidden() { warm_ = true; }

 private:
  void RecordTextures(const std::vector<DrawContext>& order);

  DrawList frame_;
  bool warm_ = true;
  std::size_t objectsShown_ = 0;
  std::size_t objectsAtWarming_ = 0;
  std::int64_t framesSinceWarming_ = 0;
};

}  // namespace tolv::engine
