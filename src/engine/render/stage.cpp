#include "engine/render/stage.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/image.h"
#include "engine/render/render_texture.h"
#include "engine/render/window.h"

namespace tolv::engine {
namespace {

void DrawSurface(const std::vector<DrawContext>& order, const Component* surface, DrawList& list) {
  const Rect unclipped = DrawContext().clip;
  Rect clip = unclipped;
  for (const DrawContext& context : order) {
    if (context.surface != surface || context.alpha <= 0 || context.object->Components().empty()) continue;
    if (context.clip != clip) {
      if (clip != unclipped) list.PopClip();
      clip = context.clip;
      if (clip != unclipped) list.PushClip({}, clip);
    }
    for (const std::unique_ptr<Component>& component : context.object->Components()) {
      if (component->IsLive()) Guarded([&] { component->Draw(list, context); });
    }
  }
  if (clip != unclipped) list.PopClip();
}

DrawList HiddenPictures() {
  DrawList list;
  for (const Image* image : FindAllByType<Image>()) {
    Object& object = image->Self();
    if (!image->IsLive())
      image->Draw(list, {.object = &object, .toWorld = object.ToWorld(), .rect = object.LocalRect()});
  }
  return list;
}

void TurnWithWorld(Window& window) {
  const Vec2 view = World::Get().Root().Size();
  window.SetPortrait(view.y > view.x);
}

}  // namespace

Stage::Stage() {
  World::Get().sceneLoaded.Add(this, [this](const std::string&, World::Mode) { WarmHidden(); });
}

const DrawList& Stage::Frame() {
  const std::vector<DrawContext>& order = World::Get().DrawOrder();
  RecordTextures(order);
  frame_.Clear();
  DrawSurface(order, nullptr, frame_);
  return frame_;
}

void Stage::RecordTextures(const std::vector<DrawContext>& order) {
  for (const DrawContext& context : order) {
    if (!context.surface || &context.surface->Self() != context.object) continue;
    const auto* texture = dynamic_cast<const RenderTexture*>(context.surface);
    if (!texture) continue;
    // Emptied first: a texture that showed its own last frame would grow without end.
    texture->frame_.Clear();
    DrawList recorded;
    DrawSurface(order, texture, recorded);
    texture->frame_ = std::move(recorded);
    texture->worldToLocal_ = context.toWorld.Inverse();
    texture->rect_ = context.rect;
  }
}

bool Stage::Present(Window& window) {
  Frame();
  const bool changed = Prepare(window);
  if (changed) window.Paint();
  return changed;
}

bool Stage::Prepare(Window& window) {
  TurnWithWorld(window);
  const bool changed = window.Prepare(frame_);
  if (std::exchange(warm_, false)) window.Warm(HiddenPictures());
  return changed;
}

Bitmap Stage::Capture(Window& window) {
  TurnWithWorld(window);
  return window.Capture(Frame());
}

Bitmap Stage::Capture() {
  if (Window::Current()) return Capture(*Window::Current());
  std::string error;
  const std::unique_ptr<Window> window = Window::Open({.offscreen = true}, &error);
  if (!window) throw std::runtime_error(error);
  return Capture(*window);
}

}  // namespace tolv::engine
