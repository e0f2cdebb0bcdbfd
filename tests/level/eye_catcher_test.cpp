#include "level/interaction/steps/eye_catcher.h"
#include "level/level_fixture.h"

namespace tolv::level {
namespace {

class EyeCatcherTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    OpenLevel(R"(
children:
  chest: {at: [300, 0], size: [200, 200], Image: {color: "#8a5a2a"}, Button: {onClick: BaseLevelManager.AddCustomStringToSaveData(ChestTapped)}}
  shelf: {at: [-400, 0], size: [200, 200], Image: {color: "#5a5a5a"}}
)");
  }
  static EyeCatcher& Catcher() { return *Ref(FindByType<EyeCatcher>()); }
  static bool Catches(std::string_view thing) {
    const Object* shown = At(thing).Find("eye_catch");
    return shown && shown->IsVisible() && !shown->IsBeingDestroyed();
  }
};

// What a step opened draws the eye where it is, and takes no tap from it: the tap reaches the thing and ends it. A
// tap elsewhere leaves it, and so does a while with the thing out of view; it goes by itself at last.
TEST_F(EyeCatcherTest, GlowsOverTheThingUntilItIsTapped) {
  Catcher().CatchEye("chest");
  Run(0.2f);
  ASSERT_TRUE(Catches("chest"));
  EXPECT_FALSE(Catches("shelf"));
  Tap("shelf");
  EXPECT_TRUE(Catches("chest"));
  Tap("chest");
  Run(0.1f);
  EXPECT_TRUE(Hub().HasFlag("ChestTapped"));
  EXPECT_FALSE(Catches("chest"));

  Catcher().CatchEye("chest");
  At("chest").Hide();
  Run(EyeCatcher::kMostSeconds + 1);
  At("chest").Show();
  Run(0.1f);
  EXPECT_TRUE(Catches("chest")) << "only its time in view counts";
  Run(EyeCatcher::kMostSeconds + 1);
  EXPECT_FALSE(Catches("chest"));
  EXPECT_TRUE(Catcher().Caught().empty());
}

}  // namespace
}  // namespace tolv::level
