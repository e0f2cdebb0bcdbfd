#pragma once

#include "data/chapters.h"
#include "engine/engine.h"

namespace tolv::engine {
class Image;
class Label;
}  // namespace tolv::engine

namespace tolv::startup {

// The download, progress and remove controls of a chapter or a level: the template pages/startup/download_widget. A
// part that the scene leaves unset is never touched.
class ContentDownloadProgress : public Component {
 public:
  void Describe(Description& d) override;

  void SetCurrentLevelCategory(data::EnumLevelCategory category);
  // Takes the level's chapter too.
  void SetCurrentLevelNumber(int level);
  void SetButtonStatus();

  void DownloadAllFilesProcess();
  void DeleteAllFilesProcess();
  void CancelAllFilesProcess();

  Ref<Object> AllParent;
  Ref<Object> DownloadButtonParent;
  Ref<Object> RemoveButtonParent;
  Ref<Object> CancelChapterParent;
  Ref<Object> DownloadProgressParent;
  Ref<Image> DownloadProgressImage;
  Ref<Object> DownloadedImageParent;
  Ref<Object> BundleSizeParent;
  Ref<Label> BundleSizeText;
  Ref<Label> DownloadCaption;  // "Download", or "Try again" after a failure, which FailureParent explains
  Ref<Object> FailureParent;
  Ref<Label> FailureText;
  int CurrentCategory = 0;  // The chapter's number.
  int CurrentLevelNumber = 0;
  bool IsDownloadChapter = true;
  bool CustomCurrentCategory = true;  // If not, it takes the current chapter each time it is shown.

 protected:
  void OnCreate() override;
  void OnEnable() override;

 private:
  std::string BundleSize() const;
};

}  // namespace tolv::startup
