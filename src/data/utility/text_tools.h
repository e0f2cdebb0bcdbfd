#pragma once

#include <string>
#include <string_view>

// Edits of the texts in which records keep a flag or a digit at each position.
namespace tolv::data::UtilityClass {

// An index outside the text changes nothing.
std::string ChangeCharacterOfString(std::string text, int index, char character);
// The same, with a log of what happened.
std::string SetChapterRatingString(std::string text, int index, char character);
bool CheckCharacters(std::string_view text, std::string_view part);
// Replaces the first '0'.
std::string ReplaceFirstCharacter(std::string text, std::string_view replacement);

}  // namespace tolv::data::UtilityClass
