#pragma once

#include "engine/engine.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "startup/downloads/content_download_progress.h"

namespace tolv::menu {

// One level on a chapter's page, as a stop on the path or a photograph on the board.
class LevelSelect : public Component {
 public:
  void Describe(Description& d) override;

  // Takes a released level of the current chapter.
  void SetLevel(int globalNumber, const PictureName& emblem);
  int Level() const { return level_; }
  void updateState();
  // Opens the level, or offers to unlock it.
  void LevelSelection();
  // The joystick's highlight.
  void SetHighlighted(bool on);

  Ref<Image> slotImg;  // The state's badge.
  Ref<Image> emblemImage;
  Ref<Label> LevelNumberText;
  Ref<Label> titleText;
  Ref<Object> LockImg;
  Ref<Object> StarObject;
  std::vector<Ref<Object>> Stars;
  Ref<Object> CurrentLevelAnim;
  Ref<startup::ContentDownloadProgress> downloadProgress;

  // Only a stop on the path has these.
  Ref<Object> face;
  Ref<Object> OuterGlowValueCorrect;
  Ref<Object> OuterGlowWrong;

 protected:
  void OnCreate() override;

 private:
  int level_ = 0;
  bool highlighted_ = false;
};

}  // namespace tolv::menu
