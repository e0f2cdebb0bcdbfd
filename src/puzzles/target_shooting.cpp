/*
 * Runs a shooting game in which a shot is decided either at once or in flight. Without a sight,
 * Fire asks the rules and a hit moves no arrow; with one, Fire only looses the dart and OnUpdate
 * calls Arrive when its point gets there. `flight_` and `counting_` are clocks that stand below 0
 * when idle: the first carries a dart out, through its pause and into Back, the second holds a
 * stuck hit until Counted.
 */
#include "puzzles/target_shooting.h"

#include <cmath>
#include <numbers>

#include "engine/render/label.h"
#include "level/core/base_level_manager.h"

namespace tolv::puzzles {
namespace {

constexpr float kFlightSeconds = 0.3f;
constexpr float kPauseSeconds = 0.3f;
// A missed dart that meets the wall glances off it: this far aside and down, turning this much, as it falls away.
constexpr float kGlanceAside = 190;
constexpr float kGlanceDrop = 260;
constexpr float kGlanceDegrees = 240;
// How faded the fire button is while it waits for the dart.
constexpr float kWaitingAlpha = 0.45f;

}  // namespace

float SwingRules::Offset() const {
  if (period <= 0) return 0;
  // Starts in the middle: with a span of 300 and a period of 2.4 it is at 300 after 0.6 seconds
  // and back at 0 after 1.2.
  return span * std::sin(2 * std::numbers::pi_v<float> * elapsed / period);
}

bool SwingRules::InLine() const { return std::abs(Offset()) <= window; }

bool SwingRules::InLineAfter(float seconds) const {
  // A copy is advanced, so looking ahead does not move the real swing.
  SwingRules later = *this;
  later.Advance(seconds);
  return later.InLine();
}

bool SwingRules::Wrong() const { return wrongFrom > 0 && std::abs(Offset()) > wrongFrom; }

void SwingRules::Advance(float seconds) {
  elapsed += seconds;
  // Keeping the time within one period leaves the sine unchanged and stops the float from growing
  // until small frame steps are lost.
  if (period > 0) elapsed = std::fmod(elapsed, period);
}

void TargetShooting::Describe(Description& d) {
  LevelComponent::Describe(d);
  TOLV_FIELDS(target, arrow, miss, sight, arrows, count, note, button, missLines, laterLine, lastLine, span, window,
              period, wrongFrom, hitPause, lineSeconds, flag, shotSound, backSound, hitSound);
  TOLV_FIELDS(onHit, onWrong);
  TOLV_OPERATIONS(Fire);
}

void TargetShooting::OnLoad(Problems& problems) {
  if (!target || !arrow || !miss)
    return problems.Add(Self().where, "needs a target, an arrow and a place it misses to");
  arrowStart_ = arrow->position;
  arrowAngle_ = arrow->angle;
  targetStart_ = target->position;
  if (sight && Distance(miss->position, arrowStart_) <= 0)
    problems.Add(Self().where, "needs the place it misses to away from the arrow");
}

void TargetShooting::OnEnable() {
  swing_ = SwingRules{.span = span, .window = window, .period = period, .wrongFrom = wrongFrom};
  quiver_ = QuiverRules{};
  quiver_.hit = !flag.empty() && Hub().HasFlag(flag);
  flight_ = -1;
  counting_ = -1;
  noteLeft_ = 0;
  stuck_ = false;
  if (note) note->Self().SetActive(false);
  arrow->position = arrowStart_;
  arrow->angle = arrowAngle_;
  arrow->SetActive(true);
  for (Ref<Object>& icon : arrows) {
    if (icon) icon->SetActive(true);
  }
  ShowCount();
}

void TargetShooting::Fire() {
  if (sight) {
    if (!quiver_.Loose()) return;
    // The last miss's line has said its piece once the next dart is on its way.
    noteLeft_ = 0;
    if (note) note->Self().SetActive(false);
    Audio::Get().Play(shotSound);
    flight_ = 0;
    ShowCount();
    return;
  }
  switch (quiver_.Fire(swing_.InLine(), swing_.Wrong())) {
    case QuiverRules::Shot::kIgnored: return;
    case QuiverRules::Shot::kHit:
      Audio::Get().Play(hitSound);
      if (!flag.empty()) Hub().AddCustomStringToSaveData(flag);
      onHit.Raise();
      return;
    case QuiverRules::Shot::kMiss:
      Audio::Get().Play(shotSound);
      Spent();
      flight_ = 0;
      return;
    case QuiverRules::Shot::kWrong:
      Audio::Get().Play(shotSound);
      flight_ = 0;
      onWrong.Raise();
      return;
  }
}

// Asks only the swing, not the quiver, so it can be true while a dart is out and Fire would do
// nothing.
bool TargetShooting::WouldHit() const {
  if (!sight) return swing_.InLine();
  return swing_.InLineAfter(ArrivalSeconds());
}

float TargetShooting::PointReach() const { return arrow->Size().y * std::abs(arrow->scale.y) / 2; }

// Needs a sight: OnUpdate asks only while a dart is loosed, and Fire looses one only when there is
// a sight.
float TargetShooting::ArrivalSeconds() const {
  const Vec2 way = miss->position - arrowStart_;
  const float length = way.Length();
  if (length <= 0) return 0;
  const float ahead = Dot(sight->position - arrowStart_, way / length) - PointReach();
  // If `miss` is 600 away, the sight 350 along that way and the point 50 ahead of the arrow's
  // middle, 300 of 600 is left to fly: 0.15 seconds. The clamp keeps the answer within the flight,
  // so a loosed dart is decided before Back is called.
  return kFlightSeconds * std::clamp(ahead / length, 0.f, 1.f);
}

void TargetShooting::Arrive() {
  switch (quiver_.Arrive(swing_.InLine(), swing_.Wrong())) {
    case QuiverRules::Shot::kIgnored: return;
    case QuiverRules::Shot::kHit: {
      // The dart sticks in the target where it crosses the sight, and the target hangs still.
      const Vec2 way = (miss->position - arrowStart_).Normalized();
      // The target's sideways offset is added, so a target caught 20 to the right has the dart 20
      // to the right too.
      arrow->position = sight->position - way * PointReach() + Vec2(target->position.x - targetStart_.x, 0);
      flight_ = -1;
      stuck_ = true;
      ShowCount();
      Audio::Get().Play(hitSound);
      counting_ = std::max(hitPause, 0.f);
      if (counting_ == 0) Counted();
      return;
    }
    case QuiverRules::Shot::kWrong: onWrong.Raise(); return;
    case QuiverRules::Shot::kMiss: break;
  }
  // The quiver shows the dart gone as the miss is told, not once it has fallen back.
  Spent();
  // The rules have counted this miss already, so the first has index 0. A refill does not reset
  // `misses`, so the lines do not start over with each new quiver.
  const size_t line = static_cast<size_t>(quiver_.misses) - 1;
  TextKey said;
  if (quiver_.count < 1 && !lastLine.empty())
    said = lastLine;
  else if (line < missLines.size())
    said = missLines[line];
  else
    said = laterLine;
  if (note && !said.empty()) {
    note->SetKey(said);
    note->Self().SetActive(true);
    noteLeft_ = lineSeconds;
  }
}

void TargetShooting::Counted() {
  // Cleared before the event: if a listener puts this component away, OnDisable finds no hit
  // waiting and does not count it twice.
  counting_ = -1;
  if (!flag.empty()) Hub().AddCustomStringToSaveData(flag);
  onHit.Raise();
}

void TargetShooting::OnDisable() {
  // Put away in the moment before it counted, the hit still counts.
  if (counting_ >= 0 && FindHub()) Counted();
}

void TargetShooting::ShowButton() {
  if (!button) return;
  const bool ready = !quiver_.inFlight && !quiver_.hit && !quiver_.lost;
  button->alpha = ready ? 1.f : kWaitingAlpha;
}

void TargetShooting::OnUpdate() {
  ShowButton();
  if (counting_ >= 0) {
    counting_ -= Time::Delta();
    if (counting_ <= 0) Counted();
  }
  if (!quiver_.hit && !quiver_.lost) {
    swing_.Advance(Time::Delta());
    target->position = {targetStart_.x + swing_.Offset(), targetStart_.y};
  }
  if (noteLeft_ > 0) {
    noteLeft_ -= Time::Delta();
    if (noteLeft_ <= 0 && note) note->Self().SetActive(false);
  }
  if (flight_ < 0) return;
  flight_ += Time::Delta();
  const float t = std::clamp(flight_ / kFlightSeconds, 0.f, 1.f);
  arrow->position = arrowStart_ + (miss->position - arrowStart_) * t;
  // Decided in the frame in which the dart is drawn reaching the sight, by where the target is drawn in it.
  if (quiver_.loosed && flight_ >= ArrivalSeconds()) {
    Arrive();
    if (flight_ < 0) return;
  }
  if (flight_ < kFlightSeconds) return;
  if (sight) {
    // It glances off the wall, away from the target, and tumbles out of the sight.
    const float f = std::clamp((flight_ - kFlightSeconds) / kPauseSeconds, 0.f, 1.f);
    const float side = target->position.x > arrowStart_.x ? -1.f : 1.f;
    // The 0.3 makes it hop before it drops: at f = 0.15 it is 5.85 above `miss`, at 0.3 level
    // again, and at 1 it is 182 below.
    arrow->position = miss->position + Vec2(side * kGlanceAside * f, kGlanceDrop * f * (0.3f - f));
    arrow->angle = arrowAngle_ - side * kGlanceDegrees * f;
  } else {
    arrow->SetActive(false);
  }
  if (flight_ < kFlightSeconds + kPauseSeconds) return;
  Back();
}

void TargetShooting::Back() {
  flight_ = -1;
  Audio::Get().Play(backSound);
  arrow->position = arrowStart_;
  arrow->angle = arrowAngle_;
  arrow->SetActive(true);
  // Returned also frees the quiver for the next shot. Only a refill is redrawn here, since a miss
  // has lowered the number and hidden its icon already.
  if (quiver_.Returned()) {
    for (Ref<Object>& icon : arrows) {
      if (icon) icon->SetActive(true);
    }
    ShowCount();
  }
}

void TargetShooting::Spent() {
  if (quiver_.count >= 0 && quiver_.count < std::ssize(arrows) && arrows[quiver_.count])
    arrows[quiver_.count]->SetActive(false);
  ShowCount();
}

void TargetShooting::ShowCount() {
  // Loosed from a full quiver, the dart makes 10 show as 9; if it then misses, the count itself is
  // 9 and nothing more is taken off, so the number stays.
  const int away = quiver_.loosed || stuck_ ? 1 : 0;
  const int inQuiver = quiver_.count - away;
  if (away && inQuiver >= 0 && inQuiver < std::ssize(arrows) && arrows[inQuiver]) arrows[inQuiver]->SetActive(false);
  if (count) count->SetText(std::to_string(inQuiver));
}

TOLV_COMPONENT(TargetShooting);

}  // namespace tolv::puzzles
