/*
 * Hides the graffiti buttons whose indices the level's record already holds, and turns a tap on
 * another into an entry in that record. A tap hides the button, writes the count and restarts the
 * routine that slides the panel in and out. The record is saved only when the index is new.
 */
#include "level/core/features/graffiti_manager.h"

#include "engine/render/label.h"
#include "engine/ui/button.h"
#include "level/core/base_level_manager.h"

namespace tolv::level {
namespace {

constexpr float kShownX = 165;
constexpr float kHiddenX = -550;
constexpr float kSlideSeconds = 1;
constexpr float kHoldSeconds = 2.5f;

}  // namespace

TOLV_COMPONENT(GraffitiManager);

void GraffitiManager::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(Graffiti, GraffitiPanel, CollectText);
}

void GraffitiManager::OnStart() {
  for (int index = 0; index < std::ssize(Graffiti); ++index) {
    Graffiti[index]->onClick.Add(this, [this, index] { OnClickGraffiti(index); });
    if (Contains(Hub().Record().graffitiCollected, index)) Graffiti[index]->Self().Hide();
  }
}

void GraffitiManager::OnClickGraffiti(int index) {
  Graffiti.at(index)->Self().Hide();
  if (AddOnce(Hub().Record().graffitiCollected, index)) Hub().SaveLevelData();
  CollectText->SetText(std::to_string(Hub().Record().graffitiCollected.size()));
  // A tap while the panel is out replaces the running routine and its slide, so the earlier one
  // cannot hide the panel during the new showing.
  StopRoutines();
  tween::Kill(this);
  StartRoutine(ShowingCount());
}

Routine GraffitiManager::ShowingCount() {
  GraffitiPanel->Show();
  co_await tween::MoveX(this, GraffitiPanel, kShownX, kSlideSeconds);
  co_await WaitSeconds(kHoldSeconds);
  co_await tween::MoveX(this, GraffitiPanel, kHiddenX, kSlideSeconds);
  GraffitiPanel->Hide();
}

}  // namespace tolv::level
