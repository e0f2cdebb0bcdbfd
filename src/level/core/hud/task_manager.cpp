#include "level/core/hud/task_manager.h"

#include "data/records/entries.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/ui/pointer.h"
#include "level/core/base_level_manager.h"
#include "level/core/features/spot_difference_manager.h"
#include "level/core/hud/level_phone.h"
#include "level/core/hud/progress_manager.h"
#include "level/core/hud/timer_manager.h"
#include "level/cutscenes/dialogue/dialogue_box.h"
#include "level/interaction/closeups/inner_panel_manager.h"
#include "level/interaction/closeups/zoom_shot_manager.h"

namespace tolv::level {
namespace {

constexpr float kCompletedSeconds = 1.8f;
constexpr float kSwitchSeconds = 0.3f;
constexpr float kReadSeconds = 2;
constexpr float kFlashSeconds = 5;
constexpr float kLowerSeconds = 0.3f;
constexpr float kRiseSeconds = 0.4f;  // The phone's slide in.

}  // namespace

TOLV_COMPONENT(TaskManager);

void TaskManager::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(startEndTextPanel, levelPhone, SpotDiffSprite, TaskCompletedText, LastStepText, NextText, NextSprite,
              TaskTexts, TaskStartSprites, TaskEndSprites, HasStartingText, onTaskAnnounced, OnAllTaskShown,
              OnStartTextShown, OnEndTextShown);
  TOLV_OPERATIONS(ShowTaskCompleted, JustShowTask, ShowPhoneUp, OnCardTapped, SetCurrentTaskIndex, ShowStartingText,
                  ShowEndingText, CloseStartEndText, HideStartEndText, OpenSpotDifference);
}

void TaskManager::OnLoad(Problems& problems) {
  if (TaskStartSprites.size() > TaskTexts.size() || TaskEndSprites.size() > TaskTexts.size()) {
    problems.Add(Self().where, "there are more task pictures than tasks");
  }
  IsTaskShown.assign(TaskTexts.size(), false);
  HasStartingText = HasStartingText || !startEndTextPanel.StartLocalizationText.empty();
  const bool hasSpotGame = Hub().Self().FindBelow<SpotDifferenceManager>() != nullptr;
  levelPhone->pageButtons->SetActive(hasSpotGame);
  levelPhone->PhoneUpButton->SetActive(hasSpotGame || !TaskTexts.empty());
  if (!SpotDiffSprite.empty()) levelPhone->SpotDiffImage->SetPicture(SpotDiffSprite);
}

void TaskManager::OnStart() {
  const LevelData& record = Hub().Record();
  if (HasStartingText && !record.isStartTextShown && !record.isEndTextShown) ShowStartingText();
  // A phone that is up only to show the task would stand over the close-up that the player has turned to.
  if (ZoomShotManager* shots = Hub().zoomShotManager) {
    shots->OnZoomShotOpening.Add(this, [this] { LowerFlash(); });
    shots->OnZoomShotOpenNew.Add(this, [this] { LowerFlash(); });
  }
  for (DialogueBox* box : Hub().Self().FindAllBelow<DialogueBox>()) dialogues_.emplace_back(box);
  // A card that is up only to show the task stands over part of the room: the player's next touch puts it away. One
  // on the room is the card's alone (the phone's catcher takes it); one on the HUD or the bag, or one made while the
  // card still slides in, goes on to whatever it touched.
  Pointer::Get().anyDown.Add(this, [this](const PointerEvent& event) { OnPressElsewhere(event); });
  // The card comes up by itself once to say what is left; a completion under way says it as it shows the next task.
  if (ProgressManager* progress = Hub().progressManager; progress && !LastStepText.empty()) {
    progress->onLastLeft.Add(this, [this] { JustShowTask(); });
  }
}

bool TaskManager::IsLastLeft() const {
  return !LastStepText.empty() && Hub().progressManager && Hub().progressManager->IsLastLeft();
}

void TaskManager::LoadTaskSaveData() {
  for (const int index : Hub().Record().completedTaskIndex) {
    if (IsTask(index)) IsTaskShown[index] = true;
  }
  CurrentTaskIndex = Hub().Record().currentTaskIndex;
}

void TaskManager::SetCurrentTaskIndex(int index) {
  Hub().Record().currentTaskIndex = CurrentTaskIndex = index;
  Hub().SaveLevelData();
}

