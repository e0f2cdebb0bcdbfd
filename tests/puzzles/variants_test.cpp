// The options of shared mechanics that no level's own test reaches.

#include "engine/render/image.h"
#include "level/level_fixture.h"

namespace tolv::puzzles {
namespace {

// Builds small boards from text and drives them by taps, so that a table row needs only the
// options, the keys and what should be seen afterwards. Each row opens its own board, then
// presses, then compares the label, the lamps and the `Won` flag.
class Variants : public level::LevelFixture {
 protected:
  // A board with the keys `a`, `b` and `enter`, a label, and the lamps `one`, `two` and `red`.
  void OpenBoard(std::string_view mechanic, bool wired) {
    // The keypad's buttons must call it themselves, so "Keypad.Enter" becomes {onClick:
    // Keypad.Enter}. The order lock names its buttons in its tabs, so those boards pass false and
    // the buttons get empty settings.
    const auto click = [wired](std::string_view call) { return wired ? fmt::format("{{onClick: {}}}", call) : "{}"; };
    // Doubled braces come out of fmt as single ones. The four plain pairs take the mechanic and
    // then the clicks of `a`, `b` and `enter`, in that order.
    OpenLevel(fmt::format(R"(
children:
  riddle:
    use: kit/templates/level/solving
    with: {{flag: Won, instruction: Frame_Rules}}
    children:
      .board:
        {}
        children:
          a: {{at: [-200, 0], size: 100, Button: {}}}
          b: {{size: 100, Button: {}}}
          enter: {{at: [200, 0], size: 100, Button: {}}}
          digits: {{size: 100, Label: {{}}}}
          one: {{}}
          two: {{}}
          red: {{}}
)",
                          mechanic, click("Keypad.Press(1)"), click("Keypad.Press(2)"), click("Keypad.Enter")));
  }
  // '=' is Enter, and '.' waits a little over a second.
  void Press(std::string_view keys) {
    // 1.1 seconds outlast the one-second options in the tables, so a '.' sees their end.
    for (const char key : keys) key == '.' ? Run(1.1f) : Tap(key == '=' ? "board.enter" : fmt::format("board.{}", key));
  }
  // The lamps are named in this fixed order, whichever was lit first, and each name is followed by
  // a space, which the expected strings must have too.
  static std::string Lit() {
    std::string lit;
    for (const std::string lamp : {"one", "two", "red"}) lit += At("board." + lamp).IsActive() ? lamp + " " : "";
    return lit;
  }
};

TEST_F(Variants, OfTheKeypad) {
  // The two waits after a wrong code differ in what a key does meanwhile. With wrongSeconds,
  // "aa=b" still shows 11, as the b is dropped. With blankSeconds the b starts a new code and
  // shows 2, and "aa=b." makes sure that the blanking it cut short does not wipe that 2 later.
  const struct {
    const char *options, *keys, *shown, *lit;
    bool won = false;
  } cases[] = {
      {"", "a=", "1", "one "},
      {"", "aab", "11", "one two "},
      {"", "aa=", "", ""},
      {"extraKeyClears: true", "aab", "", ""},
      {"wrongSeconds: 1", "aa=b", "11", "one two "},
      {"wrongSeconds: 1", "aa=.b", "2", "one "},
      {"blankSeconds: 1", "aa=", "11", "one two "},
      {"blankSeconds: 1", "aa=.", "", ""},
      {"blankSeconds: 1", "aa=b", "2", "one "},
      {"blankSeconds: 1", "aa=b.", "2", "one "},
      {"blankSeconds: 1, extraKeyClears: true", "aaba", "1", "one "},
      {"rejectsAtOnce: true, wrongSeconds: 1, InvalidDisplay: red", "bba", "", "red "},
      {"rejectsAtOnce: true", "ab", "12", "one two "},
      {"hasAuto_Solv: true", "ab", "12", "one two ", true},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(fmt::format("{} / {}", each.options, each.keys));
    OpenBoard(
        fmt::format("Keypad: {{Answer: [1, 2], displayText: digits, DisplayPosition: [one, two], {}}}", each.options),
        true);
    // `red` is not among the DisplayPosition lamps and most rows never name it, so it is put out
    // by hand; otherwise Lit could report it although the keypad had not shown it.
    At("board.red").Hide();
    Press(each.keys);
    EXPECT_EQ(TextOf("board.digits"), each.shown);
    EXPECT_EQ(Lit(), each.lit);
    EXPECT_EQ(Hub().HasFlag("Won"), each.won);
  }
}

// A wrong code is said: by the pad's own notice, by its level's words (`onWrong`), or else by the frame's line.
TEST_F(Variants, AWrongCodeIsNeverTakenInSilence) {
  const struct {
    const char* options;
    const char* said;
  } cases[] = {
      {"", "It doesn't open. That isn't the code."},
      {"blankSeconds: 1", "It doesn't open. That isn't the code."},
      {"wrongSeconds: 1, InvalidDisplay: red", ""},
      {"onWrong: BaseLevelManager.ShowAlphaText(Frame_Rules)", "Do as the line at the top says."},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.options);
    OpenBoard(
        fmt::format("Keypad: {{Answer: [1, 2], displayText: digits, DisplayPosition: [one, two], {}}}", each.options),
        true);
    At("board.red").Hide();
    Press("aa=");
    // Long enough for the line to appear, yet short of the one-second waits, so those rows are
    // looked at while the wait still runs.
    Run(0.2f);
    const bool shown = At("remark_line").IsActive();
    // An empty `said` means that the line must not appear at all.
    EXPECT_EQ(shown, *each.said != 0);
    if (shown) {
      EXPECT_TRUE(TextOf("remark_words").starts_with(each.said)) << TextOf("remark_words");
    }
  }
}

