/*
 * Opens small levels written in YAML, plays their cutscenes and checks the lines, the figures and
 * the saved flags that come out. StoryboardTest runs its tests twice, with the storyboard's video
 * option off and on. A test there opens a level, steps time until a line stands in the dialogue
 * box, taps a button and reads the scene again. CutsceneTest covers refused beats, telephone poses
 * and the bare video player. Time is moved on with Run, so its lengths have to fit the seconds
 * given in the YAML.
 */
#include "level/cutscenes/cutscene.h"

#include "engine/anim/animator.h"
#include "engine/anim/video.h"
#include "level/cutscenes/sequencers/base_cutscene_manager.h"
#include "level/level_fixture.h"

namespace tolv::level {
namespace {

using testing::HasSubstr;

constexpr char kTexts[] = "One,One\nTwo,Two\nPlace,Harbour\n";

// The same storyboard must play alike as an animation and as a video.
class StoryboardTest : public LevelFixture, public testing::WithParamInterface<bool> {
 protected:
  // fmt fills the single braces in order, first the video flag and then the options; doubled
  // braces come out as plain YAML ones. The options start in column six, so a second one has to
  // bring its own line break and six spaces, or it no longer belongs to the storyboard.
  void Open(const std::string& options) {
    OpenLevel(fmt::format(R"(
children:
  .dialogues:
    BaseCutsceneManager: {{OrderID: [{{id: 4, lines: [pip: Two], EndingSave: Heard}}]}}
  film:
    Storyboard:
      video: {}
      {}
      onEnd: BaseLevelManager.AddCustomStringToSaveData(Ended)
      shots:
        - backdrop: kit/rooms/street
          cast: {{juno: [400, -400]}}
          beats:
            - {{move: juno, to: [0, -400], time: 1}}
            - juno point: One
            - wait: 1
        - backdrop: kit/rooms/quay
          beats: [caption: Place, dialogue: 4]
)",
                          GetParam(), options),
              kTexts);
  }
  static bool IsSpeaking() { return At("dialogue_box").IsVisible(); }
  // Steps for at most 100 * 0.1 = 10 seconds, and takes no step if a box is already up, so the
  // last line must be closed before the next is awaited. A failed assertion ends just this helper;
  // the calling test goes on.
  void RunToNextLine() {
    for (int i = 0; i < 100 && !IsSpeaking(); ++i) Run(0.1f);
    ASSERT_TRUE(IsSpeaking());
    Run(0.3f);
  }
};

TEST_P(StoryboardTest, WaitsForEachDialogueAndPlaysOnlyOnce) {
  Open("opening: true\n      EndingSave: Seen");
  RunToNextLine();
  Run(10);
  EXPECT_EQ(TextOf("spoken_line"), "One");
  const Person& juno = The<Person>("shot_1.juno");
  EXPECT_TRUE(juno.IsLive());
  EXPECT_NEAR(juno.Self().position.x, 0, 0.1f);
  EXPECT_TRUE(juno.flip);
  EXPECT_EQ(juno.pose, Pose::kPoint);

  Tap("dialogue_close");
  EXPECT_EQ(juno.pose, Pose::kNeutral);
  RunToNextLine();
  EXPECT_EQ(TextOf("spoken_line"), "Two");
  // The shot's caption has faded before the box, which stands where it was, comes.
  EXPECT_FALSE(std::ranges::any_of(World::Get().DrawOrder(), [](const DrawContext& shown) {
    const Label* label = shown.object->Get<Label>();
    return label && label->Text() == "Harbour" && shown.alpha > 0.01f;
  }));
  EXPECT_FALSE(Hub().HasFlag("Seen"));
  Run(1);
  Tap("dialogue_advance");
  Run(3);
  // The order counts: dialogue 4 records Heard as it closes, then the film records Seen, and its
  // onEnd adds Ended last.
  EXPECT_THAT(Hub().Record().customSave, testing::ElementsAre("Heard", "Seen", "Ended"));
  EXPECT_FALSE(At("film").IsVisible());

  Reopen();
  EXPECT_FALSE(At("film").IsVisible());
}

TEST_P(StoryboardTest, SkipComesLateAndEndsTheDialogueToo) {
  Open("opening: true\n      EndingSave: Seen");
  Tap("cutscene_skip");
  EXPECT_TRUE(At("film").IsVisible());
  RunToNextLine();
  Run(1);
  Tap("cutscene_skip");
  EXPECT_FALSE(IsSpeaking());
  EXPECT_FALSE(At("film").IsVisible());
  EXPECT_TRUE(Hub().HasFlag("Ended"));

  // Skipped while it stood still, it must not stand still when shown again.
  At("film").Show();
  // Had the wait for the dialogue outlived the skip, the ten seconds would run out here without a
  // line.
  RunToNextLine();
  EXPECT_EQ(TextOf("spoken_line"), "One");
}

TEST_P(StoryboardTest, AnEndingThatWasLeftPlaysAgainAndCompletesTheLevel) {
  Open("ending: true\n      StartingSave: Begun");
  EXPECT_FALSE(At("film").IsVisible());
  The<Cutscene>("film").Play();
  Reopen();
  int completions = 0;
  // Nothing calls Play after Reopen, so the film has to start by itself. The counter is added
  // after reopening, and Clear takes away the listeners already there, so that a completion does
  // no more than count.
  Hub().OnLevelCompleted.Clear();
  Hub().OnLevelCompleted.Add(&Hub(), [&] { ++completions; });
  Run(2.5f);
  Tap("cutscene_skip");
  Run(10);
  EXPECT_EQ(completions, 1);
}

TEST_P(StoryboardTest, HidingItTakesItsDialogueAlong) {
  Open("opening: true\n      EndingSave: Seen");
  RunToNextLine();
  At("film").Hide();
  EXPECT_FALSE(IsSpeaking());
  EXPECT_THAT(Hub().Record().customSave, testing::IsEmpty());
}

// A walk that runs beside what follows goes on while the next line is read, whether the line is put away before the
// walk ends or after, and the beat after the line waits for both.
TEST_P(StoryboardTest, AWalkGoesOnBesideTheLineAfterIt) {
  // fmt writes the bool as a word, so the rounds save Seenfalse and Seentrue. With one shared
  // name, the second film could count as seen already and not play.
  for (const bool early : {false, true}) {
    SCOPED_TRACE(early ? "put away early" : "read to the end");
    OpenLevel(fmt::format(R"(
children:
  film:
    Storyboard:
      video: {}
      opening: true
      EndingSave: Seen{}
      shots:
        - backdrop: kit/rooms/street
          cast: {{juno: [400, -400]}}
          beats:
            - {{move: juno, to: [0, -400], time: 2, meanwhile: true}}
            - juno: One
            - {{move: juno, to: [200, -400], time: 1}}
)",
                          GetParam(), early),
              kTexts);
    const auto x = [] { return The<Person>("shot_1.juno").Self().position.x; };
    RunToNextLine();
    EXPECT_GT(x(), 100);
    if (early) {
      Tap("dialogue_close");
      Run(1);
      EXPECT_LT(x(), 100);
      EXPECT_GT(x(), 0);
    } else {
      Run(2.5f);
      ASSERT_TRUE(IsSpeaking());
      EXPECT_NEAR(x(), 0, 0.1f);
      Run(1);
      EXPECT_NEAR(x(), 0, 0.1f) << "the next beat waits for the line";
      Tap("dialogue_close");
    }
    // After an early close at least 1.3 of the walk's 2 seconds are gone. At most 0.7 are left,
    // and the next move takes 1, so 2 seconds are enough in both rounds.
    Run(2);
    EXPECT_NEAR(x(), 200, 0.1f);
  }
}