void TaskManager::ShowCurrentTask() {
  const bool allDone = !IsTaskShown.empty() && !Contains(IsTaskShown, false);
  if (IsLastLeft()) {
    const int task = IsTask(CurrentTaskIndex) ? CurrentTaskIndex : static_cast<int>(TaskTexts.size()) - 1;
    return levelPhone->ShowTask(LastStepText, data::EntryAt(TaskStartSprites, task), false);
  }
  if (!allDone) return ShowTask(CurrentTaskIndex);
  if (!NextText.empty()) return levelPhone->ShowTask(NextText, NextSprite, false);
  const int last = static_cast<int>(TaskTexts.size()) - 1;
  PictureName picture = data::EntryAt(TaskEndSprites, last);
  if (picture.empty()) picture = data::EntryAt(TaskStartSprites, last);
  levelPhone->ShowTask(TaskCompletedText, picture, true);
}

void TaskManager::ShowTask(int index) {
  if (!IsTask(index)) return;
  levelPhone->ShowTask(IsLastLeft() ? LastStepText : TaskTexts[index], data::EntryAt(TaskStartSprites, index), false);
}

void TaskManager::ShowTaskCompleted(int currentTask, int nextTask) {
  if (!IsTask(currentTask) || IsTaskShown[currentTask]) return;
  flashing_.Stop();
  flashUp_ = cardUp_ = false;
  levelPhone->CatchTouches(false);
  StartRoutine(Completing(currentTask, nextTask));
}

bool TaskManager::CloseUpIsOpen() {
  const BaseLevelManager& hub = Hub();
  return (hub.zoomShotManager && hub.zoomShotManager->OpenedZoomShot) ||
         (hub.innerPanelManager && hub.innerPanelManager->OpenedInnerPanel);
}

bool TaskManager::SomeoneIsTalking() const {
  const Ref<Object>& note = startEndTextPanel.StartEndGameObject;
  if (note && note->IsVisible()) return true;
  return std::ranges::any_of(dialogues_, [](const Ref<DialogueBox>& box) { return box && box->Self().IsVisible(); });
}

Routine TaskManager::Completing(int currentTask, int nextTask) {
  ++completing_;
  PictureName picture = data::EntryAt(TaskEndSprites, currentTask);
  if (picture.empty()) picture = data::EntryAt(TaskStartSprites, currentTask);
  StartRoutine(Presenting(picture, nextTask));
  const auto waiting = [this](float seconds) {
    const double end = Time::Now() + seconds - Time::kTolerance;
    return WaitUntil([this, end] { return hurried_ || Time::Now() >= end; });
  };
  co_await waiting(kCompletedSeconds);
  if (nextTask != kNoTask) {
    SetCurrentTaskIndex(nextTask);
    co_await waiting(kSwitchSeconds);
  }
  co_await waiting(kReadSeconds + kLowerSeconds);
  if (--completing_ == 0) hurried_ = false;
  OnTaskShown(currentTask);
}

auto TaskManager::ShownFor(float seconds) {
  const double end = Time::Now() + seconds - Time::kTolerance;
  return WaitUntil([this, end] { return Time::Now() >= end || SomeoneIsTalking(); });
}

Routine TaskManager::Presenting(PictureName picture, int nextTask) {
  // The phone would come up over an open close-up and its close button, or under the box of somebody who is talking,
  // so it waits for the player to be back in the room and free, and begins again when somebody breaks in. One who
  // starts in the same frame is seen in the next. The task keeps its pace all the same.
  ++presenting_;
  co_await WaitFrame();
  for (bool interrupted = true; interrupted;) {
    co_await WaitUntil([this] { return !CloseUpIsOpen() && !SomeoneIsTalking(); });
    ++raised_;
    levelPhone->Raise();
    levelPhone->ShowTask(TaskCompletedText, picture, true);
    co_await ShownFor(kCompletedSeconds);
    if (nextTask != kNoTask && !SomeoneIsTalking()) ShowTask(nextTask);
    co_await ShownFor(kReadSeconds + (nextTask != kNoTask ? kSwitchSeconds : 0));
    interrupted = SomeoneIsTalking();
    if (raised_ == 1) levelPhone->Lower();
    // The next task has stood only as long as the sequence lasts: the phone's button keeps it for the player who was
    // looking at the room.
    if (nextTask != kNoTask && !interrupted) levelPhone->MarkTaskWaiting(true);
    co_await WaitSeconds(kLowerSeconds);
    if (--raised_ == 0) levelPhone->SetLevelPhoneCanvasState(false);
  }
  --presenting_;
}

void TaskManager::OnTaskShown(int index) {
  IsTaskShown[index] = true;
  if (AddOnce(Hub().Record().completedTaskIndex, index)) Hub().SaveLevelData();
  if (!Contains(IsTaskShown, false)) OnAllTaskShown.Raise();
}

void TaskManager::JustShowTask() {
  // A completion goes on to show the next task itself.
  if (completing_ > 0 || presenting_ > 0) return;
  flashing_.Stop();
  flashing_ = StartRoutine(Flashing(true));
  onTaskAnnounced.Raise();
}

