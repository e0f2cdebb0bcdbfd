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
  // Slides out; SetLevelPhoneCanvasState then hides it.
  void Lower();
  void SetLevelPhoneCanvasState(bool shown);
  void ShowTask(const TextKey& text, const PictureName& picture, bool completed);
  void ShowTaskPage();
  void ShowSpotDifferencePage();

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

 private:
  void TakePointer(bool on);

  bool raised_ = false;
};

}  // namespace tolv::level
