#pragma once

#include <atomic>
#include <deque>
#include <filesystem>
#include <stdexcept>

#include "engine/engine.h"

namespace tolv::app {
class Game;
}
namespace tolv::engine {
class Label;
class Window;
}  // namespace tolv::engine

namespace tolv::playtest {

// The game did not do what the playtest expected.
class Failure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The real game on a virtual clock with no window, played by pointer and keys alone. Anything that the game logs as an
// error is a Failure. Places are in world space. There is one driver at a time.
class Driver {
 public:
  static constexpr float kFrameSeconds = 1.0f / 60;

  struct Options {
    std::filesystem::path data;  // Empty: a temporary folder, removed with the driver.
    int width = 1280;
    int height = 720;
    std::uint64_t seed = 1;
    std::string language;  // Empty: as the save says.
    bool offline = false;
    std::string link;     // The game's argument: a link, or empty.
    bool draw = false;    // Draws every frame, not only for pictures.
    bool window = false;  // On the display and with sound, like the player's game.
    // Each frame's saves are on disk before the next frame, so that what the driver reads is what the game saved. Off,
    // they are written beside the next frames, as in the player's game.
    bool waitForSaves = true;
  };

  // What a frame cost with drawing on, in seconds.
  struct FrameCost {
    double cpu = 0;  // Processor time of the update and the draw list.
    // Real time of those, and until all pictures were at hand, and of writing what the frame before saved.
    double ready = 0;
    std::optional<double> paint;  // Real time of filling the pixels, which only some frames do.
    bool changed = false;         // It differs from the one before, so the player's game would draw it.
  };

  // The game is made, but has no scene until Start or OpenLevel.
  explicit Driver(Options options);
  Driver() : Driver(Options()) {}
  ~Driver();

  // As a player starts it.
  void Start();
  // The driver's only short cut.
  void OpenLevel(int level);
  // Drops the game unannounced, as if it had been killed, and makes it anew from its files, with no scene.
  void Restart();

  void Step();
  void Wait(float seconds);
  // False if it has not come true in time.
  bool WaitFor(const std::function<bool()>& condition, float seconds = 10);
  // The same, but failing.
  void Expect(std::string_view what, const std::function<bool()>& condition, float seconds = 10);
  void ExpectScene(std::string_view name, float seconds = 30);
  // Moves the calendar on, with no frames.
  void SkipTime(double seconds) { now_ = now_ + seconds; }

  // A name is a path such as "locker.door": the last object's name after those of any of its parents. These give the
  // visible objects of that name, front first, and a point at which one of them is on top.
  std::vector<Object*> FindAll(std::string_view name) const;
  Object* Find(std::string_view name) const;
  std::optional<Vec2> PointOn(std::string_view name) const;
  // Waits until there is such a point, and fails if none comes.
  Vec2 Reach(std::string_view name, float seconds = 10);

  void Tap(Vec2 point);
  void Tap(std::string_view name) { Tap(Reach(name)); }
  void Hold(Vec2 point, float seconds);
  void Drag(Vec2 from, Vec2 to, float seconds = 0.2f) { DragAlong({from, to}, seconds); }
  void Drag(std::string_view from, std::string_view to);
  void DragAlong(const std::vector<Vec2>& points, float secondsEach = 0.2f);
  void Wheel(Vec2 point, float notches);
  void Key(const std::string& name);
  void Type(const std::string& text);

  // The labels that are on the screen and not empty, and their texts.
  std::vector<const Label*> Labels() const;
  std::vector<std::string> Texts() const;
  // What is wrong with the text on the screen, a line a label: clipped text, a raw key, a missing glyph...
  std::vector<std::string> TextFaults() const;
  // Some text on the screen contains this.
  bool Shows(std::string_view text) const;
  void Shot(const std::filesystem::path& file);
  Window& GetWindow();

  // Adds a line to the recent actions that a failure lists.
  void Note(std::string action);
  // Saves a picture and throws a Failure that says what was last done.
  [[noreturn]] void Fail(std::string_view message);

  const std::filesystem::path& DataFolder() const { return options_.data; }
  const Options& GetOptions() const { return options_; }
  const FrameCost& LastFrame() const { return lastFrame_; }
  // Raised after each frame.
  Event<> stepped;

 private:
  void Boot();
  void FinishBoot();
  void StepAndDraw();
  void Release();
  void FailOnErrors();

  Options options_;
  bool temporary_;
  std::atomic<double> now_;  // The embedded host reads it from its threads.
  FrameCost lastFrame_;
  double savedBefore_ = 0;  // The time that writing the last frame's saves took.
  Log::Sink outerSink_;
  std::string errors_;
  std::deque<std::string> recent_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<app::Game> game_;
};

// A name in the system's temporary folder that nothing else has.
std::filesystem::path TemporaryPath(std::string_view kind, std::string_view ending = "");
// The numbers of the levels that the content build has.
std::vector<int> ContentLevels();
// Mounts a level's packs straight from the build, and loads its texts.
void MountLevel(int level);
// Takes them away again. Nothing if they were not there.
void UnmountLevel(int level);

}  // namespace tolv::playtest