void TaskManager::LowerFlash() {
  if (!flashUp_) return;
  flashing_.Stop();
  flashing_ = StartRoutine(Flashing(false));
}

Routine TaskManager::Flashing(bool up) {
  levelPhone->CatchTouches(false);
  bool wentByItself = false;
  if (up) {
    // Whoever is talking has the player's eyes: the task waits until they are done, even one who starts in the same
    // frame, and when somebody breaks in it makes way and comes back afresh afterwards. It would stand over an open
    // close-up's close button, so it waits for that to close too, and gives way to one that opens.
    flashUp_ = true;
    co_await WaitFrame();
    for (bool interrupted = true; interrupted;) {
      co_await WaitUntil([this] { return !SomeoneIsTalking() && !CloseUpIsOpen(); });
      dismissed_ = false;
      levelPhone->Raise();
      ShowCurrentTask();
      cardUp_ = true;
      const double end = Time::Now() + kFlashSeconds - Time::kTolerance;
      const auto over = [this, end] {
        return Time::Now() >= end || SomeoneIsTalking() || CloseUpIsOpen() || dismissed_;
      };
      // A touch while it still slides in was aimed at the room, which was all there was to see; once it stands, the
      // player's next touch on the room only puts it away.
      const double standing = Time::Now() + kRiseSeconds - Time::kTolerance;
      co_await WaitUntil([over, standing] { return over() || Time::Now() >= standing; });
      if (!over()) levelPhone->CatchTouches(true);
      co_await WaitUntil(over);
      cardUp_ = false;
      interrupted = !dismissed_ && SomeoneIsTalking();
      wentByItself = !dismissed_ && !interrupted && !CloseUpIsOpen();
      // It stood its whole time with the task on it: that task has been seen, and the phone's button no longer keeps
      // it as unread.
      if (wentByItself) levelPhone->MarkTaskWaiting(false);
      if (interrupted) levelPhone->Lower();
    }
  }
  flashUp_ = cardUp_ = false;
  // One that goes by itself still takes the touch aimed at it as it starts to slide away.
  levelPhone->Lower(wentByItself);
  co_await WaitSeconds(kLowerSeconds);
  levelPhone->SetLevelPhoneCanvasState(false);
}

void TaskManager::ShowPhoneUp() {
  // As a tap on the card does: the flash ends the way it always ends, and one still waiting to rise is not cut off.
  if (flashUp_) return OnCardTapped();
  levelPhone->MarkTaskWaiting(false);
  JustShowTask();
}

void TaskManager::OnCardTapped() {
  if (!flashUp_) return;
  dismissed_ = true;
  if (cardUp_) levelPhone->MarkTaskWaiting(false);
}

void TaskManager::OnPressElsewhere(const PointerEvent& event) {
  if (!cardUp_) return;
  // The card and the phone's button answer a touch of their own.
  if (const Object* pressed = event.pressed.Get()) {
    if (pressed->IsUnder(levelPhone->Self())) return;
    if (levelPhone->PhoneUpButton && pressed->IsUnder(*levelPhone->PhoneUpButton)) return;
  }
  dismissed_ = true;
  levelPhone->MarkTaskWaiting(false);
}

void TaskManager::OpenSpotDifference() {
  if (auto* game = Hub().Self().FindBelow<SpotDifferenceManager>()) game->SpotDifferenceOpen();
}

void TaskManager::ShowStartingText() {
  showsEndText_ = false;
  ShowText(startEndTextPanel.StartCharNameLocalizationText, startEndTextPanel.StartLocalizationText);
  Hub().ChangeBGAudioVolume(true);
}

void TaskManager::ShowEndingText() {
  showsEndText_ = true;
  if (Hub().timerManager) Hub().timerManager->StopTimer(true);
  ShowText(startEndTextPanel.EndCharNameLocalizationText, startEndTextPanel.EndLocalizationText);
}

void TaskManager::ShowText(const TextKey& name, const TextKey& text) {
  startEndTextPanel.CharacterNameText->SetKey(name);
  startEndTextPanel.CharacterNameText->Self().Parent()->SetActive(!name.empty());
  startEndTextPanel.StartEndText->SetKey(text);
  startEndTextPanel.StartEndGameObject->Show();
}

void TaskManager::CloseStartEndText() {
  // Saved before the listeners run: one that ends the level empties the record, and it must stay empty.
  (showsEndText_ ? Hub().Record().isEndTextShown : Hub().Record().isStartTextShown) = true;
  Hub().SaveLevelData();
  HideStartEndText();
  if (showsEndText_) return OnEndTextShown.Raise();
  Hub().ChangeBGAudioVolume(false);
  OnStartTextShown.Raise();
}

void TaskManager::HideStartEndText() { startEndTextPanel.StartEndGameObject->Hide(); }

}  // namespace tolv::level
