#include "level/interaction/frames/game_frame.h"
#include "level/level_fixture.h"

namespace tolv::level {
namespace {

class FrameTest : public LevelFixture {};

// A frame that asks for its rules the first time shows How to play at its first opening only: not at a reopening,
// nor in a game whose save already holds the flag. A full-screen game is opened by its call, a riddle by coming into
// view.
TEST_F(FrameTest, RulesAskedForTheFirstTimeComeUpOnceInASavedGame) {
  struct Kind {
    std::string use;
    // Where How to play shows, after the frame's name.
    std::string rules;
    bool fullScreen;
  };
  for (const Kind& kind :
       {Kind{"puzzle", ".rules_card", true}, Kind{"mini_game", ".rules_card", true}, Kind{"solving", "", false}}) {
    SCOPED_TRACE(kind.use);
    const std::string frame = fmt::format("{{use: kit/templates/level/{}, with: {{instruction: Frame_Rules", kind.use);
    // A riddle opens as it comes into view.
    const std::string hidden = kind.fullScreen ? "" : ", active: false";
    // The saved game stays from one kind to the next.
    const std::string seen = kind.use + "RulesSeen";
    OpenLevel(fmt::format("children:\n  game: {}, rulesFirstTime: {}}}{}}}\n  plain: {}}}{}}}\n", frame, seen, hidden,
                          frame, hidden));
    const auto open = [&](std::string_view name) {
      if (kind.fullScreen) {
        The<GameFrame>(name).Open();
      } else {
        At(name).Hide();
        Run(0.1f);
        At(name).Show();
      }
      Run(0.5f);
    };
    const auto rulesShown = [&](std::string_view name) {
      return kind.fullScreen ? At(fmt::format("{}{}", name, kind.rules)).IsVisible()
                             : At("solving_hints.title").IsVisible();
    };
    const auto close = [&](std::string_view name) {
      if (kind.fullScreen) {
        The<GameFrame>(name).Close();
      } else if (rulesShown(name)) {
        Tap("solving_hints.close");
      }
      Run(0.5f);
    };

    open("plain");
    EXPECT_FALSE(rulesShown("plain"));
    close("plain");
    At("plain").Hide();

    open("game");
    EXPECT_TRUE(rulesShown("game"));
    EXPECT_TRUE(Hub().HasFlag(seen));
    close("game");
    open("game");
    EXPECT_FALSE(rulesShown("game")) << "reopened";
    close("game");

    // An older game saved the same flag: the rules stay shut.
    Reopen();
    ASSERT_TRUE(Hub().HasFlag(seen));
    open("game");
    EXPECT_FALSE(rulesShown("game")) << "saved";
  }
}

}  // namespace
}  // namespace tolv::level
