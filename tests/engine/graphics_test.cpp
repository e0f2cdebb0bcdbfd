/*
 * Draws small scenes into an offscreen window and checks the pixels, sizes and draw lists that
 * come out. Except for one test of plain polygon clipping, a test builds objects from YAML with
 * Make, then reads the page back with PixelAt or looks through the items of the Stage's frame.
 * Page points have their origin in the centre with y upward, on a page of 1920 by 1080, while the
 * sample SVGs count from their top left with y downward, so expected points are converted between
 * the two. The translator and the mirroring switch are static and outlast a test, so the fixture
 * resets them.
 */
#include <gmock/gmock.h>

#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/render/particles.h"
#include "engine/render/polygon.h"
#include "engine/render/prop.h"
#include "engine/render/stage.h"
#include "engine/render/window.h"
#include "engine/scene/loader.h"
#include "engine/temporary_content.h"

namespace tolv::engine {
namespace {

using testing::HasSubstr;

// Pixels are 0xAARRGGBB, with alpha in the top byte.
constexpr std::uint32_t kRed = 0xffff0000;
constexpr std::uint32_t kGreen = 0xff00ff00;
constexpr std::uint32_t kBlue = 0xff0000ff;
// Where nothing is drawn the window reads as opaque black, so a miss has full alpha too.
constexpr std::uint32_t kNothing = 0xff000000;

// A red body, a blue door hinged on its left, and a green bar in front of both.
constexpr const char* kLocker =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 400 600" data-colors="body:#ff0000">
  <rect width="400" height="600" fill="#ff0000"/>
  <g id="door" data-pivot="100 300"><rect x="100" y="100" width="200" height="400" fill="#0000ff"/>
    <g id="lock" display="none"><rect x="240" y="120" width="40" height="40" fill="#00ff00"/></g>
  </g>
  <rect y="400" width="400" height="40" fill="#00ff00"/>
</svg>)";

// Red on the left, blue on the right; the second keeps its face on a mirrored page, as a clock does.
constexpr const char* kHalves = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 100">
  <rect width="100" height="100" fill="#ff0000"/><rect x="100" width="100" height="100" fill="#0000ff"/></svg>)";
constexpr const char* kClock = R"(<svg data-mirror="keep" xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 100">
  <rect width="100" height="100" fill="#ff0000"/><rect x="100" width="100" height="100" fill="#0000ff"/></svg>)";

class GraphicsTest : public testing::Test {
 protected:
  // Without this reset the next test would start with a mirrored page or a foreign translator. The
  // label test's translator also refers to a string local to its test body, which is already gone
  // when this destructor runs.
  ~GraphicsTest() override {
    Label::SetTranslator({});
    Object::SetMirroring(false);
  }

