/*
 * Holds the one running world: its clock, the tree of objects, the components and services to be
 * called, and the scenes waiting to load. Step drives a frame in a fixed order, from fixed steps
 * through updates to the end-of-frame tasks. Destruction and loading are put off until those
 * callbacks are over, so that objects do not vanish under running code. DrawOrder then flattens
 * the visible tree into a sorted list for drawing.
 */
#include "engine/scene/world.h"

#include <algorithm>
#include <stdexcept>

#include "engine/assets/svg_document.h"
#include "engine/core/log.h"
#include "engine/scene/loader.h"
#include "engine/scene/scheduler.h"

namespace tolv::engine {
namespace {

World* current = nullptr;

}  // namespace

double Time::Now() { return World::Get().now_; }
double Time::RealNow() { return World::Get().realNow_; }
float Time::Delta() { return World::Get().delta_; }
float Time::RealDelta() { return World::Get().realDelta_; }
std::int64_t Time::Frame() { return World::Get().frame_; }
float Time::Scale() { return World::Get().timeScale_; }
// At zero Now stands still, and with it the fixed steps, while RealNow goes on.
void Time::SetScale(float scale) { World::Get().timeScale_ = std::max(scale, 0.0f); }
int Time::TargetFrameRate() { return World::Get().targetFrameRate_; }
void Time::SetTargetFrameRate(int framesPerSecond) { World::Get().targetFrameRate_ = std::max(framesPerSecond, 0); }

World::World()
    : sceneFile([](const std::string& name) { return "pages/" + name; }),
      root_(std::make_unique<Object>("")),
      scheduler_(std::make_unique<Scheduler>()) {
  // Thrown before `current` is set, and a failed constructor runs no destructor, so the existing
  // world stays in place.
  if (current) throw std::logic_error("there is a world already");
  current = this;
  root_->size = kLandscapeView;
  root_->visible_ = true;
}

World::~World() {
  // Scenes go before the kept objects that serve them, and those in the reverse order of their making.
  for (Object* child : root_->Children()) {
    if (!child->kept_) child->Destroy();
  }
  DestroyDoomed();
  while (root_->ChildCount() > 0) {
    root_->Child(root_->ChildCount() - 1).Destroy();
    DestroyDoomed();
  }
  root_->Hide();
  scheduler_->Sweep();
  root_.reset();
  while (!services_.empty()) services_.pop_back();
  // Cleared last, because destructors that run above may still ask for the world or the time.
  current = nullptr;
}

World& World::Get() {
  if (!current) throw std::logic_error("there is no world");
  return *current;
}

bool World::Exists() { return current != nullptr; }

void World::Step(float realSeconds) {
  ++frame_;
  realDelta_ = realSeconds;
  realNow_ += realSeconds;
  const float delta = realSeconds * timeScale_;
  now_ += delta;

  // During fixed steps Delta reports the length of the step; the frame's own delta returns after
  // the loop.
  delta_ = Time::kFixedStep;
  // Catches up in whole steps and leaves the rest for later frames. With a step of 0.02, a frame
  // that reaches 0.05 from 0 runs two and leaves 0.01. The tolerance keeps rounding from delaying
  // a step that is due.
  for (; fixedNow_ + Time::kFixedStep <= now_ + Time::kTolerance; fixedNow_ += Time::kFixedStep) {
    CallComponents(&Component::OnFixedUpdate);
    CallServices(&Service::OnFixedUpdate);
    scheduler_->Run(Scheduler::Phase::kFixedStep);
  }
  delta_ = delta;

  CallComponents(&Component::OnUpdate);
  scheduler_->Run(Scheduler::Phase::kUpdate);
  CallServices(&Service::OnUpdate);
  CallComponents(&Component::OnLateUpdate);
  CallServices(&Service::OnLateUpdate);
  scheduler_->Run(Scheduler::Phase::kEndOfFrame);

  DestroyDoomed();
  FinishLoads();
  // Nothing is drawn before it has started.
  StartNewcomers();
  // The single `=` is meant: a component that is no longer live leaves the list and loses its
  // listed mark, so that Enlist can add it again.
  std::erase_if(listed_,
                [](const Ref<Component>& component) { return !component || !(component->listed_ = component->live_); });
}

Service& World::ServiceFor(const void* key, std::unique_ptr<Service> (*make)()) {
  for (const auto& [known, service] : services_) {
    if (known == key) return *service;
  }
  std::unique_ptr<Service> service = make();
  // Added only after it is made, so services that its making asks for stand before it and are
  // destroyed after it.
  return *services_.emplace_back(key, std::move(service)).second;
}

void World::Enlist(Component& component) {
  if (!std::exchange(component.listed_, true)) listed_.emplace_back(&component);
  // A component may be queued twice; StartNewcomers checks its started mark and starts it once.
  if (!component.started_) newcomers_.emplace_back(&component);
}

void World::StartNewcomers() {
  // Starting one may bring more.
  for (size_t i = 0; i < newcomers_.size(); ++i) {
    Component* component = newcomers_[i];
    // Marked before OnStart runs, so a nested pass cannot start it again. One that is not live is
    // dropped unstarted and has to be enlisted anew.
    if (component && component->live_ && !std::exchange(component->started_, true)) {
      Guarded([component] { component->OnStart(); });
    }
  }
  newcomers_.clear();
}

void World::CallComponents(void (Component::*callback)()) {
  StartNewcomers();
  // Components listed during this pass wait for the next one. The live check is made just before
  // each call, because an earlier callback may have hidden or freed the component.
  for (size_t i = 0, count = listed_.size(); i < count; ++i) {
    Component* component = listed_[i];
    if (component && component->live_ && component->started_) Guarded([&] { (component->*callback)(); });
  }
}

void World::CallServices(void (Service::*callback)()) {
  // The size is read anew, so a service made during the pass is still called in it.
  for (size_t i = 0; i < services_.size(); ++i) Guarded([&] { (*services_[i].second.*callback)(); });
}

void World::DestroyDoomed() {
  // Farewells may doom further objects, which the next round takes.
  while (!doomed_.empty()) {
    // All are told before any is freed, so that their farewells may still reach each other.
    const std::vector<Ref<Object>> batch = std::exchange(doomed_, {});
    for (Object* object : batch) {
      if (object) object->Hide();
    }
    for (Object* object : batch) {
      if (!object) continue;
      for (Component* component : object->FindAllBelow<Component>()) {
        // The exchange tells a component once, even if both its object and a parent are in the
        // batch.
        if (std::exchange(component->created_, false)) Guarded([component] { component->OnDestroy(); });
      }
    }
    // Stopped routines are freed while the objects still exist, because destructors of their
    // locals may use them. For this reason DestroyDoomed must not run inside a task.
    scheduler_->Sweep();
    for (const Ref<Object>& object : batch) {
      if (object) object->Detach();
    }
  }
}

SceneLoad World::LoadScene(std::string name, Mode mode) {
  const auto isSingle = [](const PendingLoad& pending) { return pending.mode == Mode::kSingle; };
  const auto earlier = std::ranges::find_if(loads_, isSingle);
  // At most one single load is pending, while additive ones queue up freely.
  if (mode == Mode::kAdditive || earlier == loads_.end()) return loads_.emplace_back(std::move(name), mode).load;
  if (earlier->name == name) return earlier->load;
  const SceneLoad dropped = earlier->load;
  loads_.erase(earlier);
  const SceneLoad load = loads_.emplace_back(std::move(name), mode).load;
  // Completed last, when the queue is settled and nothing here refers into it, whatever the
  // completion sets off.
  dropped.Complete(false);
  return load;
}

void World::FinishLoads() {
  // What a new scene asks for waits for the next frame.
  for (size_t left = loads_.size(); left > 0; --left) {
    for (const PendingLoad& pending : loads_) pending.load.SetProgress(SceneLoad::kReady);
    const auto ready = std::ranges::find_if(loads_, [](const PendingLoad& each) { return !each.load.IsHeld(); });
    if (ready == loads_.end()) return;
    const PendingLoad next = *ready;
    // Taken off the queue before the scene is built, since its code may ask for more loads.
    loads_.erase(ready);
    next.load.Complete(BringIn(next.name, next.mode));
  }
}

bool World::BringIn(const std::string& name, Mode mode) {
  // Begun before building, so that documents the new scene uses count as used in this round.
  const std::uint64_t round = mode == Mode::kSingle ? BeginDocumentRound() : 0;
  Problems problems;
  // Built while the old scene still stands, so a refused one leaves everything as it was.
  Object* scene = BuildScene(sceneFile(name), *root_, problems);
  if (!scene) {
    Log::Error("the scene {} is refused:\n{}", name, problems.Text());
    return false;
  }
  scene->name = name;
  if (mode == Mode::kSingle) {
    for (Object* child : root_->Children()) {
      if (child != scene && !child->kept_) child->Destroy();
    }
    // The old scenes say farewell before the new one is activated.
    DestroyDoomed();
    scene_ = scene;
  }
  Activate(*scene);
  sceneLoaded.Raise(name, mode);
  if (mode == Mode::kSingle) {
    // What was kept for the scenes before goes with them.
    ForgetDocumentsUnusedSince(round);
    SvgDocument::ForgetFonts();
  }
  return true;
}

Object* World::FindScene(std::string_view name) const {
  for (Object* child : root_->Children()) {
    // A doomed scene is passed over, so one with the same name can already be found in its place.
    if (child->name == name && !child->doomed_) return child;
  }
  return nullptr;
}

void World::UnloadScene(std::string_view name) {
  if (Object* scene = FindScene(name)) scene->Destroy();
}

void World::Collect(Object& object, const DrawContext& parent) {
  DrawContext context = parent;
  context.object = &object;
  context.toWorld = parent.toWorld * object.ToParent(parent.rect, parent.mirrored);
  const bool mirroring = Object::Mirroring();
  // An object's own setting counts only while mirroring is on globally. Without one it follows its
  // parent, and the root follows the global switch.
  context.mirrored = object.mirror ? *object.mirror && mirroring : object.Parent() ? parent.mirrored : mirroring;
  context.rect = object.LocalRect(parent.rect);
  context.alpha *= Clamp01(object.alpha);
  for (const auto& component : object.components_) {
    // Applied before the context is stored and handed down, so it reaches both the object and its
    // children.
    if (component->live_) component->Affect(context);
  }
  drawOrder_.push_back(context);
  for (const auto& child : object.children_) {
    if (child->visible_) Collect(*child, context);
  }
}

const std::vector<DrawContext>& World::DrawOrder() {
  drawOrder_.clear();
  Collect(*root_, {});
  // Equal orders keep the order of the tree, with parents before their children.
  std::ranges::stable_sort(drawOrder_, {}, &DrawContext::order);
  return drawOrder_;
}

}  // namespace tolv::engine
