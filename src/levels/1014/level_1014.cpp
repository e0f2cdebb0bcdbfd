#include "level/interaction/frames/base_number_solving.h"
#include "level/script/hint_router.h"
#include "level/script/level_script.h"

namespace tolv::levels {
namespace {

using level::Condition;
using level::Rules;

constexpr int kApple = 8;
constexpr int kHammerHead = 12;
constexpr int kGreenEyes = 18;
constexpr int kGreenHead = 19;
constexpr int kFindCount = 8;
constexpr int kCarpWakes = 8;
constexpr int kCarpOnLamps = 11;

// The Twelfth Thunder: the rain-bearers, the Storm King's door, and the summons to the duel.
class LevelManager_1014 : public level::LevelScript {
  void Declare() override {
    DeclareGlade();
    DeclareRuin();
    DeclareTemple();
  }

  void DeclareGlade() {
    Handler("starting_cutsceneEnded", Later(0.5f, ShowTask()));

    // The sisters' close-up is the clue of the signs' lock (level.yaml). A save may have seen it before it said so.
    ReplayIf(!Flag("BG1_orderclk_clueviewed") && Opened(0), Record("BG1_orderclk_clueviewed"));

    Step({"fish_speaking_done", "FishZSopened"},
         Live(If(Flag("doorshocked"), SayOnce(kCarpOnLamps), SayOnce(kCarpWakes))), Replay());
    Pair("Gem_feather_Fixed", {"Gemdragged", "featherDragged"}, 5, 3);

    SceneStep({"AllStatuePiecesFixed", "greenheadfixed"}, Live{CloseAllZoomShots(), Arm(18, 0)}, Replay(Arm(18, 0)));
  }

  void DeclareRuin() {
    ReplayIf(Opened(27), Record("LampSeen"));
    Pair("Two_lamps_fired", {"Fire_1_dragged", "Fire_2_dragged"}, 19, 0, CloseAllZoomShots());
    SceneStep({"HiddenGamePlay_completed", "BG2_hiddengame_completed"}, Live(GiveWithFrame(kApple)),
              Replay(Give(kApple)));
    // The player left between the last find and the end of the search.
    level::Names finds;
    for (int find = 0; find < kFindCount; ++find) finds.push_back(fmt::format("HiddenGame_{}", find));
    Records(finds);
    ReplayIf(Flags(finds) && !Flag("BG2_hiddengame_completed"), Call("storeroom:HiddenGameManager.Complete"));

    SceneStep({"Stone_hitted_bird", "Stonedraged"}, Live{CloseAllZoomShots(), Arm(21, 1)}, Replay(Arm(21, 1)));

    Handler("HammerMended", TakeAway(kHammerHead));
    SceneStep({"Green_StatueBroked", "StatueBroked"}, Live{GiveWithFrame(kGreenEyes), GiveWithFrame(kGreenHead)},
              Replay{Give(kGreenEyes), Give(kGreenHead)});
  }

  void DeclareTemple() {
    Pair("BG3_Thunderani", {"Bloodprovided", "pendantFixed"}, 20, 0, CloseAllZoomShots());
    SceneStep({"middle_cutsceneEnded", "Middlecutscene_played"}, Live(Later(1, Call("duel.Open"))),
              Replay(If(!Flag("BG3_Minigame_completed"), Call("duel.Open"))));
  }
};

constexpr int kToRuin = 24;
constexpr int kToGlade = 46;
constexpr int kTallyPicture = 2;

// Leads the player to and fro between the glade and the ruin, showing each need before the thing that meets it.
class HintManager_1014 : public level::HintRouter {
 public:
  void Describe(Description& d) override {
    HintRouter::Describe(d);
    TOLV_FIELDS(baseNumberSolving_1);
  }

  Ref<level::BaseNumberSolving> baseNumberSolving_1;

 private:
  Condition CarpHasSpoken() { return Flag("FishZSopened"); }
  Condition RuinIsSeen() { return Flag("BG2firstDialoguePlayed"); }
  Condition LampsAreExplained() { return Flag("DialogueID11"); }
  Condition FireIsWanted() { return AnyOpened({27, 29}) && Pending(16); }
  Condition LampsAreUnseen() { return LampsAreExplained() && !Opened({27, 29}); }
  Condition StoreIsOpen() { return Between({27, 29}, 31); }
  Condition CarpCanBeFed() { return Collected(8) && Between(31, 12); }
  Condition HammerCanBeHafted() { return Collected(12) && Collected(13) && Pending(41); }
  Condition HammerCanBeFinished() { return Between(44, 42) || Between(42, 40); }
  Condition Between(level::Ids done, level::Ids pending) {
    return Done(std::move(done)) && Pending(std::move(pending));
  }
  Condition Unused(int item, int hint) { return Collected(item) && Pending(hint); }

