#include "engine/render/stage.h"

#include <algorithm>
#include <thread>

#include "engine/core/log.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/render/render_texture.h"
#include "engine/render/window.h"
#include "engine/scene/layers.h"

namespace tolv::engine {
namespace {

constexpr int kFramesBetweenWarmings = 60;
// How often the spare time looks whether the workers have finished.
constexpr std::chrono::milliseconds kPoll{1};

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

// How deep in the tree the nearest of the object and its parents lies that is shown.
int DepthOfNearestShown(const Object& object) {
  const Object* shown = &object;
  while (shown && !shown->IsVisible()) shown = shown->Parent();
  int depth = 0;
  for (; shown; shown = shown->Parent()) ++depth;
  return depth;
}

// The place of the first of the subtrees that holds the object, or their number if none does.
std::size_t PlaceAmong(const Object& object, const std::vector<Ref<const Object>>& subtrees) {
  const auto holder = std::ranges::find_if(
      subtrees, [&](const Ref<const Object>& subtree) { return subtree && object.IsUnder(*subtree); });
  return static_cast<std::size_t>(holder - subtrees.begin());
}

// All components of a kind, hidden or not, those first that may be needed soonest: those that are expected, in order,
// then those of canvases that are on the screen, and then from the back, since rooms lie behind close-ups and close-ups
// behind pop-ups. Within a canvas what hangs nearer to what is shown comes first, like the close-ups of the room on the
// screen before other rooms.
template <class T>
std::vector<const T*> Ranked(const std::vector<Ref<const Object>>& expected) {
  std::vector<std::pair<std::tuple<std::size_t, bool, int, int>, const T*>> ranked;
  for (const T* each : FindAllByType<T>()) {
    const Canvas* canvas = CanvasOf(each->Self());
    ranked.push_back({{PlaceAmong(each->Self(), expected), canvas && !canvas->IsLive(), canvas ? canvas->order : 0,
                       -DepthOfNearestShown(each->Self())},
                      each});
  }
  std::ranges::stable_sort(ranked, {}, [](const auto& each) { return each.first; });
  std::vector<const T*> sorted;
  for (const auto& [rank, each] : ranked) sorted.push_back(each);
  return sorted;
}

// As the component would draw itself once shown where it is.
void DrawInPlace(const Component& component, DrawList& list) {
  Object& object = component.Self();
  component.Draw(
      list,
      {.object = &object, .toWorld = object.ToWorld(), .rect = object.LocalRect(), .mirrored = object.IsMirrored()});
}

DrawList AllPictures(const std::vector<Ref<const Object>>& expected) {
  DrawList list;
  for (const Image* image : Ranked<Image>(expected)) {
    if (!image->texture) DrawInPlace(*image, list);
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

void Stage::Expect(std::vector<Ref<const Object>> next) {
  const auto same = [](const Ref<const Object>& a, const Ref<const Object>& b) { return a.Get() == b.Get(); };
  if (std::ranges::equal(next, expected_, same)) return;
  expected_ = std::move(next);
  warmDue_ = true;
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
  if (movedOn) warmDue_ = true;
  if (warmDue_) {
    framesSinceWarming_ = 0;
    objectsAtWarming_ = objectsShown_;
  }
  return window.Prepare(frame_);
}

bool Stage::UseSpareTime(Window& window, std::chrono::steady_clock::time_point deadline) {
  using std::chrono::steady_clock;
  if (std::exchange(warmDue_, false)) {
    std::erase_if(expected_, [](const Ref<const Object>& each) { return !each; });
    window.Warm(AllPictures(expected_));
    labelsToWarm_.clear();
    // Only those of canvases on the screen and those expected: the layouts of all the others would hold much memory.
    for (const Label* label : Ranked<Label>(expected_)) {
      const Canvas* canvas = CanvasOf(label->Self());
      if (!canvas || canvas->IsLive() || PlaceAmong(label->Self(), expected_) < expected_.size())
        labelsToWarm_.emplace_back(label);
    }
  }
  for (;;) {
    const bool textFitted = WarmLabels(window, deadline);
    window.Collect(deadline);
    const bool left = !labelsToWarm_.empty() || window.IsRasterizing();
    const auto now = steady_clock::now();
    if (!left || !textFitted || now >= deadline) return left;
    if (labelsToWarm_.empty()) std::this_thread::sleep_for(std::min<steady_clock::duration>(kPoll, deadline - now));
  }
}

bool Stage::WarmLabels(Window& window, std::chrono::steady_clock::time_point deadline) {
  while (!labelsToWarm_.empty()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    if (const Label* label = labelsToWarm_.front()) {
      DrawList list;
      // Laying out is the larger part for most text, and is kept by the label.
      DrawInPlace(*label, list);
      if (!window.WarmText(list, deadline)) return false;
    }
    labelsToWarm_.pop_front();
  }
  return true;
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
