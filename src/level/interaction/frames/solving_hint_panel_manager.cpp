/*
 * Shows two kinds of help: a panel with one hint page at a time, and a phone that comes up with a
 * clue and goes down by itself. Everything for the panel ends in ShowHeaded. The phone's moves run
 * as a single routine, kept in phone_, and each new move stops the one before it.
 */
#include "level/interaction/frames/solving_hint_panel_manager.h"

#include "engine/anim/animator.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "level/core/base_level_manager.h"
#include "level/interaction/closeups/zoom_shot_manager.h"

namespace tolv::level {

namespace {

constexpr char kHintHeading[] = "Frame_Hint";

}  // namespace

TOLV_COMPONENT(SolvingHintPanelManager);

void SolvingHintPanelManager::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(SolvingHintCanvas, title, pages, SolvingHints, phoneSolvingClue, OnCloseSolving);
  TOLV_OPERATIONS(ShowSolvingHints, ShowPicture, OnClickCloseSolvingButton, ShowSolvingClueScanning, ShowClue);
}

void SolvingHintPanelManager::OnLoad(Problems& problems) {
  if (!pages || !SolvingHintCanvas) return problems.Add(Self().where, "the hint panel needs its canvas and pages");
  // Hints listed in the scene are kept; otherwise the pages' children serve, in their order.
  if (!SolvingHints.empty()) return;
  for (Object* page : pages->Children()) SolvingHints.emplace_back(page);
}

void SolvingHintPanelManager::OnStart() {
  const BaseLevelManager* hub = FindHub();
  if (!hub || !hub->zoomShotManager) return;
  // A clue held up over the next close-up would hide it, or the lock that the clue is for.
  hub->zoomShotManager->OnZoomShotOpening.Add(this, [this] { LowerPhone(); });
  hub->zoomShotManager->OnZoomShotOpenNew.Add(this, [this] { LowerPhone(); });
}

void SolvingHintPanelManager::ShowSolvingHints(int index) {
  // With three hints, 0 to 2 pick a page; another index opens the panel with every page hidden.
  ShowPicture(index >= 0 && index < std::ssize(SolvingHints) ? SolvingHints[index].Get() : nullptr);
}

void SolvingHintPanelManager::ShowPicture(Object* picture) { ShowHeaded(picture, kHintHeading); }

void SolvingHintPanelManager::ShowHeaded(Object* picture, const TextKey& heading) {
  if (title) title->SetKey(heading);
  // The loop below looks only at children of `pages`, so a picture from elsewhere has to move
  // there first, and stays.
  if (picture && picture->Parent() != pages) picture->SetParent(*pages, Object::Keep::kLocal);
  for (Object* page : pages->Children()) page->SetActive(page == picture);
  SolvingHintCanvas->Show();
}

void SolvingHintPanelManager::OnClickCloseSolvingButton() {
  OnCloseSolving.Raise();
  SolvingHintCanvas->Hide();
}

void SolvingHintPanelManager::ShowSolvingClueScanning(int spriteIndex, bool canShow) {
  if (!canShow) return;
  // An index goes through ShowClue, which sets the picture and comes back here with -1, meaning
  // the picture already in place.
  if (spriteIndex != -1) return ShowClue(phoneSolvingClue.SolvingClues.at(spriteIndex));
  // An earlier routine would otherwise lower the phone in the middle of the new clue.
  phone_.Stop();
  phone_ = StartRoutine(MovingPhone(true));
}

void SolvingHintPanelManager::ShowClue(const PictureName& picture) {
  phoneSolvingClue.ClueImage->SetPicture(picture);
  ShowSolvingClueScanning(-1, true);
}

void SolvingHintPanelManager::LowerPhone() {
  if (!phoneUp_) return;
  phone_.Stop();
  phone_ = StartRoutine(MovingPhone(false));
}

Routine SolvingHintPanelManager::MovingPhone(bool up) {
  if (up) {
    phoneUp_ = true;
    Audio::Get().Play("scan");
    phoneSolvingClue.Canvas->Show();
    phoneSolvingClue.animator->SetTrigger("Phone Up");
    co_await WaitSeconds(6);
  }
  // Cleared as the descent begins, so that a close-up opening now does not make LowerPhone start
  // it over.
  phoneUp_ = false;
  Audio::Get().Play("whoosh");
  phoneSolvingClue.animator->SetTrigger("Phone Down");
  // Leaves the descent two seconds to be seen before the canvas goes.
  co_await WaitSeconds(2);
  phoneSolvingClue.Canvas->Hide();
}

}  // namespace tolv::level
