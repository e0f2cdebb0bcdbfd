/*
 * Edits and searches position-coded texts. The editing functions work on their own copy and return
 * it, so a caller must store the result to keep the change.
 */
#include "data/utility/text_tools.h"

#include "engine/core/log.h"

namespace tolv::data::UtilityClass {

std::string ChangeCharacterOfString(std::string text, int index, char character) {
  // The signed size keeps the comparison with an int index free of unsigned conversion.
  if (index >= 0 && index < std::ssize(text)) text[index] = character;
  return text;
}

std::string SetChapterRatingString(std::string text, int index, char character) {
  if (text.empty()) {
    engine::Log::Error("Input string is null or empty.");
  } else if (index < 0 || index >= std::ssize(text)) {
    engine::Log::Error("Index out of range.");
  } else {
    text[index] = character;
    engine::Log::Info("Updated char at index {}: {}", index, character);
    engine::Log::Info("Final string: {}", text);
  }
  return text;
}

// An empty part is found in every text.
bool CheckCharacters(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

std::string ReplaceFirstCharacter(std::string text, std::string_view replacement) {
  // A replacement that is not exactly one character long shifts all later positions.
  if (const std::size_t zero = text.find('0'); zero != std::string::npos) text.replace(zero, 1, replacement);
  return text;
}

}  // namespace tolv::data::UtilityClass
