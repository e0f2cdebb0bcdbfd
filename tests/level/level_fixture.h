#pragma once

#include <optional>

#include "data/store_fixture.h"
#include "engine/render/label.h"
#include "engine/ui/pointer.h"
#include "level/core/base_level_manager.h"
#include "level/core/main_container_level_manager.h"
#include "level/core/save/save_manager.h"

namespace tolv::level {

// A level with the real kit and a started data store, played by pointer. Any logged error fails the test.
class LevelFixture : public data::StoreFixture {
 protected:
  static constexpr char kSceneName[] = "TestLevel";

  void SetUp() override {
    if (!Content::IsMounted(Content::BuiltInPack())) {
      ASSERT_TRUE(Content::MountBuiltIn());
    }
    StoreFixture::SetUp();
  }

  void Run(float seconds) {
    StoreFixture::Run(seconds);
    SaveManager::Get().Flush();
  }

  // `yaml` is laid over the level template. `text` is the rows of a text sheet.
  void OpenLevel(const std::string& yaml, const std::string& text = "") {
    OpenScene("use: kit/templates/level\n" + yaml, text);
  }
  // The same from a whole scene file.
  void OpenScene(const std::string& yaml, const std::string& text = "") {
    scene_.reset();
    scene_.reset(new TemporaryContent{{fmt::format("pages/{}.yaml", kSceneName), yaml},
                                      {"text/test_level.csv", "KEY,ENGLISH\n" + text}});
    Reopen();
  }
  // Drops the game unannounced and opens the level again from its files.
  void Reopen() {
    Restart();
    BeforeOpening();
    const SceneLoad load = World::Get().LoadScene(kSceneName);
    Run(0.06f);
    if (!load.IsDone() || !load.Result()) throw std::runtime_error("the level was refused");
  }
  virtual void BeforeOpening() {}

  static BaseLevelManager& Hub() { return *Ref(FindByType<BaseLevelManager>()); }
  static MainContainerLevelManager& Container() { return *Hub().mainContainerLevelManager; }
  static Object& At(std::string_view path) { return World::Get().Scene().At(path); }
  template <class T>
  static T& The(std::string_view path) {
    return *Ref(At(path).Get<T>());
  }
  static std::string TextOf(std::string_view path) { return The<Label>(path).Text(); }

  // Where the object is on top; failing that its middle, so that whatever covers it gets the touch.
  static Vec2 PointOf(std::string_view path) {
    return Pointer::Get().PointOn(At(path)).value_or(At(path).WorldBounds().Center());
  }
  void Tap(std::string_view path) { Touch(PointOf(path), PointOf(path)); }
  // A card that stands only to show the task takes the next touch on the room for itself: a player who wants the room
  // taps it away first.
  void PutTaskCardAway() {
    const Object* catcher = World::Get().Scene().Find("card_catcher");
    if (!catcher || !catcher->IsVisible()) return;
    Tap("card_catcher");
    Run(0.4f);
  }
  void Drag(std::string_view from, std::string_view to) { Touch(PointOf(from), PointOf(to)); }
  void Touch(Vec2 from, Vec2 to) {
    Pointer::Get().Down(1, from);
    for (const float part : {0.5f, 1.0f}) {
      Run(0.02f);
      Pointer::Get().Move(1, Lerp(from, to, part));
    }
    Pointer::Get().Up(1, to);
    Run(0.04f);
  }

 private:
  std::unique_ptr<TemporaryContent> scene_;
};

}  // namespace tolv::level
