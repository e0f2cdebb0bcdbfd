#pragma once

#include "level/core/level_component.h"

namespace tolv::engine {
class Animator;
class Image;
class Label;
}  // namespace tolv::engine

namespace tolv::level {

// The phone that holds up a clue. Its animator has the triggers "Phone Up" and "Phone Down".
struct PhoneSolvingClue {
  Ref<Object> Canvas;
  Ref<Animator> animator;
  Ref<Image> ClueImage;
  std::vector<PictureName> SolvingClues;
  TOLV_RECORD(Canvas, animator, ClueImage, SolvingClues)
};

// The level's one panel for the hint pictures of solving steps.
class SolvingHintPanelManager : public LevelComponent {
 public:
  void Describe(Description& d) override;

  void ShowSolvingHints(int index);
  // Any object, which moves onto the panel, under the heading "Frame_Hint".
  void ShowPicture(Object* picture);
  // The same under a heading of its own, such as a frame's rules.
  void ShowHeaded(Object* picture, const TextKey& heading);
  void OnClickCloseSolvingButton();
  // Holds up clue `spriteIndex` on the phone; -1 for the one shown last.
  void ShowSolvingClueScanning(int spriteIndex, bool canShow);
  void ShowClue(const PictureName& picture);

  Ref<Object> SolvingHintCanvas;
  // Optional: the panel's heading.
  Ref<Label> title;
  // Holds the pictures.
  Ref<Object> pages;
  // By default the children of `pages`.
  std::vector<Ref<Object>> SolvingHints;
  PhoneSolvingClue phoneSolvingClue;
  Event<> OnCloseSolving;

 protected:
  void OnLoad(Problems& problems) override;
  void OnStart() override;

 private:
  // Up, for a while, and down; or only down.
  Routine MovingPhone(bool up);
  void LowerPhone();

  TaskHandle phone_;
  bool phoneUp_ = false;
};

}  // namespace tolv::level
