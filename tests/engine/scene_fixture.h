#pragma once

#include <gmock/gmock.h>

#include "engine/engine.h"
#include "engine/temporary_content.h"

namespace tolv::engine {

// A world to which a test adds objects from YAML. Any logged error that the test has not taken fails it.
class SceneFixture : public testing::Test {
 protected:
  static constexpr float kFrame = 0.02f;

  SceneFixture() {
    Log::SetSink([this](Log::Level level, std::string_view line) {
      if (level == Log::Level::kError) errors_ += line;
    });
  }
  ~SceneFixture() override {
    Log::SetSink(nullptr);
    EXPECT_EQ(errors_, "");
  }

  Object& Make(std::string_view yaml) {
    Problems problems;
    Value description = Value::ParseYaml(yaml, "test.yaml", problems);
    EXPECT_EQ(problems.Text(), "");
    return InstantiateFrom(std::move(description), world_.Root(), "test");
  }
  void Run(float seconds = kFrame) {
    for (int i = RoundToInt(seconds / kFrame); i > 0; --i) world_.Step(kFrame);
  }
  std::string TakeErrors() { return std::exchange(errors_, {}); }

  std::string errors_;
  World world_;
};

}  // namespace tolv::engine