INSTANTIATE_TEST_SUITE_P(AnimatedAndVideo, StoryboardTest, testing::Bool());

using CutsceneTest = LevelFixture;

TEST_F(CutsceneTest, RefusesAFaultyBeatWithItsLine) {
  const std::pair<std::string, std::string> faults[] = {
      {"jump: juno", "'jump' is neither a beat"},
      {"juno sulky: One", "sulky"},
      {"juno: Missing", "unknown text key 'Missing'"},
      {"{move: teo, to: [0, 0]}", "'move' needs one of the shot's"},
      {"sound: no_such_sound", "unknown sound"},
      {"dialogue: 9", "no dialogue 9"},
      {"play: overlay_alarm.dance", "no clip 'dance'"},
      {"{camera: [0, 0, 2], meanwhile: true}, {camera: [0, 0, 1]}", "still changing"},
  };
  for (const auto& [beat, message] : faults) {
    const std::string yaml = fmt::format(
        "children: {{film: {{Storyboard: {{shots: [{{overlay: kit/rooms/overlay_alarm, cast: {{juno: [0, 0]}}, "
        "beats: [{}]}}]}}}}}}",
        beat);
    std::string errors;
    const Log::Sink usual = Log::SetSink([&](Log::Level, std::string_view line) { errors += line; });
    EXPECT_THROW(OpenLevel(yaml, kTexts), std::runtime_error) << beat;
    // EXPECT_THROW catches the exception, so this line is reached even when the level is refused.
    // The sink must be put back before the round ends, since it writes to errors, which goes with
    // the round.
    Log::SetSink(usual);
    EXPECT_THAT(errors, testing::AllOf(HasSubstr("TestLevel.yaml:2"), HasSubstr(message))) << beat;
  }
}