  // Faults in the description come out of InstantiateFrom as exceptions, which the test of unknown
  // pictures relies on. The object hangs under the world's root, so several calls in one test
  // share the page.
  Object& Make(std::string_view yaml) {
    Problems problems;
    return InstantiateFrom(Value::ParseYaml(yaml, "test.yaml", problems), world_.Root(), "made");
  }
  // The window is a quarter of the page in both directions, so one pixel covers 4 by 4 units and
  // the cast rounds toward zero. Points to test should therefore stay a few units away from an
  // edge.
  std::uint32_t PixelAt(Vec2 point) {
    const Vec2 pixel = window_->ToWindow(point);
    return Stage::Get().Capture().At(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
  }

  // The order of these members matters: the pictures are in place before the world and window
  // exist, and go away after both are destroyed.
  TemporaryContent content_{{"locker.svg", kLocker}, {"halves.svg", kHalves}, {"clock.svg", kClock}};
  World world_;
  std::unique_ptr<Window> window_ = Window::Open({.width = 480, .height = 270, .offscreen = true});
};

TEST_F(GraphicsTest, APropsPiecesAreObjectsInDocumentOrderThatTurnAboutTheirPivots) {
  Object& locker = Make("{Prop: locker}");
  EXPECT_EQ(locker.Size(), (Vec2{400, 600}));
  // This point is x 260, y 140 in the SVG, inside the lock. The lock starts hidden, so the blue
  // door shows until Show is called.
  EXPECT_EQ(PixelAt({60, 160}), kBlue);
  EXPECT_EQ(PixelAt({0, -120}), kGreen);
  locker.At("lock").Show();
  EXPECT_EQ(PixelAt({60, 160}), kGreen);

  // The door's pivot is x 100 in the SVG, which is -100 here. Flipping about it moves the lock
  // from 160 units right of the pivot to 160 left, from 60 to -260, and the door's span from
  // -100..100 to -300..-100.
  locker.At("door").scale.x = -1;
  EXPECT_EQ(PixelAt({0, 0}), kRed);
  EXPECT_EQ(PixelAt({-260, 160}), kGreen);
  EXPECT_TRUE(locker.At("door").Contains({-280, 0}));
}

TEST_F(GraphicsTest, APropTakesASizeColoursAndOverrides) {
  // A size of zero in one direction is worked out from the picture's shape: 200 * 600 / 400 gives
  // a height of 300. At half scale the centre of the lock moves from (60, 160) to (30, 80).
  Object& locker =
      Make("{size: [200, 0], Prop: {picture: locker, colors: {body: green}}, children: {.door: {active: false}}}");
  EXPECT_EQ(locker.Size(), (Vec2{200, 300}));
  EXPECT_LT(Distance(locker.At("lock").WorldPosition(), {30, 80}), 0.1f);
  EXPECT_EQ(PixelAt({0, 0}), kGreen);
  // The narrowed locker ends at x 100, so 120 lies beside it.
  EXPECT_EQ(PixelAt({120, 0}), kNothing);
  locker.Get<Prop>()->Recolor("body", Color::Rgb(0x0000ff));
  EXPECT_EQ(PixelAt({0, 0}), kBlue);
}

TEST_F(GraphicsTest, AnImageGivesItsObjectOnlyTheSizeItLacks) {
  // A given size wins, a zero is filled in by proportion (60 * 400 / 600 = 40), and an anchor that
  // stretches supplies its own direction. With fill_top the width is the page's 1920 and the
  // height still comes from the picture.
  const std::pair<const char*, Vec2> cases[] = {
      {"{Image: locker}", {400, 600}},
      {"{size: [50, 60], Image: locker}", {50, 60}},
      {"{size: [0, 60], Image: locker}", {40, 60}},
      {"{anchor: fill, Image: locker}", {1920, 1080}},
      {"{anchor: fill_top, Image: locker}", {1920, 600}},
  };
  for (const auto& [yaml, size] : cases) EXPECT_LT(Distance(Make(yaml).Size(), size), 0.01f) << yaml;
}

TEST_F(GraphicsTest, UnknownPicturesAndColoursAreRefused) {
  const std::pair<const char*, const char*> cases[] = {
      {"\nImage: lokker", "lokker"},
      {"\nProp: lokker", "lokker"},
      {"\nProp: {picture: locker, colors: {bodi: red}}", "no colour 'bodi'"},
  };
  for (const auto& each : cases) {
    EXPECT_THAT([&] { Make(each.first); },
                testing::ThrowsMessage<std::runtime_error>(AllOf(HasSubstr("test.yaml:2"), HasSubstr(each.second))));
  }
}

TEST_F(GraphicsTest, MasksClipAndTexturesShowTheirSubtreeElsewhere) {
  // The mask reaches from x -650 to -550 and cuts a wire that runs from -900 to -300. The film
  // draws its locker into a texture and leaves its own place on the page empty.
  Make(R"(
children:
  masked: {at: [-600, 0], size: 100, Mask: {}, children: {wire: {Line: {points: [[-300, 0], [300, 0]], width: 40, color: red}}}}
  film: {at: [0, 100], size: [400, 600], RenderTexture: {}, children: {locker: {Image: locker}}}
  screen: {at: [600, 0], size: [200, 300], Image: {texture: film}})");
  EXPECT_EQ(PixelAt({-570, 0}), kRed);
  EXPECT_EQ(PixelAt({-520, 0}), kNothing);
  EXPECT_EQ(PixelAt({0, 100}), kNothing);
  // The screen shows the 400 by 600 film at half size, so its centre is the blue door and 60 units
  // below it stands for 120 units in the film, where the green bar is.
  EXPECT_EQ(PixelAt({600, 0}), kBlue);
  EXPECT_EQ(PixelAt({600, -60}), kGreen);
}

// A copy of a masked subtree, as cut scenes and close-ups draw rooms, hides what the original's mask hides.
TEST_F(GraphicsTest, ALikenessClipsWhereItsOriginalIsMasked) {
  // The wire is 600 long but its mask only 100 wide, so the copy around x 0 may show it from -50
  // to 50 and must be empty at 80 on either side.
  Make(R"(
children:
  masked: {at: [-600, 300], size: 100, Mask: {}, children: {wire: {Line: {points: [[-300, 0], [300, 0]], width: 40, color: red}}}}
  copy: {at: [0, -300], size: 100, Likeness: {of: masked}})");
  EXPECT_EQ(PixelAt({-570, 300}), kRed);
  EXPECT_EQ(PixelAt({30, -300}), kRed);
  EXPECT_EQ(PixelAt({80, -300}), kNothing);
  EXPECT_EQ(PixelAt({-80, -300}), kNothing);
}

TEST_F(GraphicsTest, ALabelFollowsTheLanguageAndAnUnchangedOneNeedsNoDrawing) {
  std::string translation = "<b>Level</b> {0}";
  // The lambda holds the string by reference, so assigning to it later changes the language
  // without a call to the label.
  Label::SetTranslator([&](const std::string&) { return translation; });
  Label& label = Make("{size: [300, 50]}").Add<Label>();
  label.SetKey("level");
  // The argument looks like a placeholder itself. It must come out as plain text and not be filled
  // in a second time.
  label.arguments = {"{0}"};
  EXPECT_EQ(label.PlainText(), "Level {0}");
  const DrawList before = Stage::Get().Frame();
  EXPECT_TRUE(Stage::Get().Frame() == before);

  // The longer word doesn't fit 300 by 50 at the wanted size, so the label shrinks its font until
  // it does, instead of clipping.
  translation = "Schwierigkeitsstufe {0}";
  EXPECT_FALSE(Stage::Get().Frame() == before);
  EXPECT_LT(label.Block().FontSize(), label.size);
  EXPECT_FALSE(label.IsClipped());
  label.SetText("plain");
  EXPECT_EQ(label.Text(), "plain");
}

TEST_F(GraphicsTest, ALabelAlignsInItsRectangle) {
  // The rectangle runs from -300 to 300 and from -200 to 200, so the text should end near x 300
  // and have its lower edge between -200 and -180.
  Make("{size: [600, 400], Label: {text: MM, align: right, verticalAlign: bottom}}");
  const Rect drawn = Stage::Get().Frame().Items().at(0).rect;
  EXPECT_NEAR(drawn.max.x, 300, 5);
  EXPECT_NEAR(drawn.min.y, -190, 10);
}

TEST_F(GraphicsTest, OnAMirroredPagePicturesTurnUnlessTheyKeepTheirFaceAndTextStillReads) {
  // Mirroring swaps the places of arrow and clock: the arrow made at -300 appears around 300. Its
  // halves are swapped as well, while the clock keeps red on the left.
  Object::SetMirroring(true);
  Make(R"(
children:
  arrow: {at: [-300, 200], size: [200, 100], Image: halves}
  clock: {at: [300, 200], size: [200, 100], Image: clock}
  bar: {at: [0, -100], size: [200, 100], Image: {picture: clock, fill: left, fillAmount: 0.5}}
  note: {at: [0, -300], size: [800, 100], Label: {text: MM, align: left}})");
  EXPECT_EQ(PixelAt({250, 200}), kBlue);
  EXPECT_EQ(PixelAt({350, 200}), kRed);
  EXPECT_EQ(PixelAt({-350, 200}), kRed);
  EXPECT_EQ(PixelAt({-250, 200}), kBlue);
  // A bar fills from the right, with its picture the right way round.
  EXPECT_EQ(PixelAt({50, -100}), kBlue);
  // The fill was given as left, but on a mirrored page the empty half is the left one.
  EXPECT_EQ(PixelAt({-50, -100}), kNothing);
  int texts = 0;
  for (const DrawItem& item : Stage::Get().Frame().Items()) {
    if (!item.artwork || !item.artwork->IsText()) continue;
    ++texts;
    // A negative determinant would mean that the letters are drawn back to front. The text still
    // moves to the other side: aligned left in a box 800 wide, it now ends at x 400.
    EXPECT_GT(item.transform.Determinant(), 0);
    EXPECT_NEAR(item.transform.Bounds(item.rect).max.x, 400, 5);
  }
  EXPECT_EQ(texts, 1);
}

TEST_F(GraphicsTest, AHiddenLabelsTextIsMadeInTheSpareTimeSoThatShowingItWaitsForNothing) {
  // The flag is part of the text, so the two passes need different words drawn and the second
  // can't profit from the first.
  for (const bool spareTime : {false, true}) {
    Object& note =
        Make(fmt::format("{{active: false, size: [600, 200], Label: {{text: note {}, size: 60}}}}", spareTime));
    world_.Step(0.02f);
    Stage::Get().Present(*window_);
    if (spareTime) {
      // The hour allowed below is far more than needed. The call gives false once nothing is left
      // to prepare, and does not wait for the deadline.
      Stage::Get().WarmHidden();
      // It returns as soon as there is nothing left to do.
      EXPECT_FALSE(Stage::Get().UseSpareTime(*window_, std::chrono::steady_clock::now() + std::chrono::hours(1)));
    }
    note.Show();
    world_.Step(0.02f);
    Stage::Get().Present(*window_);
    EXPECT_EQ(window_->IsSettled(), spareTime) << "with spare time: " << spareTime;
  }
}

// With room for a screen's worth of hidden pictures, the walls of the room would take it all, and the close-up on its
// canvas of its own, which is hidden, would come last.
TEST_F(GraphicsTest, WhatIsExpectedNextIsMadeReadyBeforeTheRestOfTheHidden) {
  // The braces in the fill are a place for fmt::format, which makes three pictures that differ in
  // colour alone.
  constexpr const char* kPlain = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 9">
  <rect width="16" height="9" fill="{}"/></svg>)";
  const TemporaryContent pictures{{"wall_a.svg", fmt::format(kPlain, "#ff0000")},
                                  {"wall_b.svg", fmt::format(kPlain, "#00ff00")},
                                  {"drawer.svg", fmt::format(kPlain, "#0000ff")}};
  const std::unique_ptr<Window> window =
      Window::Open({.width = 480, .height = 270, .offscreen = true, .cacheScreens = 2});
  for (const bool expected : {false, true}) {
    Object& room = Make(R"(
      children:
        wall_a: {active: false, size: [1920, 1080], Image: wall_a}
        wall_b: {active: false, size: [1920, 1080], Image: wall_b}
        closeup:
          active: false
          Canvas: 300
          children:
            drawer: {size: [960, 540], Image: drawer}
            label: {size: [600, 200], Label: {text: a drawer, size: 60}})");
    Object& closeUp = room.At("closeup");
    world_.Step(0.02f);
    Stage::Get().Present(*window);
    // Without this call the same room is warmed in its usual order, and the close-up is still
    // unfinished when it is shown.
    if (expected) Stage::Get().Expect({&closeUp});
    Stage::Get().WarmHidden();
    EXPECT_FALSE(Stage::Get().UseSpareTime(*window, std::chrono::steady_clock::now() + std::chrono::hours(1)));
    closeUp.Show();
    world_.Step(0.02f);
    Stage::Get().Present(*window);
    EXPECT_EQ(window->IsSettled(), expected) << "expected: " << expected;
    // Destruction waits for the end of a frame, so the step after it clears the room away before
    // the next pass builds another.
    room.Destroy();
    world_.Step(0.02f);
  }
}

