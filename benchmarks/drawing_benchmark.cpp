/*
 * Times the drawing of a furnished room and the fitting of text. One benchmark builds a new world
 * and window for each frame, while another keeps both and presents repeatedly. The last only asks
 * a label whether its text is clipped, without a window.
 */
#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include "engine/assets/content.h"
#include "engine/render/label.h"
#include "engine/render/prop.h"
#include "engine/render/stage.h"
#include "engine/render/window.h"

namespace tolv::engine {
namespace {

constexpr int kProps = 20;

// A room shell with twenty props from the kit.
Object& Furnish(World& world) {
  std::string error;
  // More than one benchmark comes here in a process, so an already mounted pack is kept.
  if (!Content::IsMounted(Content::BuiltInPack()) && !Content::MountBuiltIn(&error)) throw std::runtime_error(error);
  Object& room = Prop::Make(world.Root(), "room", "kit/rooms/workshop").Self();
  const std::vector<std::string> files = Content::Find("kit/props", ".svg");
  for (int i = 0; i < kProps; ++i) {
    // With fewer than twenty files, at() throws.
    const std::string& file = files.at(i);
    // Seven props to a row: i = 8 gives column 1, row 1, so (-520, 0).
    Prop::Make(room, "prop", file.substr(0, file.rfind('.'))).Self().position = {i % 7 * 260.0f - 780,
                                                                                 i / 7 * 300.0f - 300};
  }
  return room;
}

void FirstFrameOfARoom(benchmark::State& state) {
  for (auto _ : state) {
    World world;
    Furnish(world);
    Stage::Get().Present(*Window::Open({.width = 1920, .height = 1080, .offscreen = true}));
  }
}
BENCHMARK(FirstFrameOfARoom)->Unit(benchmark::kMillisecond)->UseRealTime();

// In software at 1280 x 720. With argument 0 nothing moves.
void LaterFrame(benchmark::State& state) {
  World world;
  Object& room = Furnish(world);
  const std::unique_ptr<Window> window = Window::Open({.offscreen = true});
  while (Stage::Get().Present(*window)) continue;
  for (auto _ : state) {
    // From 0, x alternates between 1 and 0, so the room never drifts away.
    if (state.range(0) != 0) room.position.x = 1 - room.position.x;
    Stage::Get().Present(*window);
  }
}
BENCHMARK(LaterFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void ShrinkALineOfDialogue(benchmark::State& state) {
  World world;
  Label& label = world.Root().AddChild("line").Add<Label>();
  label.Self().size = {500, 90};
  int count = 0;
  for (auto _ : state) {
    // The counter makes each text new, so no earlier text's result fits it.
    label.text = fmt::format("The brass key does not fit. Perhaps locker {} has another way in.", ++count);
    benchmark::DoNotOptimize(label.IsClipped());
  }
}
BENCHMARK(ShrinkALineOfDialogue)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tolv::engine
