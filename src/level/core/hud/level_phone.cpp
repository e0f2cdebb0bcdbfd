/*
 * Turns calls to show, raise or lower the phone into canvas visibility, touch handling and
 * animator triggers, with raised_ as the shared state that lets a slide start only on a real
 * change between up and down.
 */
#include "level/core/hud/level_phone.h"

#include "engine/anim/animator.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/scene/layers.h"
#include "level/core/base_tolv_common_class.h"
#include "level/core/meta_game.h"

namespace tolv::level {

TOLV_COMPONENT(LevelPhone);

void LevelPhone::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(LevelPhoneCanvas, PhoneUpButton, animator, taskText, taskImage, tickGameObject, TaskPage,
              SpotDifferencePage, pageButtons, SpotDiffImage, cardCatcher, taskWaiting);
  TOLV_OPERATIONS(ShowTaskPage, ShowSpotDifferencePage, SetLevelPhoneCanvasState);
}

void LevelPhone::Raise() {
  SetLevelPhoneCanvasState(true);
  TakePointer(true);
  ShowTaskPage();
  if (!std::exchange(raised_, true)) animator->SetTrigger("Show Task");
}

void LevelPhone::Lower(bool keepsTouches) {
  // If touches are kept, a catcher that is on stays on through the slide, until
  // SetLevelPhoneCanvasState(false) turns it off.
  if (!keepsTouches) {
    TakePointer(false);
    CatchTouches(false);
  }
  if (std::exchange(raised_, false)) animator->SetTrigger("Hide Task");
}

void LevelPhone::CatchTouches(bool on) {
  if (cardCatcher) cardCatcher->SetActive(on);
}

void LevelPhone::TakePointer(bool on) {
  if (Group* group = LevelPhoneCanvas->Get<Group>()) group->takesPointer = on;
}

void LevelPhone::SetLevelPhoneCanvasState(bool shown) {
  LevelPhoneCanvas->SetActive(shown);
  if (!shown) CatchTouches(false);
  // Hiding clears the flag without a trigger, so the next Raise slides in again; showing leaves it
  // alone, as Raise must still find it false to set its trigger.
  raised_ = raised_ && shown;
}

void LevelPhone::ShowTask(const TextKey& text, const PictureName& picture, bool completed) {
  taskText->SetKey(text);
  tickGameObject->SetActive(completed);
  // An empty name leaves the picture set before in place.
  if (!picture.empty()) taskImage->SetPicture(picture);
  taskImage->Self().size = BaseTolvCommonClass::GetInventoryCollectImageSize(CurrentChapter());
}

void LevelPhone::MarkTaskWaiting(bool on) {
  if (taskWaiting) taskWaiting->SetActive(on);
}

void LevelPhone::ShowTaskPage() {
  SpotDifferencePage->Hide();
  TaskPage->Show();
}

void LevelPhone::ShowSpotDifferencePage() {
  TaskPage->Hide();
  SpotDifferencePage->Show();
}

}  // namespace tolv::level
