#include "engine/assets/line_breaks.h"

#include <algorithm>

namespace tolv::engine {
namespace {

enum class Kind { kSpace, kOpening, kClosing, kHiragana, kKatakana, kHan, kOther };

constexpr std::u32string_view kOpenings = U"([{（［｛「『【〈《〔〘〖〚‘“｟«";
constexpr std::u32string_view kClosings = U")]}）］｝」』】〉》〕〙〗〛’”｠»、。，．・：；？！…‥〜～!?,.:;%";
// Letters that may not begin a line: small kana, the long vowel mark, iteration marks.
constexpr std::u32string_view kNonStarters =
    U"ー々〻ゝゞヽヾぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ";
// Chinese words after which a clause may go on on the next line.
constexpr std::u32string_view kChineseEnds = U"的了地得着过们和与或及";

Kind KindOf(char32_t c) {
  if (c == U' ' || c == U'\u3000' || c == U'\n' || c == U'\t') return Kind::kSpace;
  if (kOpenings.find(c) != std::u32string_view::npos) return Kind::kOpening;
  if (kClosings.find(c) != std::u32string_view::npos) return Kind::kClosing;
  if (c >= 0x3041 && c <= 0x309F) return Kind::kHiragana;
  if ((c >= 0x30A0 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F)) {
    return Kind::kKatakana;
  }
  if (c == U'々' || c == U'〻' || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
      (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x3FFFF)) {
    return Kind::kHan;
  }
  return Kind::kOther;
}

bool IsCjk(Kind kind) { return kind == Kind::kHiragana || kind == Kind::kKatakana || kind == Kind::kHan; }

// Between words of a script without spaces.
bool MayBreakBetweenWords(Kind before, Kind after, char32_t next) {
  if (after == Kind::kClosing || before == Kind::kOpening) return false;
  if (kNonStarters.find(next) != std::u32string_view::npos) return false;
  if (before == Kind::kKatakana && after == Kind::kKatakana) return false;
  return IsCjk(before) || IsCjk(after) || before == Kind::kClosing || after == Kind::kOpening;
}

bool MayBreakBetweenPhrases(char32_t before, Kind kindBefore, Kind kindAfter, bool japanese) {
  if (kindBefore == Kind::kSpace || kindBefore == Kind::kClosing || kindAfter == Kind::kOpening) return true;
  if (japanese) {
    // A particle or an ending closes a phrase; a word of another kind of letter begins one.
    if (kindBefore == Kind::kHiragana) return kindAfter != Kind::kHiragana;
    return kindAfter != Kind::kHiragana && kindBefore != kindAfter;
  }
  return kChineseEnds.find(before) != std::u32string_view::npos || !IsCjk(kindBefore) || !IsCjk(kindAfter);
}

bool IsHangul(char32_t c) {
  return (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F);
}

}  // namespace

bool BreaksByPhrase(std::string_view language) {
  return language.starts_with("ja") || language.starts_with("zh") || language.starts_with("ko");
}

std::vector<bool> AllowedBreaks(std::u32string_view text, std::string_view language, LineBreaks breaks) {
  std::vector<bool> allowed(text.size(), true);
  if (!allowed.empty()) allowed[0] = false;
  if (breaks == LineBreaks::kAnywhere || !BreaksByPhrase(language)) return allowed;
  const bool japanese = language.starts_with("ja");
  const bool korean = language.starts_with("ko");
  for (std::size_t i = 1; i < text.size(); ++i) {
    // Korean is written with spaces between its words, and a line breaks only there.
    if (korean) {
      allowed[i] = !(IsHangul(text[i - 1]) || IsHangul(text[i])) || KindOf(text[i - 1]) == Kind::kSpace ||
                   KindOf(text[i]) == Kind::kSpace;
      continue;
    }
    const Kind before = KindOf(text[i - 1]);
    const Kind after = KindOf(text[i]);
    if (before == Kind::kSpace || after == Kind::kSpace) continue;  // Pango's own rules
    if (!IsCjk(before) && !IsCjk(after) && before != Kind::kClosing && after != Kind::kOpening) continue;
    allowed[i] = MayBreakBetweenWords(before, after, text[i]) &&
                 (breaks == LineBreaks::kBetweenWords || MayBreakBetweenPhrases(text[i - 1], before, after, japanese));
  }
  // The last character of each paragraph, with what closes after it, keeps another one company.
  for (std::size_t end = 0; end <= text.size(); ++end) {
    if (end < text.size() && text[end] != U'\n') continue;
    std::size_t last = end;
    while (last > 0 && (KindOf(text[last - 1]) == Kind::kClosing || KindOf(text[last - 1]) == Kind::kSpace)) --last;
    if (last > 0 && IsCjk(KindOf(text[last - 1]))) allowed[last - 1] = false;
  }
  return allowed;
}

}  // namespace tolv::engine
