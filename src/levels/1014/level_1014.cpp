/*
 * Wires one level through two tables: the level manager ties handlers and saved flags to effects,
 * and the hint manager decides where to send a player who asks for help. The two classes do not
 * call each other; they meet in saved flags, such as FishZSopened, and in shared names of steps,
 * items and hints. Both are filled in by Declare, while their conditions are asked later, against
 * the state of the game at that time. Renaming a flag or a hint therefore means changing each
 * table that reads it.
 */
#include "level/interaction/frames/base_number_solving.h"
#include "level/script/script.h"

namespace tolv::levels {
namespace {

constexpr int kFindCount = 8;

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
    ReplayIf(!Flag("BG1_orderclk_clueviewed") && Opened("sisters"), Record("BG1_orderclk_clueviewed"));

    // Which remark is made depends on whether doorshocked is set when the talk ends. The empty
    // Replay means that a reopened level repeats neither of them.
    Step({"fish_speaking_done", "FishZSopened"}, Live(If(Flag("doorshocked"), SayOnce("lamps"), SayOnce("carp"))),
         Replay());
    Pair("Gem_feather_Fixed", {"Gemdragged", "featherDragged"}, "niche");

    // Close-ups are shut before the step is armed, so that it plays out in the open room. Replay
    // needs only the arming.
    SceneStep({"AllStatuePiecesFixed", "greenheadfixed"}, Live{CloseAllZoomShots(), Arm("whole")},
              Replay(Arm("whole")));
  }

  void DeclareRuin() {
    ReplayIf(Opened("first_lamp"), Record("LampSeen"));
    Pair("Two_lamps_fired", {"Fire_1_dragged", "Fire_2_dragged"}, "unsealed", CloseAllZoomShots());
    // In play the apple travels to the bar; on replay it is simply put there. Give skips what is
    // already collected, so a save that has the apple does not get a second one.
    SceneStep({"HiddenGamePlay_completed", "BG2_hiddengame_completed"}, Live(GiveWithFrame("apple")),
              Replay(Give("apple")));
    // The player left between the last find and the end of the search.
    Names finds;
    // Builds HiddenGame_0 to HiddenGame_7. These names have to match the saved flags letter for
    // letter, or the test below never holds.
    for (int find = 0; find < kFindCount; ++find) finds.push_back(fmt::format("HiddenGame_{}", find));
    // No effect in this class records these flags, so they are named here by hand.
    Records(finds);
    // With all eight finds saved but no completion flag, the search is completed by this call.
    // With seven finds the condition fails, and so it does once the completion flag is saved.
    ReplayIf(Flags(finds) && !Flag("BG2_hiddengame_completed"), Call("storeroom:HiddenGameManager.Complete"));

    SceneStep({"Stone_hitted_bird", "Stonedraged"}, Live{CloseAllZoomShots(), Arm("flight")}, Replay(Arm("flight")));

    Handler("HammerMended", TakeAway("mallet_head"));
    // With its haft on, the head in the bar is a hammer in the making, and looks it.
    Handler("HammerHafted", {Rename("mallet_head", "Tolv_L1014_item_hafted_head"),
                             Repicture("mallet_head", "levels/1014/art/mallet_hafted")});
    // Both gifts are guarded separately, so a save that holds only green_eyes gains green_head on
    // replay and keeps the other as it is.
    SceneStep({"Green_StatueBroked", "StatueBroked"}, Live{GiveWithFrame("green_eyes"), GiveWithFrame("green_head")},
              Replay{Give("green_eyes"), Give("green_head")});
  }

  void DeclareTemple() {
    Pair("BG3_Thunderani", {"Bloodprovided", "pendantFixed"}, "lightning", CloseAllZoomShots());
    // In play the duel opens one second after the cutscene. On replay there is no wait, and a duel
    // already won, as BG3_Minigame_completed tells, is not opened again.
    SceneStep({"middle_cutsceneEnded", "Middlecutscene_played"}, Live(Later(1, Call("duel.Open"))),
              Replay(If(!Flag("BG3_Minigame_completed"), Call("duel.Open"))));
  }
};

