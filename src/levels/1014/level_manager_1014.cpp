/*
 * Ties the handlers and saved flags of a level to effects. On says what happens when a handler is
 * raised in play, and OnReplay what is put right when a save is opened again. Most steps need
 * both, and the two must arm the same step, or a reopened level would get stuck where a played one
 * goes on. Declare only fills the tables; the effects run later.
 */
#include "level/script/level_script.h"

namespace tolv::levels {
namespace {

using level::Effect;

constexpr int kApple = 8;
constexpr int kHammerHead = 12;
constexpr int kGreenEyes = 18;
constexpr int kGreenHead = 19;
constexpr int kFindCount = 8;
constexpr int kEagleZoomShot = 4;
constexpr int kCofferZoomShot = 13;
constexpr int kCarpWakes = 8;
constexpr int kCarpOnLamps = 11;

// The Twelfth Thunder: the rain-bearers, the Storm King's door, and the summons to the duel.
class LevelManager_1014 : public level::LevelScript {
  void Declare() override {
    DeclareGlade();
    DeclareRuin();
    DeclareTemple();
  }

  // A step that takes two things, in either order.
  void Pair(const std::string& handler, const level::Names& flags, int animation, int step, Effect first = {}) {
    // The flags are tested each time the handler is raised. After the first item one flag is still
    // missing and nothing happens; after the second, the extra effect runs and then the step is
    // armed. By default that extra effect is empty.
    On(handler, If(Flags(flags), {std::move(first), Arm(animation, step)}));
    // A step already done is not armed again, and the extra effect is left out on replay.
    OnReplay(Flags(flags) && !StepDone(animation, step), Arm(animation, step));
  }

  void DeclareGlade() {
    On("starting_cutsceneEnded", Later(0.5f, ShowTask()));

    On("bg1_orderclk_clueviewed",
       {Record("BG1_orderclk_clueviewed"), Call("signs.weather.SetCanShowSolvingCanvas(true)")});
    // Run reuses the effects of the handler above, so the lock is opened up in the same way
    // whether the flag was saved or only the close-up was seen.
    OnReplay(Flag("BG1_orderclk_clueviewed") || Opened(0), Run("bg1_orderclk_clueviewed"));
    OnReplay("BG1_orderclk_Hintviewed", Call("signs.weather.ShowSolvingSideHint"));
    On("BG1_Orderclickcompleted", {Arm(5, 2), OpenZoomShot(kEagleZoomShot, false)});
    // Replay arms the same step, 5 and 2, but does not open the close-up.
    OnReplay("BG1_orderclk_solcomplete", Arm(5, 2));

    On("fish_speaking_done",
       {Record("FishZSopened"), If(Flag("doorshocked"), SayOnce(kCarpOnLamps), SayOnce(kCarpWakes))});
    Pair("Gem_feather_Fixed", {"Gemdragged", "featherDragged"}, 5, 3);

    On("AllStatuePiecesFixed", {CloseAllZoomShots(), Arm(18, 0)});
    OnReplay("greenheadfixed", Arm(18, 0));
  }

  void DeclareRuin() {
    OnReplay(Opened(27), Record("LampSeen"));
    Pair("Two_lamps_fired", {"Fire_1_dragged", "Fire_2_dragged"}, 19, 0, CloseAllZoomShots());
    On("HiddenGamePlay_completed", GiveWithFrame(kApple));
    OnReplay("BG2_hiddengame_completed", Give(kApple));
    // The player left between the last find and the end of the search.
    level::Names finds;
    for (int find = 0; find < kFindCount; ++find) finds.push_back(fmt::format("HiddenGame_{}", find));
    Records(finds);
    // Needs all eight flags, HiddenGame_0 to HiddenGame_7, without the completion flag.
    OnReplay(Flags(finds) && !Flag("BG2_hiddengame_completed"), Call("storeroom:HiddenGameManager.Complete"));

    On("Stone_hitted_bird", {CloseAllZoomShots(), Arm(21, 1)});
    OnReplay("Stonedraged", Arm(21, 1));

    On("HammerMended", TakeAway(kHammerHead));
    On("Green_StatueBroked", {GiveWithFrame(kGreenEyes), GiveWithFrame(kGreenHead)});
    OnReplay("StatueBroked", {Give(kGreenEyes), Give(kGreenHead)});
  }

  void DeclareTemple() {
    On("bg3_numsol_clueviewed", Call("wheels.code.ClueViewed(0)"));
    OnReplay("BG3_numsol_clueviewed", Run("bg3_numsol_clueviewed"));
    OnReplay("BG3_numsol_Hintviewed", Call("wheels.code.ShowSideHintClue"));
    On("BG3_NS_complete", {Arm(13, 0), OpenZoomShot(kCofferZoomShot, false)});
    OnReplay("BG3_numsol_completed", Arm(13, 0));

    Pair("BG3_Thunderani", {"Bloodprovided", "pendantFixed"}, 20, 0, CloseAllZoomShots());
    On("middle_cutsceneEnded", Later(1, Call("duel.Open")));
    // A finished cutscene reopens the duel only while the duel itself is not completed, and
    // without the one-second wait.
    OnReplay(Flag("Middlecutscene_played") && !Flag("BG3_Minigame_completed"), Call("duel.Open"));
  }
};

TOLV_COMPONENT(LevelManager_1014);

}  // namespace
}  // namespace tolv::levels
