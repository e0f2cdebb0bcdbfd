/*
 * Feeds words to a pop-up banner and checks which of them stand on it, how high, and when it goes.
 * The scene's numbers fix the timetable: n words that start together take 0.5 + 0.8 n + 0.2
 * seconds. The runs stop shortly before or after those moments, so a change to a duration, the
 * speed or a position in the scene shifts what each check sees.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene_fixture.h"
#include "puzzles/word_pop_up.h"

namespace tolv::puzzles {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// A banner that grows for 0.5 s, stands 0.8 s for each of its words and flies 0.2 s to the book.
class WordPopUpTest : public engine::SceneFixture {
 protected:
  // The banner and the book are 230 apart, which at a speed of 1150 gives the flight of 0.2 s.
  WordPopUpTest()
      : content_({{"pages/clues.yaml", R"(
templates:
  chip:
    params: {text: ~}
    size: [200, 80]
    Label: {text: $text}
children:
  book: {size: [100, 100], at: [-830, -400]}
  banner:
    active: false
    at: [-600, -400]
    children:
      shine: {size: [300, 200]}
      chips: {}
WordPopUp: {textcanvas: banner, chips: banner.chips, shine: banner.shine, chip: pages/clues/chip, targetObject: book,
            growDuration: 0.5, frontWaitTime: 0.8, moveSpeed: 1150}
)"},
                  // Its sounds, which are not heard here.
                  {"hint.ogg", ""},
                  {"whoosh.ogg", ""}}) {
    // content_ is already written here, as members are built before the constructor's body runs.
    world_.LoadScene("clues");
    Run();
    popUp_ = world_.Scene().Get<WordPopUp>();
  }

  bool IsUp() const { return popUp_->textcanvas->IsVisible(); }
  std::vector<float> Heights() const {
    std::vector<float> heights;
    for (const Object* chip : popUp_->chips->Children()) heights.push_back(chip->position.y);
    return heights;
  }

  engine::TemporaryContent content_;
  WordPopUp* popUp_ = nullptr;
};

TEST_F(WordPopUpTest, WordsFoundTogetherStandTogetherAndALaterOneStandsAlone) {
  for (const char* word : {"no_name", "violin_case", "december"}) popUp_->StartText(word);
  Run();
  EXPECT_THAT(popUp_->Shown(), ElementsAre("no_name", "violin_case", "december"));
  EXPECT_THAT(Heights(), ElementsAre(176, 88, 0)) << "one above another, the last where a lone one stands";
  // Each chip after the first adds 88 to the shine: 200 + 2 * 88 = 376.
  EXPECT_EQ(popUp_->shine->Size(), Vec2(300, 376));
  Run(1.2f);
  EXPECT_TRUE(IsUp());
  EXPECT_THAT(popUp_->Shown(), ElementsAre("no_name", "violin_case", "december")) << "none goes before the others";
  // About 2.8 s have passed, and three words stand until 0.5 + 3 * 0.8 = 2.9 s.
  Run(1.6f);
  EXPECT_TRUE(IsUp()) << "three words stand a lone word's time each, to be read";
  Run(0.5f);
  EXPECT_FALSE(IsUp()) << "all three flew to the book at once";

  popUp_->StartText("rosin");
  Run();
  EXPECT_THAT(popUp_->Shown(), ElementsAre("rosin"));
  EXPECT_THAT(Heights(), ElementsAre(0));
  EXPECT_EQ(popUp_->shine->Size(), Vec2(300, 200));
  Run(1.6f);
  EXPECT_FALSE(IsUp());
  EXPECT_THAT(popUp_->Shown(), IsEmpty());
}

TEST_F(WordPopUpTest, AWordThatComesWhileOthersStandJoinsThemForItsWholeTime) {
  popUp_->StartText("slept");
  Run(1);
  popUp_->StartText("rosin");
  Run();
  EXPECT_THAT(popUp_->Shown(), ElementsAre("slept", "rosin")) << "shown at once, not after the first has gone";
  // Alone, the first word would have gone by 1.5 s; the banner must still be up at about 2.2 s.
  Run(1.2f);
  EXPECT_TRUE(IsUp()) << "the newcomer stands as long as a lone word would";
  Run(0.4f);
  EXPECT_FALSE(IsUp());
}

TEST_F(WordPopUpTest, WordsThatComeDuringTheFlightFollowItTogether) {
  popUp_->StartText("slept");
  // Inside the flight, which lasts from 1.3 to 1.5 s.
  Run(1.36f);
  popUp_->StartText("rosin");
  popUp_->StartText("last_night");
  Run();
  EXPECT_THAT(popUp_->Shown(), ElementsAre("slept"));
  Run(0.3f);
  EXPECT_TRUE(IsUp());
  EXPECT_THAT(popUp_->Shown(), ElementsAre("rosin", "last_night"));
  EXPECT_THAT(Heights(), ElementsAre(88, 0));
  // About 1.8 s into the second banner: one word would be gone after 1.5 s, two take 2.3 s.
  Run(1.6f);
  EXPECT_TRUE(IsUp());
  Run(0.8f);
  EXPECT_FALSE(IsUp());
}

}  // namespace
}  // namespace tolv::puzzles
