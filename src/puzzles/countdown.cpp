/*
 * Adds frame time to `elapsed` until it reaches the limit, and shows the rest as a bar and a
 * whole-number count. With `saves` set, starting, completing and passing time leave flags, which
 * OnStart reads back to resume. Each update while running first tests for the end, then advances
 * unless something holds the clock.
 */
#include "puzzles/countdown.h"

#include <algorithm>
#include <cmath>

#include "engine/render/image.h"
#include "engine/render/label.h"
#include "level/core/base_level_manager.h"
#include "level/interaction/frames/frame.h"
#include "level/interaction/inventory/inventory_object_manager.h"
#include "level/interaction/steps/animation_manager.h"

namespace tolv::puzzles {
namespace {

constexpr char kStarted[] = "StartCountdown";
constexpr char kCompleted[] = "processCompleted";
constexpr int kSecondsBetweenMarks = 5;

std::string MarkOf(int second) { return fmt::format("timerSave{}", second); }

}  // namespace

TOLV_COMPONENT(Countdown);

void Countdown::Describe(Description& d) {
  LevelComponent::Describe(d);
  TOLV_FIELDS(bar, timerBarImage, countdownTimeInSeconds, secondsPerCount, ShowValue, tickSound, warnings);
  TOLV_FIELDS(startsWhenShown, saves, onTimeOut);
  TOLV_OPERATIONS(StartCountdown, ProcessCompleted);
}

void Countdown::OnLoad(Problems& problems) {
  if (!bar || !timerBarImage || countdownTimeInSeconds <= 0 || secondsPerCount <= 0) {
    problems.Add(Self().where, "a countdown needs a bar, its image and some time");
  }
}

void Countdown::OnEnable() {
  if (startsWhenShown) StartCountdown();
}

void Countdown::OnDisable() {
  // A saving countdown keeps its elapsed time and running state when hidden.
  if (saves) return;
  running_ = false;
  elapsed = 0;
}

void Countdown::OnStart() {
  for (level::Frame* frame : Hub().Self().FindAllBelow<level::Frame>()) frames_.emplace_back(frame);
  if (!saves) return;
  // Every second is tried, since marks need not fall on multiples of five, and the latest one
  // found wins.
  for (int second = 1; second <= countdownTimeInSeconds; ++second) {
    if (Hub().HasFlag(MarkOf(second))) elapsed = static_cast<float>(second);
  }
  if (Hub().HasFlag(kStarted)) StartCountdown();
}

void Countdown::StartCountdown() {
  if (running_ || (saves && Hub().HasFlag(kCompleted))) return;
  if (saves) Hub().AddCustomStringToSaveData(kStarted);
  running_ = true;
  bar->Show();
  Show();
}

void Countdown::ProcessCompleted() {
  running_ = false;
  bar->Hide();
  if (saves) Hub().AddCustomStringToSaveData(kCompleted);
}

bool Countdown::IsHeld() const {
  const level::BaseLevelManager& hub = Hub();
  // Its rules are being read, or it has been won.
  const auto takesNoMoves = [](const Ref<level::Frame>& frame) {
    return frame && frame->IsOpen() && (frame->IsPaused() || frame->IsDecided());
  };
  return hub.GetIsInSettingsPage() || hub.GetIsInStorePage() || hub.IsBlocked() || hub.animationManager->IsPlaying() ||
         hub.inventoryObjectManager->IsCollecting() || std::ranges::any_of(frames_, takesNoMoves);
}

int Countdown::Count() const {
  // Rounding up keeps the count above 0 until the time is spent: with a limit of 90, 5 seconds per
  // count and 12 elapsed, 78 / 5 = 15.6 gives 16.
  return std::max(0, static_cast<int>(std::ceil((countdownTimeInSeconds - elapsed) / secondsPerCount)));
}

void Countdown::OnUpdate() {
  if (!running_) return;
  // Tested before advancing, so the update that reaches the limit still draws an empty bar and the
  // event follows on the next one, even if the clock is held by then.
  if (elapsed >= countdownTimeInSeconds) {
    running_ = false;
    bar->Hide();
    return onTimeOut.Raise();
  }
  if (!IsHeld()) Advance();
  Show();
}

void Countdown::Advance() {
  const int before = Count();
  elapsed += Time::Delta();
  if (Count() < before && !tickSound.empty()) Audio::Get().Play(tickSound);
  for (const CountdownWarning& warning : warnings) {
    // True only on the step that crosses the warning's count, so it also fires when a long frame
    // skips from 12 to 9 past a warning at 10.
    if (Count() <= warning.count && warning.count < before) Hub().ShowAlphaText(warning.text);
  }
  // `nextMark_` begins at 0, so the first counted step writes a mark at once; a mark at second 7
  // makes 12 the next.
  if (const int second = static_cast<int>(elapsed); saves && second >= nextMark_) {
    Hub().AddCustomStringToSaveData(MarkOf(second));
    nextMark_ = second + kSecondsBetweenMarks;
  }
}

void Countdown::Show() {
  timerBarImage->fillAmount = std::clamp(1 - elapsed / countdownTimeInSeconds, 0.0f, 1.0f);
  if (ShowValue) ShowValue->text = std::to_string(Count());
}

}  // namespace tolv::puzzles
