/*
 * Counts the seconds spent in a level and shows them as a clock. The count resumes from the
 * level's entry in the chapter's timer record, grows by each frame's delta, and goes back to that
 * record at intervals.
 */
#include "level/core/hud/timer_manager.h"

#include "data/records/counts.h"
#include "engine/render/label.h"
#include "level/core/base_level_manager.h"
#include "level/core/save/save_manager.h"

namespace tolv::level {
namespace {

constexpr float kFirstSaveSeconds = 1;
constexpr float kSaveInterval = 60;

}  // namespace

TOLV_COMPONENT(TimerManager);

void TimerManager::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(TimerText, IsStopTimer);
  TOLV_OPERATIONS(StopTimer, UpdateTimerData);
}

void TimerManager::OnCreate() {
  SaveManager& saves = SaveManager::Get();
  saves.LoadTimerData(Hub().GetFolderName());
  if (const auto* saved = FindEntry(saves.levelTimerData.JSONLevelTimer, Hub().CurrentLevelName))
    Timer = data::SoundSeconds(saved->value);
  SetTimerText();
}

void TimerManager::OnStart() {
  Every(kFirstSaveSeconds, kSaveInterval, [this] { UpdateTimerData(); });
}

void TimerManager::OnUpdate() {
  if (IsStopTimer) return;
  Timer += Time::Delta();
  SetTimerText();
}

void TimerManager::UpdateTimerData() {
  // A stopped timer writes nothing, so an entry removed by a level reset does not come back with
  // the next periodic save.
  if (IsStopTimer) return;
  SaveManager& saves = SaveManager::Get();
  EntryFor(saves.levelTimerData.JSONLevelTimer, Hub().CurrentLevelName).value = Timer;
  saves.SaveTimerData(Hub().GetFolderName());
}

void TimerManager::SetTimerText() {
  // Rounds to milliseconds, then drops the fraction: 3725.4 gives 3725 and shows 01:02:05. Hours
  // wrap after a day, so 90000 seconds show 01:00:00.
  const auto seconds = std::llround(static_cast<double>(Timer) * 1000) / 1000;
  if (TimerText)
    TimerText->SetText(fmt::format("{:02}:{:02}:{:02}", seconds / 3600 % 24, seconds / 60 % 60, seconds % 60));
}

}  // namespace tolv::level
