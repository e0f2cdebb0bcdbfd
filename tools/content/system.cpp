/*
 * Wraps file access, child processes and parallel loops for the content tools. File failures are
 * thrown, Run reports by its result, and ForEachInParallel turns exceptions of its workers into
 * messages.
 */
#include "content/system.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "engine/core/files.h"

namespace tolv::content {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& file) {
  std::optional<std::string> bytes = engine::ReadFile(file);
  if (!bytes) throw std::runtime_error(fmt::format("cannot read {}", file.string()));
  return std::move(*bytes);
}

void WriteFile(const fs::path& file, std::string_view bytes) {
  // A missing file compares unequal even to empty bytes, so an empty file is still created.
  if (engine::ReadFile(file) == bytes) return;
  if (!engine::ReplaceFile(file, bytes)) throw std::runtime_error(fmt::format("cannot write {}", file.string()));
}

fs::path TemporaryBeside(const fs::path& file) {
  static std::atomic<int> count = 0;
  // The process id separates processes and the counter separates threads. Staying in the same
  // folder lets a later rename replace the target in one step.
  return file.parent_path() / fmt::format(".{}-{}{}", getpid(), ++count, file.extension().string());
}

bool Run(const std::vector<std::string>& command, const fs::path& input) {
  std::vector<char*> arguments;
  for (const std::string& word : command) arguments.push_back(const_cast<char*>(word.c_str()));
  arguments.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.c_str(), O_RDONLY, 0);
  pid_t child = 0;
  const bool started = posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);

  int status = 0;
  // A program that did not start is not waited for, and one ended by a signal counts as failed.
  return started && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::vector<std::string> ForEachInParallel(std::size_t count, const std::function<void(std::size_t)>& work) {
  // One slot for each index lets the threads store messages without a lock and keeps them in index
  // order.
  std::vector<std::string> errors(count);
  std::atomic<std::size_t> next = 0;
  const auto takeTurns = [&] {
    for (std::size_t index; (index = next++) < count;) {
      try {
        work(index);
      } catch (const std::exception& error) {
        errors[index] = error.what();
      }
    }
  };
  std::vector<std::jthread> threads;
  for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i) threads.emplace_back(takeTurns);
  // Destroying the threads joins them, so every slot is final before the empty ones are removed.
  threads.clear();
  std::erase(errors, "");
  return errors;
}

}  // namespace tolv::content
