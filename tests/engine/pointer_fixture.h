/*
 * Plays a finger's presses, moves and releases into the Pointer. The helpers for single steps run
 * one frame after each call, so handlers have answered before the next step.
 */
#pragma once

#include "engine/scene_fixture.h"
#include "engine/ui/pointer.h"

namespace tolv::engine {

// A scene, and a finger to use it with.
class PointerFixture : public SceneFixture {
 protected:
  static constexpr int kFinger = 1;

  void Down(Vec2 point, int id = kFinger) {
    Pointer::Get().Down(id, point);
    Run();
  }
  void Move(Vec2 point, int id = kFinger) {
    Pointer::Get().Move(id, point);
    Run();
  }
  void Up(Vec2 point, int id = kFinger) {
    Pointer::Get().Up(id, point);
    Run();
  }
  void Tap(Vec2 point) {
    Down(point);
    Up(point);
  }
  void Tap(const Object& object) { Tap(object.WorldBounds().Center()); }
  // Leaves the finger down.
  void Pull(Vec2 from, Vec2 to, int frames = 5) {
    Down(from);
    // The last step has a fraction of exactly 1, so the finger ends on the target itself.
    for (int i = 1; i <= frames; ++i) Move(Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
  }
  void Drag(Vec2 from, Vec2 to, int frames = 5) {
    Pull(from, to, frames);
    Up(to);
  }
};

}  // namespace tolv::engine