  void Declare() override {
    Records({"DialogueID*"});
    DeclareGlade();
    DeclareRuin();
    DeclareGladeCloseUps();
    DeclareTemple();

    OnShowSolving(0, {Record("BG1_orderclk_Hintviewed"), Call("signs.weather.ShowSolvingPaidHint")});
    OnShowSolving(1,
                  {Record("BG3_numsol_Hintviewed"), Call("wheels.code.ShowSideHintClue"), ShowPicture(kTallyPicture)});
    ReturnTo(0, {1, 2, 3, 4});
    ReturnTo(5, {8, 9, 10, 11}, {10, 11});
    ReturnTo(12, 13);
    ReturnTo(36, 37);
    ReturnTo(49, 50);
    ReturnTo(51, 52);
  }

  void DeclareGlade() {
    InRoom(0, {{Opened(0) && Pending(7), Point(5)},
               {Between(0, 25), Point(25)},
               {Opened(12) && Pending(26), Point(kToRuin)},
               {Done(26) && !LampsAreExplained(), Point(12)},
               {FireIsWanted(), Point(15)},
               {Between(16, 19), Point(19)},
               {Between(19, 18), Point(15)},
               {Collected(1) && Pending({27, 29}), Point(kToRuin)},
               {LampsAreUnseen(), Point(kToRuin)},
               {StoreIsOpen(), Redirect(kToRuin)},
               {CarpCanBeFed(), Point(12)},
               {Unused(2, 20), Point(20)},
               {Unused(3, 8), Point(5)},
               {(Between(8, 9) && Pending(32)) || Between(32, 35), Point(kToRuin)},
               {Between(35, 9), Point(5)},
               {Opened(44) && Pending(23), Point(23)},
               {Unused(5, 1), Point(0)},
               {Between(9, {10, 11}), Point(5)},
               {Unused(4, 2), Point(0)},
               {Done({1, 2}) && !Opened(36), Point(kToRuin)},
               {Opened(36) && Pending({38, 39}), Point(kToRuin)},
               {HammerCanBeHafted(), Point(40)},
               {Done(41) && !Opened(44), Point(kToRuin)},
               {Between(23, 44), Point(kToRuin)},
               {HammerCanBeFinished(), Point(40)},
               {Between(40, 36), Point(kToRuin)},
               {Unused(18, 3) || Unused(19, 4), Point(0)},
               {Done(7) && !Opened(12), Point(12)}});
  }

  void DeclareRuin() {
    InRoom(1, {{!Opened(12), Point(kToGlade)},
               {Pending(26), Point(26)},
               {!LampsAreExplained() || FireIsWanted() || Between(16, 19) || Between(19, 18), Point(kToGlade)},
               {Opened(27) && !Collected(1), Point(kToGlade)},
               {Unused(1, 27), Point(27)},
               {Unused(1, 29), Point(29)},
               {StoreIsOpen(), Redirect(31)},
               {CarpCanBeFed() || Unused(2, 20) || Between(20, 8), Point(kToGlade)},
               {Opened(32) && Pending(34), Point(34)},
               {Between(8, 9) && Pending(32), Point(32)},
               {Between(32, 35), Point(35)},
               {Unused(9, 9) || Between(9, {10, 11}) || Between(10, 1) || Between(11, 2), Point(kToGlade)},
               {Done({1, 2}) && !Opened(36), Point(36)},
               Chain(Opened(36), {FirstPending({38, 39})}),
               {HammerCanBeHafted(), Point(40)},
               {Done(41) && !Opened(44), Point(44)},
               {Opened(44) && Pending(23), Point(kToGlade)},
               {Between(23, 44), Point(44)},
               {HammerCanBeFinished(), Point(40)},
               {Between(40, 36), Point(36)}});
    InZoomShot(36, {{Unused(0, 37), Point(37)},
                    {Pending(38), Redirect(38)},
                    {Pending(39), Redirect(39)},
                    {Pending(41), Point(40)},
                    {!Opened(44), Redirect(44)},
                    {Pending(23), Redirect(23)},
                    {Pending(44), Redirect(44)},
                    {Pending(42), Point(40)}});
  }

