#pragma once

#include <map>
#include <memory>

#include "engine/engine.h"
#include "platform/core/result.h"

namespace tolv::startup {

// Downloads chapters and single levels ahead of play, and deletes them again. There is one, kept across scenes.
// Chapters go by their number from 1, levels by their global number.
class ContentDownloadManager : public Component {
 public:
  static ContentDownloadManager& Get();
  // The chapter's released levels that are not built in, in order.
  static std::vector<int> GetTolvPaths(int chapter);

  void OnStartDownloadTolvChapter(int chapter);
  // `bLog` sends the analytics event.
  void OnStartDownloadTolvLevel(int chapter, int level, bool bLog);
  // The level that is on its way still finishes.
  void CancelTolvChapter(int chapter);
  void DeleteTolvChapter(int chapter);
  void DeleteTolvLevel(int chapter, int level);

  // The text key that says why the last download of the chapter or level failed; empty unless it did, and once it is
  // tried again.
  std::string FailureKey(bool chapter, int number) const;
  // Notes a level's failure that a download elsewhere met.
  void NoteLevelFailure(int level, const platform::Status& failure);

  // Brings the level's text pack up to date from either address. It ends whether or not that worked.
  Operation<> DownloadTolvLocalizationFile(int level);

  // Progress is in percent. The completed events follow a deletion too.
  Event<int> OnTolvChapterDownloadStarted;
  Event<int, float> OnTolvChapterDownloadProgress;
  Event<int> OnTolvChapterDownloadCompleted;
  Event<int, const std::string&> OnTolvChapterDownloadFailed;
  Event<int> OnTolvLevelDownloadStarted;
  Event<int, float> OnTolvLevelDownloadProgress;
  Event<int> OnTolvLevelDownloadCompleted;
  Event<int, const std::string&> OnTolvLevelDownloadFailed;

  // Raised by the widgets and answered by the pop-up: (chapter), (chapter, size), and twice (chapter, level).
  Event<int> ShowDownloadChapterPopUp;
  Event<int, const std::string&> ShowDeleteChapterPopUp;
  Event<int, int> ShowDownloadLevelPopUp;
  Event<int, int> ShowDeleteLevelPopUp;

 protected:
  void OnCreate() override;
  void OnStart() override { StartRoutine(Resume()); }

 private:
  struct LevelDownload {
    int percent = 0;
    bool ended = false;
    bool succeeded = false;
    bool fetched = false;  // It was not in the cache already.
    platform::Status failure;
  };

  Routine Resume();
  std::shared_ptr<const LevelDownload> StartLevel(int level, bool bLog);
  Routine DownloadLevel(int level, bool bLog, std::shared_ptr<LevelDownload> state);
  Routine DownloadTexts(int level, Operation<> done);
  Routine DownloadChapter(int chapter);
  void FailChapter(int chapter, const std::string& message);
  bool MayDeleteFrom(int chapter) const;
  void RemoveLevel(int level);

  std::map<int, TaskHandle> chapters_;
  std::map<int, std::shared_ptr<LevelDownload>> levels_;
  std::map<int, std::string> chapterFailures_;
  std::map<int, std::string> levelFailures_;
};

}  // namespace tolv::startup
