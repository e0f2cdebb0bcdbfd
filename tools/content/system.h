#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// What the content build needs of the machine. Failures are thrown as std::runtime_error.
namespace tolv::content {

std::string ReadFile(const std::filesystem::path& file);
// Makes the folders on the way. Readers never see half a file, and a file that would not change is left alone.
void WriteFile(const std::filesystem::path& file, std::string_view bytes);
// A name beside `file` that no other thread or process uses, with the same ending.
std::filesystem::path TemporaryBeside(const std::filesystem::path& file);

// Runs a program, without a shell, and tells whether it succeeded. Its messages go where ours go.
[[nodiscard]] bool Run(const std::vector<std::string>& command, const std::filesystem::path& input = "/dev/null");

// Calls `work` for 0..count-1 on all processors, and returns the message of every call that threw.
std::vector<std::string> ForEachInParallel(std::size_t count, const std::function<void(std::size_t)>& work);

}  // namespace tolv::content
