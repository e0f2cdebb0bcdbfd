/*
 * Ties the level's named events to their effects, both as they happen and when a saved level is
 * reopened. Declare registers the live effects with On and the restoring ones with OnReplay, which
 * leave out the delays and the close-up changes. The car's journey has two entrances,
 * VechileIncoming and the replay of IsVibratorClicked, and both lead to DriveOn. It works out the
 * next leg from the steps already done, so no separate position is kept.
 */
#include "levels/971/level_manager_971.h"

#include "level/core/base_level_manager.h"
#include "level/interaction/steps/animation_manager.h"

namespace tolv::levels {
namespace {

using level::Effect;

constexpr int kWallet = 2;
constexpr int kWaybill = 11;
constexpr int kSafeZoomShot = 9;
constexpr int kNoTask = -1;

struct Leg {
  int room;
  int animation;
  int step;
};
// The order is the route, since DriveOn takes the first entry whose step is not done. Declare
// reads the same table for NeedStep.
constexpr Leg kJourney[] = {{0, 14, 3}, {1, 17, 0}, {3, 19, 1}, {4, 20, 1}};

}  // namespace

TOLV_COMPONENT(LevelManager_971);

void LevelManager_971::Describe(Description& d) {
  LevelScript::Describe(d);
  TOLV_FIELDS(FadeImage);
  TOLV_OPERATIONS(BGIconClicktomove, PlayDialogueLater, ChangeBGEfect, VechileIncoming);
}

void LevelManager_971::Declare() {
  On("StartCutsceneHasEnded", {Record("IsplayedStart"), SayOnce(0)});
  OnEveryStart({Finish(15, 0), Finish(14, 0)});

  On("BG1CameraOff", Finish(15, 1));
  OnReplay("BG1CameraOff", Finish(15, 1));
  Milestone("BG1TurnOnDropSet", AllowDrop(14, 2));

  Milestone("BG3NumSolvingClueHasViewed", Call("dials.code.ClueViewed(0)"));
  On("BG3SolvingHasCompleted", {Arm(9, 0), OpenZoomShot(kSafeZoomShot, false)});
  OnReplay("BG3NumSolvingHasCompleted", Arm(9, 0));
  OnReplay("BG4SolvingSideHintHasViewed", Call("dials.code.ShowSolvingSideHint"));
  On("RemoveInventoryObjectAfterFewSec", Later(3.5f, TakeAway(kWallet, 0, true)));
  On("BG3ClueRemove", TakeAway(kWaybill));
  OnReplay("BG3ClueRemove", TakeAway(kWaybill));

  On("BG4AccesCardHasDropped", {CloseZoomShot(), Finish(19, 0)});
  OnReplay("BG4AccesCardHasDropped", Finish(19, 0));

  for (const Leg& leg : kJourney) NeedStep(leg.animation, leg.step);
  OnReplay("IsVibratorClicked", [this] { DriveOn(/*atOnce=*/true); });

  DeclareTasks();
}

void LevelManager_971::DeclareTasks() {
  // The live and replayed names differ in the case of one letter, so renaming one does not rename
  // the other.
  On("TaskOneHasCompleted", Later(1, CompleteTask(0, 1)));
  On("TasktwoHasCompleted", Later(1, CompleteTask(1, 2)));
  On("TaskthreeHasCompleted", Later(1, CompleteTask(2, kNoTask)));
  On("GameEndStartNew", PlayCutScene("cutscenes.parked"));
  OnReplay("TaskOnehasCompleted", CompleteTask(0, 1));
  OnReplay("TaskTwohasCompleted", CompleteTask(1, 2));
  // The task is completed before TaskShown is asked, and the closing scene runs again only if that
  // holds.
  OnReplay("TaskThreehasCompleted", {CompleteTask(2, kNoTask), If(TaskShown(2), Run("GameEndStartNew"))});
}

void LevelManager_971::PlayDialogueLater(int dialogue) {
  After(1, [this, dialogue] { SayOnce(dialogue); });
}

void LevelManager_971::ChangeBGEfect(int dialogue) { StartRoutine(Fading(dialogue)); }

Routine LevelManager_971::Fading(int dialogue) {
  FadeImage->Show();
  co_await tween::Fade(this, FadeImage, 1, 1);
  co_await tween::Fade(this, FadeImage, 0, 1);
  FadeImage->Hide();
  // PlayDialogueLater adds its own delay of 1, so the dialogue does not start the moment the image
  // is hidden.
  PlayDialogueLater(dialogue);
}

void LevelManager_971::VechileIncoming() {
  // After quitting in the middle of a leg, the replay has already sent the car on.
  if (!Hub().animationManager->IsPlaying()) DriveOn(/*atOnce=*/false);
}

// Handles one leg per call. If only step 3 of animation 14 is done, the car goes to room 1 for
// step 0 of animation 17; with all four done, nothing happens.
void LevelManager_971::DriveOn(bool atOnce) {
  for (const Leg& leg : kJourney) {
    if (StepDone(leg.animation, leg.step)) continue;
    GoToRoom(leg.room, /*withEffect=*/!atOnce);
    if (atOnce) {
      Play(leg.animation, leg.step);
    } else {
      After(0.5f, [this, leg] { Finish(leg.animation, leg.step); });
    }
    return;
  }
}

}  // namespace tolv::levels