TEST_F(GraphicsTest, ParticlesRunTheirCourseWithoutTouchingTheGamesChance) {
  // This is a copy of the generator. If the particles had drawn from the shared one, the two would
  // give different numbers at the end.
  Random untouched = Random::Get();
  const Particles& particles = *Make("{Particles: {burst: 5, rate: 20, duration: 0.5, life: 1}}").Get<Particles>();
  for (int i = 0; i < 6; ++i) world_.Step(0.125f);
  // After 0.75 seconds the burst gave 5 and the rate 20 * 0.5 = 10, and none has reached its life
  // of 1 second. After 1.625 seconds the last one, born by 0.5, is gone.
  EXPECT_EQ(particles.Count(), 15);
  EXPECT_EQ(Stage::Get().Frame().Items().size(), 15u);
  for (int i = 0; i < 7; ++i) world_.Step(0.125f);
  EXPECT_FALSE(particles.IsPlaying());
  EXPECT_EQ(Random::Get().Next(), untouched.Next());
}

// A cut scene's clip is the screen itself, and its camera drifts.
TEST(Polygons, ASecondCutAlongTheSameEdgesAddsNoCorners) {
  const Polygon screen = OutlineOf({{0, 0}, {1280, 720}});
  for (int step = 0; step < 2000; ++step) {
    const Vec2 drift = Vec2{0.171f, 0.213f} * static_cast<float>(step);
    // The lower corner always lies outside the screen and the upper one inside, so the first cut
    // leaves two edges exactly on the screen's. Rounding in the second cut must not split those
    // edges, whatever the drift.
    const Polygon picture = OutlineOf({Vec2{-13.3f, -21.7f} - drift, Vec2{411.1f, 163.7f} + drift * 0.37f});
    ASSERT_EQ(Intersection(Intersection(picture, screen), screen).size(), 4u) << step;
  }
}

}  // namespace
}  // namespace tolv::engine
