/*
 * Drives buttons, toggles, sliders, dropdowns, text fields, pop-ups, lists and layouts with a
 * simulated pointer and keyboard. Objects are made from short pieces of markup, mostly by way of
 * the kit's templates, and Run lets frames pass so that layout, animation and queued keys take
 * effect before a result is read. The tests check both what a control reports to its listeners and
 * where it ends up on the page. Mirroring is a switch shared by all objects, so the fixture turns
 * it off again after each test.
 */
#include "engine/pointer_fixture.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"

namespace tolv::engine {
namespace {

using testing::ElementsAre;

// The kit's own templates, with empty files for their sounds.
class ControlsTest : public PointerFixture {
 protected:
  // The macro is EXPECT because ASSERT returns from the function, which a constructor does not
  // allow. The empty sound files are members and so exist before this body runs.
  ControlsTest() { EXPECT_TRUE(Content::Mount(kContent)); }
  ~ControlsTest() override {
    // A test that stops early at a failed ASSERT would otherwise leave the page mirrored for the
    // next one.
    Object::SetMirroring(false);
    Content::Unmount(kContent);
  }

  Object& Use(std::string_view name, std::string_view more = "") {
    // Doubled braces come out as single ones: "button" with "at: [800, 400]" gives {use:
    // kit/templates/ui/button, at: [800, 400]}. With nothing more to add, a comma is left before
    // the closing brace, which the parser has to accept.
    return Make(fmt::format("{{use: kit/templates/ui/{}, {}}}", name, more));
  }
  // Ten buttons, 100 high, of which three are in view.
  ScrollView& MakeList(std::string_view more = "") {
    // The rows are 1000 high in all and 300 of that is in view, so the content can travel 700. The
    // other 16 of the height lie outside the view.
    Object& list = Use("scroll_list", fmt::format("with: {{spacing: 0}}, size: [600, 316], {}", more));
    for (int i = 0; i < 10; ++i) {
      Object& row = list.At("rows").AddChild("row");
      row.size.y = 100;
      row.Add<Button>().onClick.Add(&row, [this] { ++clicks_; });
    }
    Run();
    return *list.Get<ScrollView>();
  }

  static constexpr const char* kContent = TOLV_SOURCE_CONTENT;
  TemporaryContent sounds_{{"kit/sounds/tap.ogg", ""},         {"kit/sounds/back.ogg", ""},
                           {"kit/sounds/tick.ogg", ""},        {"kit/sounds/page.ogg", ""},
                           {"kit/sounds/toggle.ogg", ""},      {"kit/sounds/popup_open.ogg", ""},
                           {"kit/sounds/popup_close.ogg", ""}, {"kit/sounds/message.ogg", ""}};
  int clicks_ = 0;
};

TEST_F(ControlsTest, AButtonThatIsNotClickableSwallowsTapsAndADisabledOneLetsThemThrough) {
  int behind = 0;
  Make("{size: 900, Button: }").Get<Button>()->onClick.Add(&world_.Root(), [&] { ++behind; });
  Object& object = Use("button");
  Button& button = *object.Get<Button>();
  button.onClick.Add(&button, [this] { ++clicks_; });

  // A point near the right edge, which the button may no longer cover once it has shrunk under the
  // press. The tap must count all the same.
  const Vec2 edge{169, 0};
  Down(edge);
  Run(0.2f);
  EXPECT_EQ(object.Get<Image>()->picture, "kit/ui/button_gold_pressed");
  Up(edge);
  EXPECT_EQ(clicks_, 1) << "shrinking must not take it from under the finger";
  EXPECT_EQ(object.Get<Image>()->picture, "kit/ui/button_gold");

  button.clickable = false;
  Tap(object);
  EXPECT_EQ(object.Get<Image>()->picture, "kit/ui/button_grey");
  EXPECT_EQ(behind, 0);
  // Not clickable still stops the tap and turns the button grey, while not enabled takes it out of
  // the way, so the large button behind gets its first tap.
  button.SetEnabled(false);
  Tap(object);
  EXPECT_EQ(behind, 1);
  EXPECT_EQ(clicks_, 1);
}

TEST_F(ControlsTest, AGroupKeepsOneToggleOn) {
  Object& tabs = Make(R"({ToggleGroup: , Row: , children: {
    a: {use: kit/templates/ui/tab, with: {on: true}}, b: {use: kit/templates/ui/tab}}})");
  std::vector<std::string> changes;
  for (Toggle* tab : tabs.FindAllBelow<Toggle>()) {
    tab->onChange.Add(tab, [&, tab](bool on) { changes.push_back(tab->Self().name + (on ? "+" : "-")); });
  }
  // Tab a is already on, and tapping it must neither turn it off nor report a change. The tap on b
  // reports a going off before b comes on, and setting b on again is silent.
  Tap(tabs.At("a"));
  Tap(tabs.At("b"));
  tabs.At("b").Get<Toggle>()->SetOn(true);
  EXPECT_THAT(changes, ElementsAre("a-", "b+"));
  EXPECT_TRUE(tabs.At("b.when_on").IsVisible());
  EXPECT_FALSE(tabs.At("a.when_on").IsVisible());
}