constexpr int kTallyPicture = 2;

// Leads the player to and fro between the glade and the ruin, showing each need before the thing that meets it.
class HintManager_1014 : public level::HintRouter {
 public:
  // The base describes its own fields first; the lock is added under the member's exact name.
  void Describe(Description& d) override {
    HintRouter::Describe(d);
    TOLV_FIELDS(baseNumberSolving_1);
  }

  // The conditions for the code lock read this reference without testing it, so it has to be set
  // before that solving is reached.
  Ref<level::BaseNumberSolving> baseNumberSolving_1;

 private:
  Condition CarpHasSpoken() { return Flag("FishZSopened"); }
  Condition RuinIsSeen() { return Flag("BG2firstDialoguePlayed"); }
  Condition LampsAreExplained() { return Flag("DialogueID11"); }
  // One lamp seen is enough here, whereas LampsAreUnseen holds until both have been. With the
  // lamps explained, one of them opened and the cup still pending, both conditions hold, so the
  // tables put FireIsWanted first.
  Condition FireIsWanted() { return AnyOpened({"first_lamp", "second_lamp"}) && Pending("cup"); }
  Condition LampsAreUnseen() { return LampsAreExplained() && !Opened({"first_lamp", "second_lamp"}); }
  // Both lamps must be done, not just seen, and the storeroom still pending.
  Condition StoreIsOpen() { return Between({"first_lamp", "second_lamp"}, "storeroom"); }
  // Having the apple is not enough: the storeroom must be done and the shallows still pending, so
  // the hint ends when the carp has been dealt with.
  Condition CarpCanBeFed() { return Collected("apple") && Between("storeroom", "shallows"); }
  Condition HammerCanBeHafted() { return Collected("mallet_head") && Collected("haft") && Pending("hafted"); }
  // Covers two stages in a row, from belfry to lashed and from lashed to mending, because both are
  // carried out at the same place.
  Condition HammerCanBeFinished() { return Between("belfry", "lashed") || Between("lashed", "mending"); }
  // Holds for one stretch of the story. Between("cup", "tapped") begins when the cup is done and
  // ends when tapped is done. Both lists are taken by value, so they can be moved on.
  Condition Between(Ids done, Ids pending) { return Done(std::move(done)) && Pending(std::move(pending)); }
  // The item has been picked up, but the hint that uses it is not done yet.
  Condition Unused(Id item, Id hint) { return Collected(item) && Pending(hint); }

  void Declare() override {
    // DialogueID11, which LampsAreExplained reads, has this form and is recorded by neither class
    // here.
    Records({"DialogueID*"});
    DeclareGlade();
    DeclareRuin();
    DeclareGladeCloseUps();
    DeclareTemple();

    // The flag is recorded before the solving's hint is shown, so the save already knows of it by
    // then.
    OnShowSolving("weather", {Record("BG1_orderclk_Hintviewed"), Call("signs.weather.ShowSolvingPaidHint")});
    OnShowSolving("code",
                  {Record("BG3_numsol_Hintviewed"), Call("wheels.code.ShowSideHintClue"), ShowPicture(kTallyPicture)});
    ReturnTo("sisters", {"purple", "orange", "jewel", "last_head"});
    ReturnTo("eyrie", {"eye", "eagle.plumage", "purple_head", "orange_head"}, {"purple_head", "orange_head"});
    ReturnTo("shallows", "fed");
    ReturnTo("green_statue", "smashed");
    ReturnTo("basin", "altar.basin");
    ReturnTo("shrine", "adorned");
  }

