#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace tolv::engine {

std::string_view Trim(std::string_view text);
// Keeps empty pieces; an empty text is one empty piece.
std::vector<std::string> Split(std::string_view text, std::string_view separator);
std::string Join(const std::vector<std::string>& pieces, std::string_view separator);
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);
// ASCII letters only.
std::string ToLower(std::string text);
std::string ToUpper(std::string text);

// Nothing unless the whole text is a number that fits.
std::optional<int> ParseInt(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);

int CountCodePoints(std::string_view utf8);
std::string_view FirstCodePoints(std::string_view utf8, int count);

// A class's name without its namespaces.
std::string TypeName(const std::type_info& type);

}  // namespace tolv::engine