TEST_F(ControlsTest, ASliderFollowsTheFingerWithinItsRange) {
  Slider& slider = *Use("slider", "with: {max: 4}, Slider: {wholeNumbers: true}").Get<Slider>();
  std::vector<float> values;
  slider.onChange.Add(&slider, [&](float value) { values.push_back(value); });
  // The drag starts in the middle of a range of 0 to 4, which gives 2, and runs far past the end,
  // where the value stays at 4. SetValue(9) is held to 4 as well and, being no change, reports
  // nothing.
  Drag({0, 0}, {900, 300}, 50);
  slider.SetValue(9);
  EXPECT_THAT(values, ElementsAre(2, 3, 4));
  EXPECT_FLOAT_EQ(slider.knob->WorldPosition().x, 220);
}

TEST_F(ControlsTest, ADropdownOpensInViewAtItsChoiceAndClosesOnAnyTap) {
  Object& object = Use("dropdown", "at: [0, -400], with: {options: [a, b, c, d, e, f, g, h, i, j], value: 9}");
  Dropdown& dropdown = *object.Get<Dropdown>();
  std::vector<int> picks;
  dropdown.onChange.Add(&dropdown, [&](int index) { picks.push_back(index); });
  // Option 9 is already chosen, so picking it closes the list without a report; only option 8 is
  // reported. Both must be in view on opening, although they are the last of ten and the control
  // sits low on the page.
  for (const char* option : {"option_9", "option_8"}) {
    Tap(object);
    Tap(object.At(option));
    EXPECT_FALSE(dropdown.IsOpen());
  }
  Tap(object);
  Tap(Vec2{800, 400});
  EXPECT_FALSE(dropdown.IsOpen());
  EXPECT_THAT(picks, ElementsAre(8));
  EXPECT_EQ(dropdown.caption->Get<Label>()->Text(), "i");
}

TEST_F(ControlsTest, AnInputFieldHasTheKeyboardToItselfAndCountsCodePoints) {
  InputField& field = *Use("input", "with: {maxLength: 3}").Get<InputField>();
  Tap(field.Self());
  // The line break is dropped and z finds no room, which leaves "aöé" for Backspace to shorten. A
  // limit of three bytes would already be used up by "aö", as ö takes two.
  Keys::Get().Type("a\nöéz");
  Keys::Get().Press("Backspace");
  Keys::Get().Press("Escape");
  Run();
  EXPECT_EQ(field.Text(), "aö");
  EXPECT_FALSE(field.IsFocused());
  // The field used the key to let go of the keyboard, so nothing else may see that Escape in the
  // same frame.
  EXPECT_FALSE(Keys::Get().WasPressed("Escape"));

  Tap(field.Self());
  Tap(Vec2{800, 400});
  Keys::Get().Type("x");
  Run();
  EXPECT_EQ(field.label->Get<Label>()->Text(), "aö");
}

TEST_F(ControlsTest, AnInputMethodsUnfinishedWordIsShownButIsNotTextUntilItIsGiven) {
  InputField& field = *Use("input", "").Get<InputField>();
  Tap(field.Self());
  Keys::Get().Type("Li ");
  Keys::Get().Compose("\u5c0f\u9f8d");
  Run();
  EXPECT_EQ(field.Text(), "Li ");
  // The underscore is the cursor, drawn after the unfinished word while the field has the
  // keyboard. It is gone from the label in the last check.
  EXPECT_EQ(field.label->Get<Label>()->Text(), "Li \u5c0f\u9f8d_");
  Keys::Get().Type("\u5c0f\u9f8d");
  Keys::Get().Compose("");
  Run();
  EXPECT_EQ(field.Text(), "Li \u5c0f\u9f8d");
  // A word given up leaves nothing behind, nor does one left unfinished when the field lets go of the keyboard.
  Keys::Get().Compose("\u5c0f");
  Keys::Get().Compose("");
  Keys::Get().Compose("\u9f8d");
  Keys::Get().Press("Return");
  Run();
  EXPECT_EQ(field.label->Get<Label>()->Text(), "Li \u5c0f\u9f8d");
}