  // Mirrors the table of the ruin: where a need is met in the other room, the row points at the
  // way there. For FireIsWanted the glade points at the embers and the ruin at ruin_to_glade. A
  // condition changed in one table has to be changed in the other too, or the player may be sent
  // to and fro.
  void DeclareGlade() {
    // Rows are ordered by priority. To follow the fire: with a lamp seen and the cup pending, the
    // row for FireIsWanted leads to the embers; once the cup is done, the next leads to tapped;
    // once that is done, the embers again until fire_sticks; and with the sticks collected, uphill
    // to the lamps. The last row is for a player who has done the weather lock but not yet looked
    // into the shallows.
    InRoom("glade",
           {{Opened("sisters") && Pending("weather"), Point("eyrie")},
            {Between("sisters", "stair"), Point("stair")},
            {Opened("shallows") && Pending("shock"), Point("uphill")},
            {Done("shock") && !LampsAreExplained(), Point("shallows")},
            {FireIsWanted(), Point("embers")},
            {Between("cup", "tapped"), Point("tapped")},
            {Between("tapped", "fire_sticks"), Point("embers")},
            {Collected("fire_sticks") && Pending({"first_lamp", "second_lamp"}), Point("uphill")},
            {LampsAreUnseen(), Point("uphill")},
            {StoreIsOpen(), Redirect("uphill")},
            {CarpCanBeFed(), Point("shallows")},
            {Unused("key", "strongbox"), Point("strongbox")},
            {Unused("gem", "eye"), Point("eyrie")},
            {(Between("eye", "eagle.plumage") && Pending("nest")) || Between("nest", "feather"), Point("uphill")},
            {Between("feather", "eagle.plumage"), Point("eyrie")},
            {Opened("belfry") && Pending("knife"), Point("knife")},
            {Unused("purple_head", "purple"), Point("sisters")},
            {Between("eagle.plumage", {"purple_head", "orange_head"}), Point("eyrie")},
            {Unused("orange_head", "orange"), Point("sisters")},
            {Done({"purple", "orange"}) && !Opened("green_statue"), Point("uphill")},
            {Opened("green_statue") && Pending({"mallet_head", "haft"}), Point("uphill")},
            {HammerCanBeHafted(), Point("mending")},
            {Done("hafted") && !Opened("belfry"), Point("uphill")},
            {Between("knife", "belfry"), Point("uphill")},
            {HammerCanBeFinished(), Point("mending")},
            {Between("mending", "green_statue"), Point("uphill")},
            {Unused("green_eyes", "jewel") || Unused("green_head", "last_head"), Point("sisters")},
            {Done("weather") && !Opened("shallows"), Point("shallows")}});
  }

  void DeclareRuin() {
    // The early rows send the player back until the shallows have been opened, then insist on the
    // shock, so that the ruin's own tasks are not hinted at too soon. Further down, the statue has
    // to be opened before mallet_head and haft are named, which shows the need before the parts.
    InRoom("ruin",
           {{!Opened("shallows"), Point("ruin_to_glade")},
            {Pending("shock"), Point("shock")},
            {!LampsAreExplained() || FireIsWanted() || Between("cup", "tapped") || Between("tapped", "fire_sticks"),
             Point("ruin_to_glade")},
            {Opened("first_lamp") && !Collected("fire_sticks"), Point("ruin_to_glade")},
            {Unused("fire_sticks", "first_lamp"), Point("first_lamp")},
            {Unused("fire_sticks", "second_lamp"), Point("second_lamp")},
            {StoreIsOpen(), Redirect("storeroom")},
            {CarpCanBeFed() || Unused("key", "strongbox") || Between("strongbox", "eye"), Point("ruin_to_glade")},
            {Opened("nest") && Pending("pebble"), Point("pebble")},
            {Between("eye", "eagle.plumage") && Pending("nest"), Point("nest")},
            {Between("nest", "feather"), Point("feather")},
            {Unused("feather", "eagle.plumage") || Between("eagle.plumage", {"purple_head", "orange_head"}) ||
                 Between("purple_head", "purple") || Between("orange_head", "orange"),
             Point("ruin_to_glade")},
            {Done({"purple", "orange"}) && !Opened("green_statue"), Point("green_statue")},
            Chain(Opened("green_statue"), {FirstPending({"mallet_head", "haft"})}),
            {HammerCanBeHafted(), Point("mending")},
            {Done("hafted") && !Opened("belfry"), Point("belfry")},
            {Opened("belfry") && Pending("knife"), Point("ruin_to_glade")},
            {Between("knife", "belfry"), Point("belfry")},
            {HammerCanBeFinished(), Point("mending")},
            {Between("mending", "green_statue"), Point("green_statue")}});
    // The rows can be short because each counts on those above having failed. The belfry comes up
    // twice: unopened, it is shown first as the need; once opened, the knife is wanted; with the
    // knife done, the row for the pending belfry leads back there.
    InZoomShot("green_statue", {{Unused("hammer", "smashed"), Point("smashed")},
                                {Pending("mallet_head"), Redirect("mallet_head")},
                                {Pending("haft"), Redirect("haft")},
                                {Pending("hafted"), Point("mending")},
                                {!Opened("belfry"), Redirect("belfry")},
                                {Pending("knife"), Redirect("knife")},
                                {Pending("belfry"), Redirect("belfry")},
                                {Pending("lashed"), Point("mending")}});
  }

