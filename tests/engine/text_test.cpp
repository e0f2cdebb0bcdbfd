#include <gtest/gtest.h>

#include "engine/assets/markup.h"
#include "engine/assets/text_fit.h"

namespace tolv::engine {
namespace {

// How many opaque pixels of a colour lie in the left and in the right half.
std::pair<int, int> CountInHalves(const TextBlock& block, std::uint32_t pixel) {
  const Bitmap bitmap = block.Rasterize({}, 600, 150);
  std::pair<int, int> counts;
  for (int y = 0; y < bitmap.height; ++y) {
    for (int x = 0; x < bitmap.width; ++x)
      (x < bitmap.width / 2 ? counts.first : counts.second) += bitmap.At(x, y) == pixel;
  }
  return counts;
}

TEST(Markup, TakesOutItsOwnTagsOnly) {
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
  const auto coloured = TextBlock::Make("<color=#ff0000>MM</color>MM", {});
  EXPECT_GT(CountInHalves(*coloured, 0xffff0000).first, 0);
  EXPECT_EQ(CountInHalves(*coloured, 0xffff0000).second, 0);
  EXPECT_EQ(CountInHalves(*coloured->Revealed(2), 0xffffffff), std::pair(0, 0));
  EXPECT_GT(CountInHalves(*coloured->Revealed(3), 0xffffffff).second, 0);

  const auto [left, right] = CountInHalves(*TextBlock::Make("שלום עולם", {})->Revealed(2), 0xffffffff);
  EXPECT_EQ(left, 0);
  EXPECT_GT(right, 0);
}

TEST(TextBlock, CountsALetterWithItsAccentAsOneCharacter) {
  EXPECT_EQ(TextBlock::Make("e\u0301x\U0001D11E", {})->CharacterEnds(), (std::vector{2, 3, 4}));
  EXPECT_TRUE(TextBlock::Make("", {})->CharacterEnds().empty());
}

TEST(TextBlock, HasGlyphsForEveryScriptAndTellsWhenNot) {
  EXPECT_FALSE(TextBlock::Make("Åß Ж Ω ệ مرحبا שלום हिन्दी ไทย 日本語 한국어", {})->HasMissingGlyphs());
  EXPECT_TRUE(TextBlock::Make("\U0010FFF0", {})->HasMissingGlyphs());
}

TEST(FitText, WrapsThenShrinksThenBreaksWordsThenAdmitsDefeat) {
  const auto fit = [](const char* text, Vec2 box) { return FitText(text, {.size = 40}, box, 20, true); };
  const FittedText wrapped = fit("open the door", {200, 120});
  EXPECT_EQ(wrapped.block->FontSize(), 40);
  EXPECT_EQ(wrapped.block->LineCount(), 2);

  const FittedText shrunk = fit("Einstellungen", {200, 120});
  EXPECT_EQ(shrunk.block->LineCount(), 1);
  EXPECT_NEAR(shrunk.block->Size().x, 196, 5);

  const FittedText broken = fit("Einstellungen", {80, 120});
  EXPECT_GT(broken.block->LineCount(), 1);
  EXPECT_FALSE(broken.overflows);
  EXPECT_TRUE(fit("Einstellungen", {80, 30}).overflows);
}

}  // namespace
}  // namespace tolv::engine
