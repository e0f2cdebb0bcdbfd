#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tolv::fuzz {

// Each target defines these two: the inputs to start from, and what is done with one input.
std::vector<std::string> Seeds();
void Run(std::string_view input);

// Ends the program as a finding unless the promise holds. So does an exception, and anything logged as an error.
void Require(bool holds, std::string_view promise);

// A folder of this process's own.
const std::filesystem::path& Scratch();

// Takes a number below `count` off the front of the input; 0 once that is used up.
std::size_t Choose(std::string_view& input, std::size_t count);
// The input for which Choose gives `choice`, of at most 256, and leaves `rest`.
std::string Chosen(std::size_t choice, std::string_view rest);

}  // namespace tolv::fuzz