// A call on a mobile holds the mobile to the ear; one taken at a desk telephone holds its receiver, for every figure
// of the cast, whichever arms it wears.
TEST_F(CutsceneTest, ACallIsHeldOnTheTelephoneItIsTakenOn) {
  for (const char* who : {"voss", "juno", "dag", "anders"}) {
    OpenLevel(fmt::format(R"(
children:
  mobile: {{size: [300, 560], Person: {{who: {0}, pose: phone}}}}
  desk: {{size: [300, 560], Person: {{who: {0}, pose: handset}}}}
)",
                          who),
              kTexts);
    // Looks through the figure's layers for both kinds of arms and returns those that are active;
    // a layer without the piece is passed over. The checks want exactly one name, so showing both
    // kinds at once fails too.
    const auto held = [](std::string_view caller) {
      std::vector<std::string> shown;
      for (const Object* layer : At(caller).At("figure").Children()) {
        for (const char* piece : {"arms_phone", "arms_handset"}) {
          if (const Object* found = layer->Find(piece); found && found->IsActive()) shown.emplace_back(piece);
        }
      }
      return shown;
    };
    EXPECT_THAT(held("mobile"), testing::ElementsAre("arms_phone")) << who;
    EXPECT_THAT(held("desk"), testing::ElementsAre("arms_handset")) << who;
  }
}

TEST_F(CutsceneTest, AVideoPausesSeeksAndLoops) {
  OpenLevel(R"(
children:
  reel:
    Animator: {clips: {video: {length: 2, ease: linear, tracks: {dot.x: [0, 200]}}}}
    VideoPlayer: {loop: true, playOnEnable: false}
    children: {dot: {}}
)");
  VideoPlayer& video = The<VideoPlayer>("reel");
  int ends = 0;
  video.onEnd.Add(&video, [&] { ++ends; });
  video.Play();
  Run(0.5f);
  video.Pause();
  Run(3);
  EXPECT_NEAR(video.CurrentTime(), 0.5f, 0.03f);
  video.Seek(1.5f);
  EXPECT_NEAR(At("reel.dot").position.x, 150, 0.1f);
  video.Play();
  // The clip lasts 2 seconds, so one second from 1.5 runs over the end and back in from 0: one
  // end, and a time of 0.5.
  Run(1);
  EXPECT_EQ(ends, 1);
  EXPECT_NEAR(video.CurrentTime(), 0.5f, 0.05f);
}

}  // namespace
}  // namespace tolv::level
