/*
 * Draws into offscreen windows and checks the captured pixels, and also how often and how wide
 * each picture was rasterised. The test artwork logs the width of each request, which makes
 * caching visible: a new entry means that the picture was made again. Frames are draw lists in
 * view units, 1920 by 1080 with the origin in the middle and y pointing up, and the window maps
 * them to its pixels. Rasterising can go on over several frames, so a test presents a list until
 * the window reports no more change before it reads the final widths.
 */
#include "engine/render/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <thread>

#include "engine/render/sprite.h"

namespace tolv::engine {
namespace {

// Pixels are laid out as alpha, red, green, blue. What nothing was drawn on is captured as opaque
// black.
constexpr std::uint32_t kRed = 0xffff0000;
constexpr std::uint32_t kBlue = 0xff0000ff;
constexpr std::uint32_t kNothing = 0xff000000;

// Red in its left quarter and blue elsewhere. Remembers what it was asked for.
class Flag : public Artwork {
 public:
  Bitmap Rasterize(const Region& region, int width, int height) const override {
    Bitmap bitmap{width, height};
    for (int i = 0; i < width * height; ++i) {
      // A pixel is judged at its centre, in fractions of the whole picture. With a region from 0
      // to 1 and a width of 200, pixel 49 lies at 0.2475 and is red, and pixel 50 lies at 0.2525
      // and is blue.
      bitmap.pixels.push_back(region.left + region.Width() * (i % width + 0.5f) / width < 0.25f ? kRed : kBlue);
    }
    // Pictures may be rasterised on another thread while the test reads the log.
    const std::lock_guard lock(mutex_);
    widths_.push_back(width);
    return bitmap;
  }
  // Returns a copy made under the lock, so the caller's list cannot change while it is compared.
  std::vector<int> Widths() const {
    const std::lock_guard lock(mutex_);
    return widths_;
  }