TEST_F(Variants, OfTheOrderLock) {
  // Without a WinOrder the tabs are wanted as listed, so b alone is wrong, and it lights nothing
  // because it has no `wrong` lamp. With wrongMarksAll and the order [0, 0], the b of "ab" is
  // wrong and lights the `red` of tab a, while `one` goes out.
  const struct {
    const char *options, *keys, *lit;
    bool won = false;
  } cases[] = {
      {"CanPlaySolving: false", "a", ""},
      {"", "b", ""},
      {"wrongMarksAll: true, WinOrder: [0, 0]", "ab", "red "},
      {"firstFlashSeconds: 1", "a", "one two "},
      {"firstFlashSeconds: 1", "a.", "one "},
      {"WinOrder: [1, 1, 0]", "bba", "one two ", true},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(fmt::format("{} / {}", each.options, each.keys));
    OpenBoard(fmt::format("TabOrder: {{tabs: [{{button: a, right: one, wrong: red}}, {{button: b, right: two}}], {}}}",
                          each.options),
              false);
    Press(each.keys);
    EXPECT_EQ(Lit(), each.lit);
    EXPECT_EQ(Hub().HasFlag("Won"), each.won);
  }
}

// A press while the first press wakes the panel is not taken, and is seen not to be.
TEST_F(Variants, OfTheOrderLockWhileItWakes) {
  OpenBoard("TabOrder: {tabs: [{button: a, right: one}, {button: b, right: two, unheard: red}], firstFlashSeconds: 1}",
            false);
  At("board.red").Hide();
  Press("ab");
  EXPECT_EQ(Lit(), "one two red ");
  Press(".");
  EXPECT_EQ(Lit(), "one ");
  // The a that woke the panel counted as the first of the order, so a single b now finishes it.
  Press("b");
  EXPECT_EQ(Lit(), "one two ");
  EXPECT_TRUE(Hub().HasFlag("Won"));
}

// A press counts as it is made, however quickly the presses come, and the pointer turns to its tab meanwhile; a wrong
// one starts the row again. A win is saved, so it comes last.
TEST_F(Variants, OfTheOrderLockWithAPointer) {
  // The order wanted is b, then a. In "ab." the a is wrong, and the b right after it neither
  // lights its lamp nor turns the pointer, which stays at 0, the angle of a.
  const struct {
    const char *keys, *lit;
    float angle;
    bool won = false;
  } cases[] = {
      {"b", "two ", 90}, {"b.", "two ", 90}, {"a", "red ", 0}, {"ab.", "", 0}, {"ba", "one two ", 0, true},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.keys);
    // The start angle of 45 belongs to neither tab, so a pointer that never turned would fail
    // every row.
    OpenBoard(
        "TabOrder: {tabs: [{button: a, right: one, wrong: red}, {button: b, right: two}], pointer: digits, "
        "angles: [0, 90], startAngle: 45, WinOrder: [1, 0]}",
        false);
    Press(each.keys);
    EXPECT_EQ(Lit(), each.lit);
    // The lamps are read straight after the presses, but the pointer needs this time to finish its
    // turn.
    Run(1.1f);
    EXPECT_FLOAT_EQ(At("board.digits").angle, each.angle);
    EXPECT_EQ(Hub().HasFlag("Won"), each.won);
  }
}

