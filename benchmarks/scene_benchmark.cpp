#include <benchmark/benchmark.h>

#include "engine/engine.h"

namespace tolv {
namespace {

class Spinner : public Component {
  void OnUpdate() override { Self().angle += 90 * Time::Delta(); }
};

// The budget is 1 ms.
void FrameOf2000ObjectsAnd200Tweens(benchmark::State& state) {
  World world;
  for (int i = 0; i < 2000; ++i) {
    Object& object = world.Root().AddChild("object");
    object.Add<Spinner>();
    if (i < 200) tween::Move(&object, &object, {100, 100}, 1).Loops(Tween::kForever, Tween::kYoyo);
  }
  for (auto _ : state) world.Step(1.0f / 60);
}
BENCHMARK(FrameOf2000ObjectsAnd200Tweens)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tolv
