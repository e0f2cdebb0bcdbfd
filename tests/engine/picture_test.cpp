/*
 * Checks how SVG and PNG files become pictures: their pieces, colours, text and error messages.
 * Files are supplied through TemporaryContent, looked up by name with Picture::Find, and then
 * either measured or drawn into a bitmap whose pixels are compared. Some text and packing checks
 * use SvgDocument directly, below the level of Picture.
 */
#include "engine/assets/picture.h"

#include <gmock/gmock.h>

#include "engine/assets/svg_document.h"
#include "engine/core/log.h"
#include "engine/temporary_content.h"

namespace tolv::engine {
namespace {

using testing::HasSubstr;

// The view starts at x 10, so its centre is (60, 100) in the SVG. Piece positions are measured
// from that centre with y upward, which makes the door's pivot "20 100" come out as (-40, 0).
constexpr const char* kLocker = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="10 0 100 200"
     data-colors="body:#404040,#202020 trim:#800000">
  <metadata>
    open: {length: 0.5}
  </metadata>
  <rect x="10" width="100" height="100" fill="#404040"/><rect x="10" y="100" width="100" height="100" fill="#202020"/>
  <g id="shelf" data-box="20 20 40 10"/>
  <g id="door" data-pivot="20 100" fill="#0000ff">
    <g transform="translate(20 50)"><rect width="60" height="100"/></g><path d="M30 60h9" stroke="#0000ff"/>
    <g id="lock" display="none"><rect x="70" y="90" width="20" height="20"/></g>
  </g>
  <rect x="10" y="190" width="100" height="10" fill="#800000"/>
</svg>)svg";

void ExpectNear(const Rect& actual, const Rect& expected) {
  EXPECT_LT(Distance(actual.min, expected.min) + Distance(actual.max, expected.max), 0.1f)
      << actual.min.x << ' ' << actual.min.y << ' ' << actual.max.x << ' ' << actual.max.y;
}

TEST(Picture, KnowsItsPiecesFromTheSourceAndFromThePackedFileAlike) {
  // The packed copy carries measurements written in advance. Both names must give the same
  // answers, so the loop runs one set of checks on each.
  const TemporaryContent content({{"raw.svg", kLocker}, {"packed.svg", SvgDocument("", kLocker).WithMeasurements()}});
  for (const char* name : {"raw", "packed"}) {
    const auto picture = Picture::Find(name);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Size(), (Vec2{100, 200}));
    // The right edge of 30 comes from the lock, although it is hidden; the door's own shape ends
    // at 20.
    ExpectNear(picture->FindPiece("door")->bounds, {{-40, -50}, {30, 50}});
    EXPECT_EQ(picture->FindPiece("door")->pivot, (Vec2{-40, 0}));
    ExpectNear(picture->FindPiece("door.lock")->box, {{10, -10}, {30, 10}});
    EXPECT_TRUE(picture->FindPiece("door.lock")->hidden);
    // Without a pivot of its own, a piece turns about the middle of its box: (40, 25) in the SVG.
    EXPECT_EQ(picture->FindPiece("shelf")->pivot, (Vec2{-20, 75}));
    // A nested piece is found by its full path and not by its last name alone.
    EXPECT_FALSE(picture->FindPiece("lock"));
    EXPECT_EQ(picture->Clips()["open"].where.line, 4);
  }
}

TEST(Picture, ALayerDrawsItselfAloneWithWhatItInherits) {
  const TemporaryContent content({{"locker.svg", kLocker}});
  const auto picture = Picture::Find("locker");
  // Layer 0 is the whole picture, so a piece's layer is its index in Pieces plus one. The
  // subtraction needs FindPiece to point into that same array.
  const int lockLayer = static_cast<int>(picture->FindPiece("door.lock") - picture->Pieces().data()) + 1;
  const Bitmap lock = picture->Art(lockLayer)->Rasterize({}, 24, 24);
  EXPECT_EQ(lock.At(12, 12), 0xff0000ff);
  EXPECT_EQ(lock.At(0, 12) >> 24, 0u);
  // The alpha is zero but the blue is kept, so blending between neighbouring pixels doesn't darken
  // the edge of the shape.
  EXPECT_EQ(lock.At(1, 12), 0x000000ffu) << "a clear pixel beside a shape takes its colour";
  EXPECT_EQ(picture->Art()->Rasterize({}, 100, 200).At(75, 100), 0xff202020) << "the whole picture hides the lock";
}

