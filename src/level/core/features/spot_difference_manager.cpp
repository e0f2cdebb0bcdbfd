/*
 * Runs a timed round in which tapping a button below the boards finds a difference. OnLoad gathers
 * the buttons and counts their distinct names, and SpotDifferenceOpen resets the round and sets
 * running_, without which OnUpdate leaves the clock alone. Running out shows the lose canvas until
 * the reset button starts another round, while the last find saves the level's name and closes the
 * game after a pause. Delayed calls do both the restart and that closing, so a close or a reset
 * cancels those still waiting.
 */
#include "level/core/features/spot_difference_manager.h"

#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/render/particles.h"
#include "engine/ui/button.h"
#include "level/core/base_level_manager.h"
#include "level/core/save/save_manager.h"

namespace tolv::level {
namespace {

constexpr float kHurrySeconds = 5;
constexpr float kPauseSeconds = 1;
constexpr Color kHurryColor{1, 0, 0, 1};

}  // namespace

TOLV_COMPONENT(SpotDifferenceManager);

void SpotDifferenceManager::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(SpotDifferenceGameObject, SpotDifferenceLoseCanvas, SpotDifferenceBar, TimerText, boards, mark,
              CollectEffect, onCompleted);
  TOLV_OPERATIONS(SpotDifferenceOpen, SpotDifferenceClose, OnClickResetButton);
}

void SpotDifferenceManager::OnLoad(Problems& problems) {
  std::vector<std::string> names;
  for (const Ref<Object>& board : boards) {
    for (Button* button : board->FindAllBelow<Button>()) {
      const Ref<Object> spot = spots_.emplace_back(&button->Self());
      // Two boards with the same five names give ten spots but a total of 5.
      AddOnce(names, spot->name);
      button->onClick.Add(this, [this, spot] { OnDifferenceSpotted(*spot); });
    }
  }
  totalCount_ = static_cast<int>(names.size());
  if (totalCount_ == 0) problems.Add(Self().where, "there is no difference to spot");
}

void SpotDifferenceManager::OnStart() {
  SaveManager& saves = SaveManager::Get();
  saves.LoadSpotDifferenceData(Hub().GetFolderName());
  completed_ = Contains(saves.levelSpotDifference.JSONSpotDifference, Hub().CurrentLevelName);
}

void SpotDifferenceManager::SpotDifferenceOpen() {
  if (completed_) return;
  SpotDifferenceGameObject->Show();
  SpotDifferenceReset();
  StartAgain();
}

void SpotDifferenceManager::SpotDifferenceClose() {
  running_ = false;
  CancelCalls();
  SpotDifferenceGameObject->Hide();
}

void SpotDifferenceManager::OnClickResetButton() {
  SpotDifferenceReset();
  // A second tap on the button begins the pause anew, and does not leave two restarts waiting.
  CancelCalls();
  After(kPauseSeconds, [this] { StartAgain(); });
}

void SpotDifferenceManager::SpotDifferenceReset() {
  for (const Ref<Object>& spot : spots_) spot->Show();
  for (const Ref<Object>& found : std::exchange(marks_, {})) found->Destroy();
  currentCount_ = 0;
  SpotDifferenceBar->fillAmount = 0;
  timeLeft_ = kSeconds;
  ShowTime();
}

void SpotDifferenceManager::StartAgain() {
  SpotDifferenceLoseCanvas->Hide();
  running_ = true;
}

void SpotDifferenceManager::OnUpdate() {
  if (!running_) return;
  timeLeft_ -= Time::Delta();
  ShowTime();
  if (timeLeft_ > 0) return;
  running_ = false;
  SpotDifferenceLoseCanvas->Show();
}

void SpotDifferenceManager::ShowTime() {
  // The cast drops the fraction, so 4.9 shows as 4, in the hurry colour as it is below 5.
  TimerText->SetText(std::to_string(static_cast<int>(timeLeft_)));
  TimerText->color = timeLeft_ < kHurrySeconds ? kHurryColor : kWhite;
}

void SpotDifferenceManager::OnDifferenceSpotted(Object& spot) {
  // Hiding each spot of that name keeps one difference from being counted twice through another
  // board.
  for (const Ref<Object>& same : spots_) {
    if (same->name != spot.name) continue;
    same->Hide();
    marks_.emplace_back(&mark.Make(*same->Parent()))->SetWorldPosition(same->WorldBounds().Center());
  }
  CollectEffect->Self().SetWorldPosition(spot.WorldBounds().Center());
  CollectEffect->Play();
  // The last find leaves early, because whole percentages may fall short: with three differences
  // 100 / 3 is 33, so the bar goes 0.33, 0.66 and then 1 from the completion.
  if (++currentCount_ == totalCount_) return OnSpotDifferenceCompleted();
  const int wholePercent = currentCount_ * (100 / totalCount_);
  SpotDifferenceBar->fillAmount = static_cast<float>(wholePercent) / 100;
}

void SpotDifferenceManager::OnSpotDifferenceCompleted() {
  SaveManager& saves = SaveManager::Get();
  AddOnce(saves.levelSpotDifference.JSONSpotDifference, Hub().CurrentLevelName);
  saves.SaveSpotDifferenceData(Hub().GetFolderName());
  completed_ = true;
  running_ = false;
  SpotDifferenceBar->fillAmount = 1;
  After(kPauseSeconds, [this] { SpotDifferenceClose(); });
  onCompleted.Raise();
}

}  // namespace tolv::level