TEST_F(ControlsTest, APopUpBlocksThePageAndWorksAgainAfterItHasLeft) {
  Use("button", "at: [800, 400]");
  Object& popup = Use("popup", "with: {onClose: test.SetTrigger(hide)}");
  for (int i = 0; i < 2; ++i) {
    popup.Show();
    Run(0.4f);
    EXPECT_EQ(popup.alpha, 1);
    // The close button is the one target left, so the button on the page behind cannot be reached.
    // The second round shows that hiding has not left the pop-up faded or blocked.
    ASSERT_EQ(Pointer::Get().Targets().size(), 1u);
    Tap(popup.At("close"));
    Run(0.2f);
    EXPECT_FALSE(popup.IsActive());
  }
}

TEST_F(ControlsTest, AListTakesADragFromItsButtonsCoastsAndSpringsBack) {
  ScrollView& list = MakeList();
  EXPECT_EQ(list.VerticalPosition(), 1);
  Drag({0, 0}, {40, 0});
  EXPECT_EQ(clicks_, 1) << "a slip across the list is still a tap";

  // An upward drag of 70 is enough for the list to take the press from the button, so the clicks
  // stay at 1. The content must then move over 100 further by itself.
  Drag({0, 0}, {0, 70});
  const float released = list.content->position.y;
  Run(3);
  EXPECT_GT(list.content->position.y, released + 100);
  EXPECT_EQ(clicks_, 1);

  list.SetVerticalPosition(1);
  // Pull leaves the finger down, so the list can be looked at while it is held past its top. The
  // finger has moved 400 but the content must give way by less than 200.
  Pull({0, 100}, {0, -300});
  EXPECT_THAT(list.content->position.y, testing::AllOf(testing::Lt(-50), testing::Gt(-200)));
  Up({0, -300});
  Run(1);
  EXPECT_NEAR(list.content->position.y, 0, 0.01f);
}

TEST_F(ControlsTest, AClampedListKeepsToItsEndsAndClipsThePointer) {
  ScrollView& list = MakeList("ScrollView: {movement: clamped}");
  Drag({0, 100}, {0, -300});
  EXPECT_EQ(list.content->position.y, 0);
  // A row of the content lies at this point, but below the part in view, so it must not get the
  // tap.
  Tap(Vec2{0, -250});
  EXPECT_EQ(clicks_, 0);
  // Half of the 700 that the content can travel is 350. Position 1 is the top and 0 the bottom,
  // where the wheel then takes it.
  list.SetVerticalPosition(0.5f);
  EXPECT_FLOAT_EQ(list.content->position.y, 350);
  Pointer::Get().Wheel({0, 0}, -10);
  Run();
  EXPECT_EQ(list.VerticalPosition(), 0);
}

TEST_F(ControlsTest, NestedLayoutsFitAndPlaceTheirActiveChildrenWhileHidden) {
  Object& column = Make(R"(
    active: false
    size: [340, 0]
    Column: {spacing: 10, padding: [20, 5], fit: true, alignX: start}
    children:
      row: {size: [0, 50], Row: {spacing: 20, fit: true}, children: {a: {size: 40}, b: {size: 30, anchor: top_right}}}
      hidden: {size: 500, active: false}
      badge: {at: [7, 7], size: 500, IgnoreLayout: }
      grid: {size: [300, 0], Grid: {cell: [100, 60], spacing: 10, fit: true}, children: {c: {}, d: {}, e: {}}})");
  // The hidden child and the badge take no room. The grid fits two cells of 100 and a gap of 10
  // across its 300, so three cells need two lines: 60 + 10 + 60 = 130. The column is then 5 + 50 +
  // 10 + 130 + 5 = 200 high. The row starts at -170 + 20 = -150, which puts a at -130 and b at
  // -150 + 40 + 20 + 15 = -75.
  ForceLayout(column);
  EXPECT_EQ(column.Size(), (Vec2{340, 200}));
  const std::pair<const char*, Vec2> centres[] = {
      {"a", {-130, 70}}, {"b", {-75, 70}}, {"badge", {7, 7}}, {"d", {55, 5}}, {"e", {-55, -65}}};
  for (const auto& [name, centre] : centres) EXPECT_EQ(column.At(name).WorldBounds().Center(), centre) << name;
}

