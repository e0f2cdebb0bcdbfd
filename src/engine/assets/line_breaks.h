#pragma once

#include <string_view>
#include <vector>

namespace tolv::engine {

// How freely a text that is wrapped may break its lines.
enum class LineBreaks {
  // Japanese and Chinese break only where a reader's eye pauses: after punctuation, and in Japanese after a particle
  // or the kana that end a phrase, before the next word. Korean breaks only at its spaces, and other scripts between
  // words.
  kBetweenPhrases,
  // Also inside a phrase, but never before closing punctuation, a small kana, a long vowel mark or an iteration
  // mark, never after opening punctuation, never inside a katakana word, and never so that one character stands
  // alone on the last line.
  kBetweenWords,
  // Anywhere, for a word that no line can hold.
  kAnywhere,
};

// Whether a line of the language may break between letters, so that these rules matter.
bool BreaksByPhrase(std::string_view language);

// For each code point but the first: whether a line may break in front of it. `language` is a code such as "ja".
// Says nothing of Pango's own rules for other scripts, which still hold.
std::vector<bool> AllowedBreaks(std::u32string_view text, std::string_view language, LineBreaks breaks);

}  // namespace tolv::engine
