#pragma once

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <initializer_list>

#include "engine/assets/content.h"
#include "engine/core/files.h"

namespace tolv::engine {

// Files that are part of the content for as long as this lives.
class TemporaryContent {
 public:
  TemporaryContent(std::initializer_list<std::pair<std::string, std::string>> files) {
    static int count = 0;
    folder_ = std::filesystem::temp_directory_path() / fmt::format("tolv-content-{}-{}", getpid(), ++count);
    for (const auto& [name, bytes] : files) ReplaceFile(folder_ / name, bytes);
    EXPECT_TRUE(Content::Mount(folder_));
  }
  // Changes a file behind the content's back, as a mount would not.
  void Replace(const std::string& name, const std::string& bytes) const { ReplaceFile(folder_ / name, bytes); }
  ~TemporaryContent() {
    Content::Unmount(folder_);
    std::filesystem::remove_all(folder_);
  }

 private:
  std::filesystem::path folder_;
};

}  // namespace tolv::engine