 private:
  mutable std::mutex mutex_;
  mutable std::vector<int> widths_;
};

// Stands for text, which is rasterised on the main thread and holds up the frame.
class Note : public Flag {
 public:
  bool IsText() const override { return true; }
};

class WindowTest : public testing::Test {
 protected:
  static DrawList Frame(const Sprite& sprite, const Affine& transform = {}) {
    DrawList list;
    // The square of 800 units is 200 pixels wide in the fixture's window, where 1920 units take
    // 480 pixels. The widths expected below follow from this: a scale of 1.3 gives 260.
    sprite.Draw(list, transform, Rect::Around({}, {800, 800}));
    return list;
  }
  std::uint32_t PixelAt(const DrawList& list, Vec2 point) {
    const Vec2 pixel = window_->ToWindow(point);
    return window_->Capture(list).At(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
  }
  // Presents the same list until a frame has nothing left to do, and yields in between so that
  // other threads can finish their pictures.
  void Settle(const DrawList& list) {
    while (window_->Present(list)) std::this_thread::yield();
  }

  std::shared_ptr<Flag> flag_ = std::make_shared<Flag>();
  // Two screens of cache are 2 * 480 * 270 * 4 = 1,036,800 bytes, the limit that the cache tests
  // reckon with.
  std::unique_ptr<Window> window_ = Window::Open({.width = 480, .height = 270, .offscreen = true, .cacheScreens = 2});
};

TEST_F(WindowTest, DrawsSpritesAsAsked) {
  // The square spans -400 to 400, so its red quarter ends at x = -200. A cyan tint turns that red
  // into black.
  const Sprite plain{.artwork = flag_};
  // The border of 60 keeps its natural size. Red is the left 50 of 200 natural units, so it ends
  // at -350 instead of -200.
  const Sprite sliced{.artwork = flag_, .naturalSize = {200, 200}, .slice = {60, 60, 60, 60}};
  // 0.625 of a turn is 225 degrees clockwise from the top, which ends on the diagonal to the lower
  // left corner. The two points for the dial lie on either side of that diagonal.
  const Sprite dial{.artwork = flag_, .fill = Fill::kClockwise, .fillAmount = 0.625f};
  const struct {
    DrawList list;
    Vec2 point;
    std::uint32_t pixel;
  } cases[] = {
      {Frame(plain), {-300, 0}, kRed},
      {Frame({.artwork = flag_, .flipX = true}), {300, 0}, kRed},
      {Frame({.artwork = flag_, .color = Color::Rgb(0x00ffff)}), {-300, 0}, kNothing},
      {Frame(plain, Affine::Compose({}, 90, {1, 1})), {0, -300}, kRed},
      {Frame(plain, Affine::Compose({}, 90, {-1, 1})), {0, 300}, kRed},
      {Frame(sliced), {-370, 0}, kRed},
      {Frame(sliced), {-330, 0}, kBlue},
      {Frame({.artwork = flag_, .fill = Fill::kTop, .fillAmount = 0.25f}), {0, 220}, kBlue},
      {Frame({.artwork = flag_, .fill = Fill::kTop, .fillAmount = 0.25f}), {0, 180}, kNothing},
      {Frame(dial), {-300, -380}, kRed},
      {Frame(dial), {-380, -300}, kNothing},
  };
  // The elements are taken by reference, so the difference of addresses is the index of the
  // failing case.
  for (const auto& each : cases) EXPECT_EQ(PixelAt(each.list, each.point), each.pixel) << "case " << &each - cases;
}

TEST_F(WindowTest, ATurnedSlicedPictureHasNoSeams) {
  const Sprite sliced{.artwork = flag_, .naturalSize = {200, 200}, .slice = {60, 60, 60, 60}};
  for (const float angle : {3.0f, 20.0f, -47.0f}) {
    const Affine turn = Affine::Compose({}, angle, {1, 1});
    const Bitmap picture = window_->Capture(Frame(sliced, turn));
    int holes = 0;
    // Steps of 2 units are half a pixel, so no pixel is skipped. Stopping at 380 keeps clear of
    // the picture's own edge at 400.
    for (float x = -380; x <= 380; x += 2) {
      for (float y = -380; y <= 380; y += 2) {
        const Vec2 pixel = window_->ToWindow(turn.Apply({x, y}));
        if (pixel.y < 0 || pixel.y >= picture.height) continue;
        holes += picture.At(static_cast<int>(pixel.x), static_cast<int>(pixel.y)) == kNothing;
      }
    }
    EXPECT_EQ(holes, 0) << angle;
  }
}

// The software renderer, which takes the pictures and stands in where there is no graphics card, once crashed on a
// large turned picture at large window sizes.
TEST_F(WindowTest, ALargeTurnedPictureIsDrawnInALargeWindow) {
  window_ = Window::Open({.width = 2560, .height = 1440, .offscreen = true, .cacheScreens = 2});
  const Affine turn = Affine::Compose({}, 20, {2, 2});
  const Bitmap picture =
      window_->Capture(Frame({.artwork = flag_, .fill = Fill::kClockwise, .fillAmount = 0.625f}, turn));
  // Well inside the blue part, where the triangles that it is cut into meet.
  int cracks = 0;
  // The block lies 120 to 820 pixels to the right of the window's middle, a side that the dial
  // covers in full.
  for (int y = 240; y < 1200; ++y) {
    for (int x = 1400; x < 2100; ++x) cracks += picture.At(x, y) != kBlue;
  }
  EXPECT_EQ(cracks, 0);
}

TEST_F(WindowTest, ClipsNestAndTravelWithAnAppendedList) {
  DrawList inner;
  // A radius of 200 turns the square of 400 into a circle, and the second clip keeps its right
  // half. Once moved by 500, the point (680, 180) is (180, 180) in the inner list: within the
  // square, but 255 from the centre and so outside the circle.
  inner.PushClip({}, Rect::Around({}, {400, 400}), 200);
  inner.PushClip({}, {{0, -500}, {500, 500}});
  inner.AddRect({}, Rect::Around({}, {900, 900}), Color::Rgb(0xff0000));
  inner.PopClip();
  inner.PopClip();
  DrawList list;
  list.Append(inner, Affine::Compose({500, 0}, 0, {1, 1}));
  EXPECT_EQ(PixelAt(list, {680, 0}), kRed);
  EXPECT_EQ(PixelAt(list, {680, 180}), kNothing);
  EXPECT_EQ(PixelAt(list, {450, 0}), kNothing);
}

TEST_F(WindowTest, KeepsTheWholeViewInAnyShape) {
  window_->Resize(480, 400);
  // The view still fills the width at 4 units a pixel and needs 270 of the 400 rows, which leaves
  // 65 above and 65 below.
  EXPECT_EQ(window_->ToWindow({-960, 540}), (Vec2{0, 65}));
  EXPECT_EQ(window_->ToView({480, 335}), (Vec2{960, -540}));
  const DrawList overflowing = Frame({.artwork = flag_}, Affine::Compose({}, 0, {4, 4}));
  EXPECT_EQ(PixelAt(overflowing, {0, 520}), kBlue);
  // 560 lies beyond the view's edge at 540 but still inside the window, so the bars must stay
  // empty.
  EXPECT_EQ(PixelAt(overflowing, {0, 560}), kNothing);

  window_->SetPortrait(true);
  // The window's sides are swapped too: in 400 by 480 the upright view is 270 pixels wide, with 65
  // left on each side.
  EXPECT_EQ(window_->ToWindow({-540, 960}), (Vec2{65, 0}));
}

TEST_F(WindowTest, DrawsOnlyWhenSomethingChangedAndSharpensWhenAtRest) {
  EXPECT_TRUE(window_->Present(Frame({.artwork = flag_})));
  EXPECT_EQ(flag_->Widths(), std::vector{200}) << "the first frame waits for its pictures";
  Settle(Frame({.artwork = flag_}));
  EXPECT_FALSE(window_->Present(Frame({.artwork = flag_})));

  for (const float scale : {1.1f, 1.2f, 1.3f}) {
    EXPECT_TRUE(window_->Present(Frame({.artwork = flag_}, Affine::Compose({}, 0, {scale, scale}))));
  }
  Settle(Frame({.artwork = flag_}, Affine::Compose({}, 0, {1.3f, 1.3f})));
  // No 220 or 240 in between: the picture made at 200 is stretched while the scale changes.
  EXPECT_EQ(flag_->Widths(), (std::vector{200, 260}));
}

TEST_F(WindowTest, FinerTextStandsInWhileItShrinksButCoarserIsMadeAgainAtOnce) {
  const auto note = std::make_shared<Note>();
  const auto at = [&](float scale) { return Frame({.artwork = note}, Affine::Compose({}, 0, {scale, scale})); };
  window_->Present(at(1));
  window_->Present(at(0.5f));
  EXPECT_EQ(note->Widths(), std::vector{200}) << "while it shrinks";
  // A second frame at the same scale counts as rest, and only then is the text made at 100.
  window_->Present(at(0.5f));
  EXPECT_EQ(note->Widths(), (std::vector{200, 100})) << "at rest";
  window_->Present(at(1.6f));
  EXPECT_EQ(note->Widths(), (std::vector{200, 100, 320})) << "while it grows";
}

TEST_F(WindowTest, OfAHugePictureOnlyThePartInViewIsRasterised) {
  // The picture would be 4000 pixels wide. It spans -4000 to 12000 units, so red meets blue
  // exactly at x = 0.
  const DrawList closeUp = Frame({.artwork = flag_}, Affine::Compose({4000, 0}, 0, {20, 20}));
  EXPECT_EQ(PixelAt(closeUp, {-10, 0}), kRed);
  EXPECT_EQ(PixelAt(closeUp, {10, 0}), kBlue);
  EXPECT_EQ(flag_->Widths(), std::vector{500});
}

TEST_F(WindowTest, APictureUnderAnOpaqueCurtainIsNotWaitedFor) {
  const auto curtained = [&](float alpha, Vec2 size) {
    DrawList list = Frame({.artwork = flag_});
    list.AddRect({}, Rect::Around({}, size), {0, 0, 0, alpha});
    return list;
  };
  window_->Present(curtained(1, {1920, 1080}));
  EXPECT_TRUE(flag_->Widths().empty());
  EXPECT_EQ(PixelAt(curtained(1, {1920, 1080}), {}), kNothing);
  window_->Present(curtained(1, {1900, 1080}));
  EXPECT_EQ(flag_->Widths(), std::vector{200}) << "a curtain that leaves an edge free hides nothing";
  // A tenth of the blue shines through a curtain of 0.9, and the mask keeps just the blue channel.
  EXPECT_EQ(PixelAt(curtained(0.9f, {1920, 1080}), {}) & 0xff, 0xff / 10);
}

TEST_F(WindowTest, AWarmedPictureIsNotRasterisedAgainAndTheCacheKeepsItsLimit) {
  std::vector<std::shared_ptr<Flag>> flags(40);
  const auto showOthers = [&](auto begin, auto end) {
    // Each frame shows a new picture of 200 by 200 pixels, or 160,000 bytes, so about six fill the
    // cache and twenty overrun it.
    for (auto flag = begin; flag != end; ++flag) window_->Present(Frame({.artwork = *flag = std::make_shared<Flag>()}));
  };
  // A cache full of old textures is no reason not to warm, nor are newer ones a reason to drop what is warm.
  showOthers(flags.begin(), flags.begin() + 20);
  window_->Warm(Frame({.artwork = flag_}));
  while (window_->IsRasterizing()) window_->Present({});
  ASSERT_EQ(flag_->Widths().size(), 1u);
  showOthers(flags.begin() + 20, flags.end());
  EXPECT_LE(window_->CacheBytes(), 2u * 480 * 270 * 4);

  Settle(Frame({.artwork = flag_}));
  EXPECT_EQ(flag_->Widths().size(), 1u);
  EXPECT_EQ(PixelAt(Frame({.artwork = flags.front()}), {}), kBlue);
}

TEST_F(WindowTest, OnceHalfTheRoomIsWarmMorePicturesAreWarmedCoarseAndSharpenedWhenShown) {
  std::vector<std::shared_ptr<Flag>> flags(5);
  DrawList hidden;
  for (std::shared_ptr<Flag>& flag : flags) hidden.Append(Frame({.artwork = flag = std::make_shared<Flag>()}), {});
  window_->Warm(hidden);
  while (window_->IsRasterizing()) window_->Present({});
  // Three pictures at full size take 480,000 bytes, and a fourth would pass the 518,400 that are
  // half of the cache.
  EXPECT_EQ(flags.front()->Widths(), std::vector{200});
  EXPECT_EQ(flags.back()->Widths(), std::vector{100});

  EXPECT_TRUE(window_->Present(Frame({.artwork = flags.back()})));
  // The coarse picture stands in at once, so nothing is missing while the sharp one is made.
  EXPECT_EQ(window_->MissingPictures(), 0);
  Settle(Frame({.artwork = flags.back()}));
  EXPECT_EQ(flags.back()->Widths(), (std::vector{100, 200}));
}

TEST_F(WindowTest, WhatIsWarmLeavesRoomForWhatIsShownWithinTheLimit) {
  // A picture that fills the view takes half of the cache. Hidden are three large pictures and seven small ones, more
  // than the room for warming would hold beside it.
  const auto fill = std::make_shared<Flag>();
  // 800 * 2.4 by 800 * 1.35 is the whole view, 518,400 bytes in the cache.
  const DrawList full = Frame({.artwork = fill}, Affine::Compose({}, 0, {2.4f, 1.35f}));
  std::vector<std::shared_ptr<Flag>> hidden(10);
  DrawList all;
  for (std::size_t i = 0; i < hidden.size(); ++i) {
    const Sprite sprite{.artwork = hidden[i] = std::make_shared<Flag>()};
    // At full size the three large ones take 160,000 bytes each and the seven small ones 40,000
    // each, 760,000 in all.
    sprite.Draw(all, Affine::Compose({}, 0, i < 3 ? Vec2{1, 1} : Vec2{0.5f, 0.5f}), Rect::Around({}, {800, 800}));
  }
  const std::size_t limit = 2u * 480 * 270 * 4;
  const auto warm = [&](const DrawList& shown) {
    window_->Warm(all);
    while (window_->IsRasterizing()) window_->Present(shown);
  };

  // Warmed while the full picture is shown.
  Settle(full);
  warm(full);
  EXPECT_LE(window_->CacheBytes(), limit);
  EXPECT_EQ(PixelAt(full, {}), kBlue);

  // Warmed first, and then the full picture comes.
  window_->Present({});
  warm({});
  const std::size_t warmed = window_->CacheBytes();
  EXPECT_GT(warmed, limit / 2);
  Settle(full);
  EXPECT_LE(window_->CacheBytes(), limit);
  EXPECT_GE(window_->CacheBytes(), limit / 2) << "the full picture stays";
  // Two warmings may have made this picture more than once, so the count is compared with itself
  // and not with 1.
  const std::size_t made = hidden.front()->Widths().size();
  Settle(Frame({.artwork = hidden.front()}));
  EXPECT_EQ(hidden.front()->Widths().size(), made) << "what was warmed first is kept the longest";
}

}  // namespace
}  // namespace tolv::engine