TEST(Picture, RecoloringMovesShadesAlongAndDoesNotChain) {
  const TemporaryContent content({{"locker.svg", kLocker}});
  // The new body colour is the very colour that trim replaces. The body must stay #800000 and not
  // go on to become green.
  const Palette palette{{"body", Color::Rgb(0x800000)}, {"trim", Color::Rgb(0x00ff00)}};
  const Bitmap bitmap = Picture::Find("locker")->Art(0, palette)->Rasterize({}, 100, 200);
  EXPECT_EQ(bitmap.At(95, 10), 0xff800000);
  // The shade is 0x20 darker than the body's main colour in each channel, so it becomes 0x80 -
  // 0x20 = 0x60 in red and stops at 0 in the others.
  EXPECT_EQ(bitmap.At(95, 180), 0xff600000);
  EXPECT_EQ(bitmap.At(95, 195), 0xff00ff00);
}

TEST(Picture, TextIsTheSameOnceTheFontsAreLetGo) {
  const SvgDocument sign("sign.svg", R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 120 40">
  <text x="4" y="30" font-family="sans-serif" font-size="28" fill="#000">Exit 7</text></svg>)svg");
  const auto draw = [&](int width) { return sign.Rasterize(0, {}, sign.ViewBox(), width, width / 3).pixels; };
  const std::vector<std::uint32_t> first = draw(120);
  // Blank output would also equal itself later, so this first makes sure that letters were drawn.
  EXPECT_GT(std::ranges::count_if(first, [](std::uint32_t pixel) { return pixel >> 24 == 0xff; }), 100);
  draw(333);
  SvgDocument::ForgetFonts();
  EXPECT_EQ(draw(120), first);
}

TEST(Picture, ComesAndGoesWithItsPack) {
  EXPECT_FALSE(Picture::Find("photo"));
  {
    const TemporaryContent content({{"photo.png", Bitmap{2, 1, {0xffff0000, 0xff0000ff}}.ToPng()}});
    ASSERT_TRUE(Picture::Find("photo"));
    // The area is given in fractions of the picture, and its right half is the blue one of the two
    // pixels.
    EXPECT_EQ(Picture::Find("photo")->Art()->Rasterize({0.5f, 0, 1, 1}, 8, 8).At(7, 4), 0xff0000ff);
  }
  EXPECT_FALSE(Picture::Find("photo"));
}

TEST(Picture, ABadFileIsRefusedWithItsPlace) {
  const struct {
    const char* source;
    const char* message;
  } cases[] = {
      {"<svg viewBox='0 0 9 9'>\n<g></svg>", "bad.svg:2"},
      {"<svg width='9'/>", "bad.svg:1: the picture has no viewBox"},
      {"<svg viewBox='0 0 9 9' data-colors='body:#fff'/>", "'body:#fff'"},
      {"<svg viewBox='0 0 9 9'>\n\n<g id='lid' transform='scale(2)'/></svg>",
       "bad.svg:3: the transform of piece 'lid'"},
      {"<svg viewBox='0 0 9 9'>\n<metadata>open: ]</metadata></svg>", "bad.svg:2"},
  };
  // The sink overwrites this string, so it holds the latest line. The old sink is put back at the
  // end because the lambda refers to this local.
  std::string logged;
  const Log::Sink before = Log::SetSink([&](Log::Level, std::string_view line) { logged = line; });
  for (const auto& [source, message] : cases) {
    const TemporaryContent content({{"bad.svg", source}});
    EXPECT_FALSE(Picture::Find("bad"));
    EXPECT_THAT(logged, HasSubstr(message));
  }
  Log::SetSink(before);
}

}  // namespace
}  // namespace tolv::engine