// A puzzle's Skip sits among other round buttons, beside where a player taps at the board.
TEST_F(ControlsTest, ARoundButtonTakesTapsInsideItsRimAndNotInTheCornersOfItsSquare) {
  Object& page = Make(R"({anchor: fill, children: {skip: {use: kit/templates/ui/round_button, size: [112, 112]}}})");
  Run();
  int clicks = 0;
  page.At("skip").Get<Button>()->onClick.Add(&page, [&] { ++clicks; });
  const Rect square = page.At("skip").WorldBounds();
  const Vec2 middle = square.Center();
  const float radius = square.Size().x / 2;
  Tap(square.max - Vec2{radius * 0.1f, radius * 0.1f});  // in the square, well outside the rim
  // With a radius of 56 this point is 47.6 from the middle both ways, about 67 along the diagonal
  // and so outside the circle.
  Tap(Vec2{square.min.x + radius * 0.15f, square.min.y + radius * 0.15f});
  EXPECT_EQ(clicks, 0);
  Tap(middle);
  Tap(middle + Vec2{radius * 0.9f, 0});  // just inside the rim
  // The offsets are 0.585 and 0.65 of the radius, about 0.87 of it together, which is inside.
  Tap(middle + Vec2{0, -radius * 0.65f} + Vec2{radius * 0.65f, 0} * 0.9f);
  EXPECT_EQ(clicks, 3);
}

// A page for a language that reads from right to left.
TEST_F(ControlsTest, AMirroredPageChangesSidesAndStillAnswersTheFinger) {
  Object& page = Make(R"({anchor: fill, children: {
      back: {use: kit/templates/ui/round_button, anchor: top_left, at: [20, -20]},
      volume: {use: kit/templates/ui/slider, with: {max: 4}, at: [0, -200], Slider: {wholeNumbers: true}},
      row: {at: [0, 200], size: [300, 100], Row: {}, children: {a: {size: [100, 100]}, b: {size: [100, 100]}}},
      board: {mirror: false, at: [-500, 0], size: [200, 100], children: {first: {anchor: left, size: [50, 50]}}}}})");
  Run();
  const auto bounds = [&](std::string_view name) { return page.At(name).WorldBounds(); };
  const Rect back = bounds("back");
  const Rect a = bounds("row.a");
  const Rect first = bounds("board.first");

  Object::SetMirroring(true);
  Run();
  // Turning about x = 0 swaps the sides: a rectangle from 20 to 100 becomes one from -100 to -20,
  // so the old right edge gives the new left one.
  const auto mirrored = [](Rect rect) { return Rect{{-rect.max.x, rect.min.y}, {-rect.min.x, rect.max.y}}; };
  EXPECT_EQ(bounds("back"), mirrored(back));
  EXPECT_EQ(bounds("row.a"), mirrored(a));
  // What does not turn keeps its own order, in the mirrored place.
  EXPECT_EQ(bounds("board").Center().x, 500);
  // The board's left edge stood at -500 - 100 = -600, so both sides are the distance of the child
  // from that edge.
  EXPECT_EQ(bounds("board.first").min.x - bounds("board").min.x, first.min.x - (-600));

  int clicks = 0;
  page.At("back").Get<Button>()->onClick.Add(&page, [&] { ++clicks; });
  Tap(page.At("back"));
  EXPECT_EQ(clicks, 1);
  // The slider fills from the right, and follows the finger leftwards.
  Slider& volume = *page.At("volume").Get<Slider>();
  std::vector<float> values;
  volume.onChange.Add(&volume, [&](float value) { values.push_back(value); });
  // The finger goes down at the right end, where the value is still 0, so the first report is 1.
  Drag({250, -200}, {-300, -200}, 30);
  EXPECT_THAT(values, ElementsAre(1, 2, 3, 4));
  EXPECT_LT(volume.knob->WorldPosition().x, 0);
  Object::SetMirroring(false);
}

}  // namespace
}  // namespace tolv::engine
