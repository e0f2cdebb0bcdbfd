/*
 * Checks how strings become text blocks: markup is parsed, letters are drawn, a block is fitted to
 * a box and lines are broken by language. Colour and reveal order are judged from rasterised
 * pixels, counted by halves of the bitmap, while the fitting tests read the block's font size,
 * line count and flags. The line-breaking test compares strings in which bars mark the allowed
 * places, so a failure shows the wrong place directly.
 */
#include <gtest/gtest.h>

#include "engine/assets/line_breaks.h"
#include "engine/assets/markup.h"
#include "engine/assets/text_fit.h"

namespace tolv::engine {
namespace {

// How many opaque pixels of a colour lie in the left and in the right half.
std::pair<int, int> CountInHalves(const TextBlock& block, std::uint32_t pixel) {
  const Bitmap bitmap = block.Rasterize({}, 600, 150);
  std::pair<int, int> counts;
  for (int y = 0; y < bitmap.height; ++y) {
    // Only exact matches count, so blended pixels at a letter's edge belong to no colour. The
    // tests therefore ask for some or none, not for a number.
    for (int x = 0; x < bitmap.width; ++x)
      (x < bitmap.width / 2 ? counts.first : counts.second) += bitmap.At(x, y) == pixel;
  }
  return counts;
}

TEST(Markup, TakesOutItsOwnTagsOnly) {
  // A stray </color> is removed, while <u>, a size of 0 and a colour of two digits stay as text.
  const std::pair<const char*, const char*> cases[] = {
      {"<color=#ff0000>a<b>b</b></color>c", "abc"},
      {"1 < 2 <i>and</i> 3 > 2 & <u>", "1 < 2 and 3 > 2 & <u>"},
      {"</color><size=0>x<color=#12>", "<size=0>x<color=#12>"},
      {"bad \xff byte", "bad \uFFFD byte"},
  };
  for (const auto& [text, plain] : cases) EXPECT_EQ(Markup::Parse(text).plain, plain);
  EXPECT_EQ(Markup::Parse("<b>name", false).plain, "<b>name");
}

TEST(TextBlock, ColoursSpansAndRevealsInReadingOrder) {
  // Four equal letters put the two red ones in the left half and the two white ones in the right.
  const auto coloured = TextBlock::Make("<color=#ff0000>MM</color>MM", {});
  EXPECT_GT(CountInHalves(*coloured, 0xffff0000).first, 0);
  EXPECT_EQ(CountInHalves(*coloured, 0xffff0000).second, 0);
  EXPECT_EQ(CountInHalves(*coloured->Revealed(2), 0xffffffff), std::pair(0, 0));
  EXPECT_GT(CountInHalves(*coloured->Revealed(3), 0xffffffff).second, 0);

  // Hebrew runs from right to left, so its first two characters must show up on the right.
  const auto [left, right] = CountInHalves(*TextBlock::Make("שלום עולם", {})->Revealed(2), 0xffffffff);
  EXPECT_EQ(left, 0);
  EXPECT_GT(right, 0);
}

TEST(TextBlock, CountsALetterWithItsAccentAsOneCharacter) {
  // The ends count code points: the letter and its accent take 2, and the last sign adds 1, though
  // it is four bytes in UTF-8 and two units in UTF-16.
  EXPECT_EQ(TextBlock::Make("e\u0301x\U0001D11E", {})->CharacterEnds(), (std::vector{2, 3, 4}));
  EXPECT_TRUE(TextBlock::Make("", {})->CharacterEnds().empty());
}

TEST(TextBlock, HasGlyphsForEveryScriptAndTellsWhenNot) {
  EXPECT_FALSE(TextBlock::Make("Åß Ж Ω ệ مرحبا שלום हिन्दी ไทย 日本語 한국어", {})->HasMissingGlyphs());
  // A private-use code point, to which Unicode assigns no character.
  EXPECT_TRUE(TextBlock::Make("\U0010FFF0", {})->HasMissingGlyphs());
}

TEST(FitText, WrapsThenShrinksThenBreaksWordsThenAdmitsDefeat) {
  const auto fit = [](const char* text, Vec2 box) { return FitText(text, {.size = 40}, box, 20, true); };
  const FittedText wrapped = fit("open the door", {200, 120});
  EXPECT_EQ(wrapped.block->FontSize(), 40);
  EXPECT_EQ(wrapped.block->LineCount(), 2);

  // A single word has nowhere to wrap, so the font shrinks until the word nearly fills the width
  // of 200.
  const FittedText shrunk = fit("Einstellungen", {200, 120});
  EXPECT_EQ(shrunk.block->LineCount(), 1);
  EXPECT_NEAR(shrunk.block->Size().x, 196, 5);

  const FittedText broken = fit("Einstellungen", {80, 120});
  EXPECT_GT(broken.block->LineCount(), 1);
  EXPECT_FALSE(broken.overflows);
  EXPECT_TRUE(fit("Einstellungen", {80, 30}).overflows);
}

// The text with a bar wherever a line may break.
std::string Marked(std::u32string_view text, std::string_view language, LineBreaks breaks) {
  const std::vector<bool> allowed = AllowedBreaks(text, language, breaks);
  std::u32string marked;
  // An entry of `allowed` stands for a break before the character at the same index.
  for (std::size_t i = 0; i < text.size(); ++i) marked += (allowed[i] ? U"|" : U"") + std::u32string(1, text[i]);
  std::string utf8;
  for (const char32_t c : marked) {
    // Three bytes are the longest form written here, so the cases must stay below U+10000. For
    // example, U+306E becomes E3 81 AE.
    if (c < 0x80) {
      utf8 += static_cast<char>(c);
    } else if (c < 0x800) {
      utf8 += {static_cast<char>(0xC0 | c >> 6), static_cast<char>(0x80 | (c & 0x3F))};
    } else {
      utf8 += {static_cast<char>(0xE0 | c >> 12), static_cast<char>(0x80 | (c >> 6 & 0x3F)),
               static_cast<char>(0x80 | (c & 0x3F))};
    }
  }
  return utf8;
}

TEST(LineBreaks, JapaneseAndChineseBreakBetweenPhrasesThenBetweenWordsButNeverInsideOne) {
  struct Case {
    const char32_t* text;
    const char* language;
    const char* phrases;
    const char* words;
  };
  // In each case the phrase breaks are also word breaks.
  const Case cases[] = {
      {U"事件簿", "ja", "事件簿", "事|件簿"},
      {U"最後の車", "ja", "最後の車", "最|後|の車"},
      {U"ダウンロード", "ja", "ダウンロード", "ダウンロード"},
      {U"ヘルプ", "ja", "ヘルプ", "ヘルプ"},
      {U"やめますか？", "ja", "やめますか？", "や|め|ま|すか？"},
      {U"エッダ・ヴォスの事件簿", "ja", "エッダ・|ヴォスの|事件簿", "エッダ・|ヴォス|の|事|件簿"},
      {U"「ちょっと」待って", "ja", "「ちょっと」|待って", "「ちょっ|と」|待って"},
      {U"下载章节吗？", "zh-CN", "下载章节吗？", "下|载|章|节吗？"},
      {U"我的钥匙", "zh-CN", "我的|钥匙", "我|的|钥匙"},
      {U"유료 힌트", "ko", "유료| |힌트", "유료| |힌트"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Marked(c.text, c.language, LineBreaks::kBetweenPhrases), c.phrases);
    EXPECT_EQ(Marked(c.text, c.language, LineBreaks::kBetweenWords), c.words);
  }
  // Elsewhere Pango's own rules hold alone.
  EXPECT_EQ(Marked(U"最後の車", "de", LineBreaks::kBetweenPhrases), "最|後|の|車");
  EXPECT_EQ(Marked(U"open it", "ja", LineBreaks::kBetweenPhrases), "o|p|e|n| |i|t");
}

TEST(FitText, KeepsAJapanesePhraseWholeAndBreaksInsideAWordOnlyWhenNothingElseFits) {
  const auto fit = [](const char* text, Vec2 box) {
    return FitText(text, {.language = "ja", .size = 40}, box, 20, true);
  };
  // Room for eight characters a line.
  const FittedText title = fit("エッダ・ヴォスの事件簿", {330, 200});
  // Phrases of 4, 4 and 3 characters make lines of 8 and 3, so nothing has to shrink.
  EXPECT_EQ(title.block->LineCount(), 2);
  EXPECT_EQ(title.block->FontSize(), 40);
  EXPECT_FALSE(title.block->BreaksInsideWords());
  // At size 40 a line holds four characters, too few for the six of the first word, so the text
  // has to shrink to keep it whole.
  const FittedText download = fit("ダウンロードしますか？", {170, 200});
  EXPECT_FALSE(download.block->BreaksInsideWords());
  EXPECT_FALSE(download.overflows);
  const FittedText forced = fit("ダウンロードダウンロード", {60, 400});
  EXPECT_TRUE(forced.block->BreaksInsideWords());
}

}  // namespace
}  // namespace tolv::engine
