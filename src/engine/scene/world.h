#pragma once

#include <cstdint>

#include "engine/scene/component.h"

namespace tolv::engine {

class Scheduler;

inline constexpr Vec2 kLandscapeView{1920, 1080};
inline constexpr Vec2 kPortraitView{1080, 1920};

// The game's time, in seconds. "Real" time ignores the scale, but is made of frames too.
class Time {
 public:
  static constexpr float kFixedStep = 0.02f;
  // Sums of frames are not exact: what falls due within this much is due.
  static constexpr float kTolerance = 1e-4f;

  static double Now();
  static double RealNow();
  static float Delta();
  static float RealDelta();
  static std::int64_t Frame();
  static float Scale();
  static void SetScale(float scale);
  // How many frames a second the game loop aims at while something moves; 0 leaves it to the display.
  static int TargetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);
};

// Something of which a world has one, made when it is first asked for: tweens, audio, physics, the pointer.
class Service : public Lifetime {
 public:
  virtual void OnFixedUpdate() {}
  // After the components' update, routines and delayed calls.
  virtual void OnUpdate() {}
  // After the components' late update.
  virtual void OnLateUpdate() {}
};

// A scene on its way in. It comes in at the end of a frame, and its result says whether it did.
class SceneLoad : public Operation<bool> {
 public:
  // The progress at which a held load waits.
  static constexpr float kReady = 0.9f;

  const SceneLoad& Hold() const { return SetHeld(true); }
  const SceneLoad& Release() const { return SetHeld(false); }
  bool IsHeld() const { return *held_; }

 private:
  const SceneLoad& SetHeld(bool held) const {
    *held_ = held;
    return *this;
  }

  std::shared_ptr<bool> held_ = std::make_shared<bool>(false);
};

// All objects, and the frame loop that runs them. There is one at a time.
class World {
 public:
  enum class Mode { kSingle, kAdditive };

  World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  static World& Get();
  static bool Exists();

  // Runs one frame.
  void Step(float realSeconds);

  // The parent of the scenes and of the objects kept across them. Its size is the view's.
  Object& Root() const { return *root_; }
  // The root of the scene last loaded singly; before there is one, the world's root.
  Object& Scene() const { return scene_ ? *scene_ : *root_; }
  const std::string& SceneName() const { return Scene().name; }

  // A scene that is refused is logged and leaves everything as it was. A later single load takes the place of one
  // that has not come in yet.
  SceneLoad LoadScene(std::string name, Mode mode = Mode::kSingle);
  void UnloadScene(std::string_view name);
  bool IsSceneLoaded(std::string_view name) const { return FindScene(name) != nullptr; }
  bool IsLoading() const { return !loads_.empty(); }
  // Raised after the new scene's components are enabled and before they start.
  Event<const std::string&, Mode> sceneLoaded;
  // The file of a scene, without its ending. The default is "pages/<name>".
  std::function<std::string(const std::string& name)> sceneFile;

  // Every visible object, back to front.
  const std::vector<DrawContext>& DrawOrder();

  template <class T>
  T& GetService() {
    static const char kKey = 0;
    return static_cast<T&>(ServiceFor(&kKey, []() -> std::unique_ptr<Service> { return std::make_unique<T>(); }));
  }
  Scheduler& GetScheduler() const { return *scheduler_; }

  // Asks the program to end after this frame.
  void Quit() { quitting_ = true; }
  bool IsQuitting() const { return quitting_; }

 private:
  friend class Time;
  friend class Object;
  friend class Component;

  struct PendingLoad {
    std::string name;
    Mode mode;
    SceneLoad load;
  };

  Service& ServiceFor(const void* key, std::unique_ptr<Service> (*make)());
  void Enlist(Component& component);
  void StartNewcomers();
  void CallComponents(void (Component::*callback)());
  void CallServices(void (Service::*callback)());
  void DestroyDoomed();
  void FinishLoads();
  bool BringIn(const std::string& name, Mode mode);
  Object* FindScene(std::string_view name) const;
  void Collect(Object& object, const DrawContext& parent);

  std::unique_ptr<Object> root_;
  Ref<Object> scene_;
  std::unique_ptr<Scheduler> scheduler_;
  std::vector<std::pair<const void*, std::unique_ptr<Service>>> services_;
  std::vector<Ref<Component>> listed_;
  std::vector<Ref<Component>> newcomers_;
  std::vector<Ref<Object>> doomed_;
  std::vector<PendingLoad> loads_;
  std::vector<DrawContext> drawOrder_;

  double now_ = 0;
  double realNow_ = 0;
  double fixedNow_ = 0;
  float delta_ = 0;
  float realDelta_ = 0;
  float timeScale_ = 1;
  int targetFrameRate_ = 0;
  std::int64_t frame_ = 0;
  bool quitting_ = false;
};

// The first component of a class anywhere in the world, a visible one for choice; null if there is none.
template <class T>
T* FindByType(Search search = Search::kAll) {
  T* visible = World::Get().Root().FindBelow<T>(Search::kVisible);
  return visible || search == Search::kVisible ? visible : World::Get().Root().FindBelow<T>();
}

template <class T>
std::vector<T*> FindAllByType(Search search = Search::kAll) {
  return World::Get().Root().FindAllBelow<T>(search);
}

// FindByType, remembered for as long as the find lives: for a component of which there is only one.
template <class T>
Ref<T> InstanceOf() {
  static Ref<T> found;
  if (!found && World::Exists()) found = FindByType<T>();
  return found;
}

}  // namespace tolv::engine