TEST_F(Variants, ACountdownThatIsNotSavedStartsAfreshEachTimeItIsShown) {
  OpenLevel(R"(
children:
  too_late: {active: false}
  clock:
    Countdown: {bar: sand, timerBarImage: sand, ShowValue: count, countdownTimeInSeconds: 5, secondsPerCount: 0.5,
                saves: false, startsWhenShown: true, onTimeOut: too_late.Show}
    children:
      sand: {Image: {fill: left}}
      count: {Label: {}}
)");
  Run(3.1f);
  // Five seconds at half a second a count make 10 counts; after 3.1 seconds six have gone and 4
  // are left.
  EXPECT_EQ(TextOf("clock.count"), "4");
  At("clock").Hide();
  At("clock").Show();
  EXPECT_EQ(The<Image>("clock.sand").fillAmount, 1);
  // Had the clock gone on from 3.1 seconds, it would have run out by now. Counted afresh, 4.8 is
  // just short of the five seconds and the next 0.4 passes them.
  Run(4.8f);
  EXPECT_FALSE(At("too_late").IsActive());
  Run(0.4f);
  EXPECT_TRUE(At("too_late").IsActive());
  EXPECT_TRUE(Hub().Record().customSave.empty());
}

TEST_F(Variants, ARingingPhoneTipsAndHopsPlainlyAndComesToRestWhereItStood) {
  OpenLevel(R"(
children:
  phone: {at: [100, -50], angle: 3, size: 100, PhoneShaker: {}, Button: {onClick: PhoneShaker.StartShake}}
  answer: {at: [-400, 0], size: 100, Button: {onClick: "phone:PhoneShaker.StopShaking"}}
)");
  Object& phone = At("phone");
  Tap("phone");
  float widest = 0;
  float highest = 0;
  // The phone is looked at after every frame for a second, since one long run would show only
  // where it ended and not how far it swung.
  for (int frame = 0; frame < 30; ++frame) {
    Run(1.0f / 30);
    widest = std::max(widest, std::abs(phone.angle - 3));
    // The phone rests at a height of -50, so adding 50 gives the hop above its place.
    highest = std::max(highest, phone.position.y + 50);
  }
  EXPECT_GT(widest, 8);
  EXPECT_GT(highest, 5);
  Tap("answer");
  // Neither the angle nor the place at rest is zero, so a phone reset to zero instead of to its
  // own values would fail here.
  EXPECT_EQ(phone.angle, 3);
  EXPECT_EQ(phone.position, Vec2(100, -50));
}

TEST_F(Variants, ASwapPieceThatCannotGoShakesInItsSlotAndOneThatCanSlides) {
  OpenLevel(R"(
children:
  riddle:
    use: kit/templates/level/solving
    with: {flag: Won, instruction: Frame_Rules}
    children:
      .board:
        SwapSlots: {rows: ["o."], pieces: [piece], checks: [1], slot: {size: 100}, pitch: 150, slideSeconds: 0.2}
        children:
          cells: {}
          piece: {size: 100, PointerEvents: {}}
)");
  Object& piece = At("board.piece");
  const Vec2 rest = piece.position;
  Tap("board.piece");
  // This looks in the middle of the shake; the half second below lets it end.
  Run(0.1f);
  EXPECT_NE(piece.position, rest);
  Run(0.5f);
  EXPECT_EQ(piece.position, rest);
  EXPECT_FALSE(Hub().HasFlag("Won"));
  // The swipe is 120 long but the piece ends 150 away: it goes one whole pitch, not as far as the
  // finger did.
  Touch(PointOf("board.piece"), PointOf("board.piece") + Vec2(120, 0));
  Run(1);
  EXPECT_EQ(piece.position, rest + Vec2(150, 0));
}

}  // namespace
}  // namespace tolv::puzzles
