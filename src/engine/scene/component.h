#pragma once

#include "engine/scene/object.h"
#include "engine/scene/routine.h"

namespace tolv::engine {

class DrawList;

// Where and how an object appears, as worked out from it and its parents.
struct DrawContext {
  Object* object = nullptr;
  Affine toWorld;
  Rect rect;              // The object's own, in its local space.
  bool mirrored = false;  // Object::IsMirrored: text and pictures that keep their face turn back.
  float alpha = 1;
  Rect clip{{-1e9f, -1e9f}, {1e9f, 1e9f}};  // In world space.
  int order = 0;
  bool takesPointer = true;
  bool interactable = true;
  // The component that draws this subtree into a texture in place of the screen, if any.
  const Component* surface = nullptr;
};

// A piece of behaviour on an object.
class Component : public Lifetime {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // An override first calls that of its base class.
  virtual void Describe(Description& d);

  Object& Self() const { return *object_; }

  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on a visible object.
  bool IsLive() const { return live_; }

  // Runs to its first wait inside the call, and stops when the object is hidden; on a hidden one it never starts.
  TaskHandle StartRoutine(Routine routine);
  // For a lambda that is itself the coroutine: its captures live as long as it runs.
  TaskHandle StartRoutine(std::function<Routine()> lambda);
  void StopRoutines();

  // Delayed calls survive hiding and StopRoutines.
  TaskHandle After(float seconds, std::function<void()> call);
  TaskHandle AfterReal(float seconds, std::function<void()> call);
  TaskHandle Every(float firstSeconds, float intervalSeconds, std::function<void()> call);
  void CancelCalls();
  bool HasCalls() const;

  // Changes how this object and everything below it appear. Only called while live.
  virtual void Affect(DrawContext&) const {}
  virtual void Draw(DrawList&, const DrawContext&) const {}

 protected:
  // Once, when all the data of the scene or template has been applied, even on a hidden object: the place to measure
  // and to report faulty content. Look no further than the object's own scene, and set nothing going.
  virtual void OnLoad(Problems&) {}
  // Once, when the object is first visible, even if the component is not enabled. All that become visible together
  // are created before any is enabled.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  // Once, before the first update.
  virtual void OnStart() {}
  virtual void OnFixedUpdate() {}
  virtual void OnUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnDisable() {}
  // Only if it was created.
  virtual void OnDestroy() {}

 private:
  friend class Object;
  friend class World;
  friend class SceneBuilder;

  void Create();
  void Refresh();

  Object* object_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool live_ = false;
  bool started_ = false;
  bool listed_ = false;  // In the world's list of components to update.
};

// A class of component that scenes may name.
struct ComponentType {
  std::string_view name;
  std::unique_ptr<Component> (*make)();
  bool (*matches)(const Component&);

  template <class T>
  static bool Register(std::string_view name) {
    return Add({name, []() -> std::unique_ptr<Component> { return std::make_unique<T>(); },
                [](const Component& component) { return dynamic_cast<const T*>(&component) != nullptr; }});
  }
  static const ComponentType* Find(std::string_view name);

 private:
  static bool Add(const ComponentType& type);
};

}  // namespace tolv::engine

// In a component's source file, at namespace scope: lets scenes name it.
#define TOLV_COMPONENT(Type) \
  [[maybe_unused]] static const bool k##Type##Registered = ::tolv::engine::ComponentType::Register<Type>(#Type)