  void DeclareGladeCloseUps() {
    // Shared by the sisters, eyrie and shallows tables, so a change here reaches all three. Each
    // row redirects, as the targets lie outside those close-ups. With the sticks in hand, the
    // first lamp is named before the second.
    const Rules fire = {{Between("cup", "tapped"), Redirect("tapped")},
                        {Between("tapped", "fire_sticks"), Redirect("embers")},
                        {Unused("fire_sticks", "first_lamp"), Redirect("first_lamp")},
                        {Unused("fire_sticks", "second_lamp"), Redirect("second_lamp")},
                        {FireIsWanted(), Redirect("embers")},
                        {LampsAreUnseen(), Redirect("first_lamp")},
                        {StoreIsOpen(), Redirect("storeroom")}};
    // Feeding the carp ranks above using the key. Like the feather rules, these serve both the
    // sisters and the eyrie.
    const Rules gem = {{CarpCanBeFed(), Redirect("shallows")}, {Unused("key", "strongbox"), Redirect("strongbox")}};
    // With the eye done and the nest unopened, birdcomingdone decides: without the flag the player
    // is sent uphill, with it straight to the nest. An opened nest then asks for the pebble, the
    // pebble leads back to the nest, and a finished nest leads to the feather.
    const Rules feather = {{Done("eye") && !Flag("birdcomingdone") && !Opened("nest"), Redirect("uphill")},
                           {Between("eye", "eagle.plumage") && !Opened("nest"), Redirect("nest")},
                           {Opened("nest") && Pending("pebble"), Redirect("pebble")},
                           {Between("pebble", "nest"), Redirect("nest")},
                           {Between("nest", "feather"), Redirect("feather")}};

    // Pieces already in hand come first, because they can be placed in this very close-up and are
    // pointed at directly. The rows after them follow the story from the weather lock onwards,
    // mostly redirecting elsewhere, with the shared chains put in where their part of the story
    // falls.
    InZoomShot("sisters",
               {{Unused("purple_head", "purple"), Point("purple")},
                {Unused("orange_head", "orange"), Point("orange")},
                {Unused("green_eyes", "jewel"), Point("jewel")},
                {Unused("green_head", "last_head"), Point("last_head")},
                {Pending("weather"), Redirect("eyrie")},
                {!CarpHasSpoken(), Redirect("shallows")},
                {!RuinIsSeen(), Redirect("uphill")},
                {Pending("shock"), Redirect("shock")},
                {!LampsAreExplained(), Redirect("shallows")},
                Chain(fire),
                Chain(gem),
                {Unused("gem", "eye"), Redirect("eyrie")},
                Chain(feather),
                {Between("feather", "eagle.plumage") || Between("eagle.plumage", {"purple_head", "orange_head"}),
                 Redirect("eyrie")},
                {Done({"eyrie", "purple", "orange"}) && !Opened("green_statue"), Redirect("green_statue")},
                {Opened("green_statue") && Pending("mallet_head"), Redirect("mallet_head")},
                {Opened("green_statue") && Pending("haft"), Redirect("haft")},
                {Done("hafted") && !Opened("belfry"), Redirect("belfry")},
                {Opened("belfry") && Pending("knife"), Redirect("knife")},
                {Between("knife", "belfry"), Redirect("belfry")},
                {Between("belfry", "lashed"), Point("mending")},
                {Between("mending", "green_statue"), Redirect("green_statue")},
                {Collected("mallet_head") && Unused("haft", "mending"), Point("mending")}});
    // The gem and the plumage are used here, so they lead. The four rows on the carp and the ruin
    // join end to end: each begins with the condition whose absence kept the row before it alive.
    // Without CarpHasSpoken the hint is the shallows; with it, but without RuinIsSeen, it is
    // uphill.
    InZoomShot("eyrie", {{Unused("gem", "eye"), Point("eye")},
                         {Unused("feather", "eagle.plumage"), Point("eagle.plumage")},
                         Chain(Done("eagle.plumage"), {FirstPending({"purple_head", "orange_head"})}),
                         {Done("weather") && !CarpHasSpoken(), Redirect("shallows")},
                         {CarpHasSpoken() && !RuinIsSeen(), Redirect("uphill")},
                         {RuinIsSeen() && Pending("shock"), Redirect("shock")},
                         {Done("shock") && !LampsAreExplained(), Redirect("shallows")},
                         Chain(fire),
                         Chain(gem),
                         Chain(feather)});
    // Only the apple is used here, so it outranks the rest. The fire chain comes last, after the
    // rows that wait for the lamps to be explained.
    InZoomShot("shallows", {{Unused("apple", "fed"), Point("fed")},
                            {CarpHasSpoken() && !RuinIsSeen(), Redirect("uphill")},
                            {RuinIsSeen() && !LampsAreExplained(), Redirect("shock")},
                            Chain(fire)});
  }

