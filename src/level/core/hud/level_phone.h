#pragma once

#include "engine/engine.h"

namespace tolv::engine {
class Animator;
class Image;
class Label;
}  // namespace tolv::engine

namespace tolv::level {

// The phone that shows the current task and, in a level that has one, the way to the spot-the-difference game.
class LevelPhone : public Component {
 public:
  void Describe(Description& d) override;

  // Slides in on its task page, unless it is up already.
  void Raise();
  // Slides out; SetLevelPhoneCanvasState then hides it. On its way out it lets a touch through to what it uncovers,
  // unless it is still to take one aimed at it as it goes.
  void Lower(bool keepsTouches = false);
  // While a card that only shows the task stands, a touch on the room is the card's, and reaches nothing behind.
  void CatchTouches(bool on);
  void SetLevelPhoneCanvasState(bool shown);
  void ShowTask(const TextKey& text, const PictureName& picture, bool completed);
  void ShowTaskPage();
  void ShowSpotDifferencePage();
  // A task came up by itself and went again: the phone's button wears a mark until the player raises the phone.
  void MarkTaskWaiting(bool on);

  Ref<Object> LevelPhoneCanvas;
  Ref<Object> PhoneUpButton;
  Ref<Animator> animator;
  Ref<Label> taskText;
  Ref<Image> taskImage;
  Ref<Object> tickGameObject;
  Ref<Object> TaskPage;
  Ref<Object> SpotDifferencePage;
  Ref<Object> pageButtons;
  Ref<Image> SpotDiffImage;
  Ref<Object> cardCatcher;
  Ref<Object> taskWaiting;

 private:
  void TakePointer(bool on);

  bool raised_ = false;
};

}  // namespace tolv::level
