/*
 * Gives a test its own temporary folder, a running host and a platform that talks to it. SetUp
 * starts the host first, because the platform's options need its address. Tests change options_
 * and call Restart to apply them, then run frames with Frame or Await until replies come in.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "host/host.h"
#include "platform/core/result.h"
#include "platform/platform.h"

namespace tolv::platform {

// A platform in a fresh folder, with a real host behind it.
class PlatformTest : public testing::Test, public engine::Lifetime {
 protected:
  void SetUp() override {
    std::string pattern = testing::TempDir() + "tolv-platform-XXXXXX";
    folder_ = mkdtemp(pattern.data());
    StartHost("host");
    options_ = {.data = folder_ / "data", .host = host_->BaseAddress()};
    Restart();
  }
  void TearDown() override {
    platform_.reset();
    host_.reset();
    std::filesystem::remove_all(folder_);
  }

  // A later call takes over the port of the host it replaces, so the address already in options_
  // still holds.
  void StartHost(const std::string& data) {
    const int port = host_ ? host_->Port() : 0;
    host_.reset();
    host_ = std::make_unique<host::Host>(
        host::Options{.port = port, .data = folder_ / data, .packs = folder_ / "packs", .versionCode = 1000});
  }
  void Restart() {
    platform_.reset();
    platform_ = std::make_unique<Platform>(options_);
  }

  void Frame() {
    platform_->Settle();
    platform_->Pump();
  }

  // The loop also ends when the platform falls idle, so a lost answer does not keep it going for
  // ever.
  template <class T>
  T Await(const engine::Operation<T>& operation) {
    EXPECT_FALSE(operation.IsDone()) << "answered inside the asking call";
    while (!operation.IsDone() && !platform_->IsIdle()) Frame();
    return operation.Result();  // throws if the answer was lost
  }

  std::filesystem::path folder_;
  Options options_;
  std::unique_ptr<host::Host> host_;
  std::unique_ptr<Platform> platform_;
};

}  // namespace tolv::platform
