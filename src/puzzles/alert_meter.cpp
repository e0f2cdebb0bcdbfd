/*
 * Drives AlertRules from the scene's calls and the frame's time, and shows the result after each
 * change. Being caught starts a dark spell that ends in a delayed callback; until then `caught`
 * makes StartAlert and Clear return at once, and OnUpdate does nothing because Advance has cleared
 * `watched`.
 */
#include "puzzles/alert_meter.h"

#include "engine/render/image.h"
#include "level/core/base_level_manager.h"
#include "level/interaction/closeups/zoom_shot_manager.h"

namespace tolv::puzzles {

void AlertMeter::Describe(Description& d) {
  LevelComponent::Describe(d);
  TOLV_FIELDS(meter, shown, blackScreen, fillSeconds, caughtAt, darkSeconds, caughtSound, onCaught);
  TOLV_OPERATIONS(StartAlert, StopAlert, Clear);
}

void AlertMeter::OnLoad(Problems& problems) {
  if (!meter || !blackScreen) return problems.Add(Self().where, "needs a meter and a black screen");
  rules_ = AlertRules{.fillSeconds = fillSeconds, .caughtAt = caughtAt};
  blackScreen->SetActive(false);
  Show();
}

void AlertMeter::StartAlert() {
  if (rules_.caught) return;
  rules_.watched = true;
  Show();
}

void AlertMeter::StopAlert() {
  rules_.watched = false;
  Show();
}

void AlertMeter::Clear() {
  if (rules_.caught) return;
  rules_.Reset();
  Show();
}

void AlertMeter::OnUpdate() {
  if (!rules_.watched) return;
  // With 5 seconds to fill and caughtAt at 0.9, this turns true once the exposure passes 4.5
  // seconds.
  if (!rules_.Advance(Time::Delta())) return Show();
  Audio::Get().Play(caughtSound);
  blackScreen->SetActive(true);
  Show();
  After(darkSeconds, [this] {
    blackScreen->SetActive(false);
    // Comes before onCaught, so that a handler that calls StartAlert is not turned away by
    // `caught`.
    rules_.Reset();
    if (Hub().zoomShotManager) Hub().zoomShotManager->CloseAllZoomShots();
    Show();
    onCaught.Raise();
  });
}

void AlertMeter::Show() {
  meter->SetFillAmount(rules_.Fill());
  if (shown) shown->SetActive(rules_.Fill() > 0 || rules_.watched);
}

TOLV_COMPONENT(AlertMeter);

}  // namespace tolv::puzzles
