#include "engine/render/stage.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/image.h"
#include "engine/render/render_texture.h"
#include "engine/render/window.h"
#include "engine/scene/layers.h"

namespace tolv::engine {
namespace {

constexpr int kFramesBetweenWarmings = 60;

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

const Canvas* CanvasOf(const Object& object) {
  for (const Object* step = &object; step; step = step->Parent()) {
    const Canvas* canvas = step->Get<Canvas>();
    if (canvas && !canvas->relative) return canvas;
  }
  return nullptr;
}

// All pictures, hidden or not, those first that may be needed soonest: those of canvases that are on the screen, and
// then from the back, since rooms lie behind close-ups and close-ups behind pop-ups.
DrawList AllPictures() {
  std::vector<std::pair<std::pair<bool, int>, const Image*>> ranked;
  for (const Image* image : FindAllByType<Image>()) {
    const Canvas* canvas = CanvasOf(image->Self());
    ranked.push_back({{canvas && !canvas->IsLive(), canvas ? canvas->order : 0}, image});
  }
  std::ranges::stable_sort(ranked, {}, [](const auto& each) { return each.first; });

  DrawList list;
  for (const auto& [rank, image] : ranked) {
    Object& object = image->Self();
    if (!image->texture)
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
  objectsShown_ = order.size();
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
  // What is likely to come next changes with what is shown.
  const bool movedOn = ++framesSinceWarming_ >= kFramesBetweenWarmings && objectsShown_ != objectsAtWarming_;
  if (std::exchange(warm_, false) || movedOn) {
    window.Warm(AllPictures());
    framesSinceWarming_ = 0;
    objectsAtWarming_ = objectsShown_;
  }
  return window.Prepare(frame_);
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
