#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/render/image.h"

namespace tolv {
namespace {

class Spinner : public Component {
  void OnUpdate() override { Self().angle += 90 * Time::Delta(); }
};

// The budget is 1 ms. Twenty rooms of a hundred pictures each, as a level's objects nest, every one updated; a
// tenth of them move by tween, and so do their subtrees' world poses.
void FrameOf2000ObjectsAnd200Tweens(benchmark::State& state) {
  World world;
  std::vector<Object*> objects;
  for (int room = 0; room < 20; ++room) {
    Object& parent = world.Root().AddChild("room");
    for (int i = 0; i < 100; ++i) {
      Object& object = (i % 10 == 0 ? parent : *objects.back()).AddChild("object");
      object.size = {40, 40};
      object.Add<engine::Image>();
      object.Add<Spinner>();
      objects.push_back(&object);
    }
  }
  for (int i = 0; i < 200; ++i) {
    tween::Move(objects[i * 10], objects[i * 10], {100, 100}, 1).Loops(Tween::kForever, Tween::kYoyo);
  }
  for (auto _ : state) world.Step(1.0f / 60);
  if (objects.back()->angle == 0 || objects.front()->position == Vec2{}) state.SkipWithError("nothing ran");
}
BENCHMARK(FrameOf2000ObjectsAnd200Tweens)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tolv