  void DeclareGladeCloseUps() {
    const Rules fire = {{Between(16, 19), Redirect(19)}, {Between(19, 18), Redirect(15)},
                        {Unused(1, 27), Redirect(27)},   {Unused(1, 29), Redirect(29)},
                        {FireIsWanted(), Redirect(15)},  {LampsAreUnseen(), Redirect(27)},
                        {StoreIsOpen(), Redirect(31)}};
    const Rules gem = {{CarpCanBeFed(), Redirect(12)}, {Unused(2, 20), Redirect(20)}};
    const Rules feather = {{Done(8) && !Flag("birdcomingdone") && !Opened(32), Redirect(kToRuin)},
                           {Between(8, 9) && !Opened(32), Redirect(32)},
                           {Opened(32) && Pending(34), Redirect(34)},
                           {Between(34, 32), Redirect(32)},
                           {Between(32, 35), Redirect(35)}};

    InZoomShot(0, {{Unused(5, 1), Point(1)},
                   {Unused(4, 2), Point(2)},
                   {Unused(18, 3), Point(3)},
                   {Unused(19, 4), Point(4)},
                   {Pending(7), Redirect(5)},
                   {!CarpHasSpoken(), Redirect(12)},
                   {!RuinIsSeen(), Redirect(kToRuin)},
                   {Pending(26), Redirect(26)},
                   {!LampsAreExplained(), Redirect(12)},
                   Chain(fire),
                   Chain(gem),
                   {Unused(3, 8), Redirect(5)},
                   Chain(feather),
                   {Between(35, 9) || Between(9, {10, 11}), Redirect(5)},
                   {Done({5, 1, 2}) && !Opened(36), Redirect(36)},
                   {Opened(36) && Pending(38), Redirect(38)},
                   {Opened(36) && Pending(39), Redirect(39)},
                   {Done(41) && !Opened(44), Redirect(44)},
                   {Opened(44) && Pending(23), Redirect(23)},
                   {Between(23, 44), Redirect(44)},
                   {Between(44, 42), Point(40)},
                   {Between(40, 36), Redirect(36)},
                   {Collected(12) && Unused(13, 40), Point(40)}});
    InZoomShot(5, {{Unused(3, 8), Point(8)},
                   {Unused(9, 9), Point(9)},
                   Chain(Done(9), {FirstPending({10, 11})}),
                   {Done(7) && !CarpHasSpoken(), Redirect(12)},
                   {CarpHasSpoken() && !RuinIsSeen(), Redirect(kToRuin)},
                   {RuinIsSeen() && Pending(26), Redirect(26)},
                   {Done(26) && !LampsAreExplained(), Redirect(12)},
                   Chain(fire),
                   Chain(gem),
                   Chain(feather)});
    InZoomShot(12, {{Unused(8, 13), Point(13)},
                    {CarpHasSpoken() && !RuinIsSeen(), Redirect(kToRuin)},
                    {RuinIsSeen() && !LampsAreExplained(), Redirect(26)},
                    Chain(fire)});
  }

  void DeclareTemple() {
    InRoom(2, {{Between(58, 54), Point(54)},
               {Unused(15, 51), Point(51)},
               {Unused(16, 49), Point(49)},
               {Opened(55) && Pending(58), Point(58)},
               {Opened(51) && Pending(54), Point(54)},
               {Opened(49) && Pending(51), Point(51)}});
    InZoomShot(49, {{Unused(16, 50), Point(50)},
                    {!Opened(51), Redirect(51)},
                    {!Opened(55), Redirect(54)},
                    {Pending(59), Redirect(58)},
                    {Pending(54), Redirect(54)},
                    {Pending(51), Redirect(51)}});
    InZoomShot(51, {{Unused(15, 52), Point(52)},
                    {!Opened(55), Redirect(54)},
                    {Pending(58), Redirect(58)},
                    {Pending(54), Redirect(54)}});
    // The other tables send the player here to see the lock, whether or not its clue is known.
    InZoomShot(54, {{Pending(56), Point(55)}});
    OnReachingSolving(1, {{[this] { return !baseNumberSolving_1->IsAllCluesViewed; }, Redirect(58)},
                          {[this] { return baseNumberSolving_1->CheckShowLock(); }, PointAtObject("code.try_code")}});
  }
};

TOLV_COMPONENT(LevelManager_1014);
TOLV_COMPONENT(HintManager_1014);

}  // namespace
}  // namespace tolv::levels
