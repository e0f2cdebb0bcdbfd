#pragma once

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace tolv::host {

// The stand-alone program as a player would run it, in a process of its own on a free loopback port, killed without
// warning when this object ends. `options` go on its command line.
class HostProcess {
 public:
  explicit HostProcess(const std::filesystem::path& data, const std::string& options = "") {
    const std::string command = fmt::format("echo $$; exec '{}' --listen 127.0.0.1:0 --data '{}' {}", TOLV_HOST_PROGRAM,
                                            data.string(), options);
    output_ = popen(command.c_str(), "r");
    EXPECT_EQ(fscanf(output_, "%d listening on http://127.0.0.1:%d", &id_, &port_), 2);
  }
  HostProcess(const HostProcess&) = delete;
  HostProcess& operator=(const HostProcess&) = delete;
  ~HostProcess() {
    if (id_ > 0) kill(id_, SIGKILL);
    pclose(output_);
  }

  int Port() const { return port_; }
  std::string Address() const { return fmt::format("http://127.0.0.1:{}", port_); }

 private:
  FILE* output_;
  pid_t id_ = 0;
  int port_ = 0;
};

}  // namespace tolv::host