  void DeclareTemple() {
    // A collected pendant or blood outranks the rows that merely follow up an opened close-up,
    // since it can be used right away.
    InRoom("temple", {{Between("years", "treasury"), Point("treasury")},
                      {Unused("pendant", "shrine"), Point("shrine")},
                      {Unused("blood", "basin"), Point("basin")},
                      {Opened("wheels") && Pending("years"), Point("years")},
                      {Opened("shrine") && Pending("treasury"), Point("treasury")},
                      {Opened("basin") && Pending("shrine"), Point("shrine")}});
    // Without the blood, places not yet opened are shown before unfinished ones: first the shrine,
    // then the treasury for the wheels, and only then the tasks still pending.
    InZoomShot("basin", {{Unused("blood", "altar.basin"), Point("altar.basin")},
                         {!Opened("shrine"), Redirect("shrine")},
                         {!Opened("wheels"), Redirect("treasury")},
                         {Pending("overgrowth"), Redirect("years")},
                         {Pending("treasury"), Redirect("treasury")},
                         {Pending("shrine"), Redirect("shrine")}});
    InZoomShot("shrine", {{Unused("pendant", "adorned"), Point("adorned")},
                          {!Opened("wheels"), Redirect("treasury")},
                          {Pending("years"), Redirect("years")},
                          {Pending("treasury"), Redirect("treasury")}});
    // The other tables send the player here to see the lock, whether or not its clue is known.
    InZoomShot("treasury", {{Pending("code"), Point("wheels")}});
    // Both conditions are lambdas, so the lock is read when the hint is asked for and not while
    // Declare runs. As long as some clue has not been viewed, the first row leads to the years;
    // the second offers the try_code object if CheckShowLock agrees.
    OnReachingSolving("code",
                      {{[this] { return !baseNumberSolving_1->IsAllCluesViewed; }, Redirect("years")},
                       {[this] { return baseNumberSolving_1->CheckShowLock(); }, PointAtObject("code.try_code")}});
  }
};

TOLV_COMPONENT(LevelManager_1014);
TOLV_COMPONENT(HintManager_1014);

}  // namespace
}  // namespace tolv::levels
