/*
 * Runs the downloads of chapters and levels as routines and tells listeners about them through
 * events. A chapter takes its levels one after another through StartLevel, which joins a download
 * already under way, and watches the shared LevelDownload state until it ends. The maps hold what
 * runs now, while the lists in the game data hold what the save knows; Resume reconciles the two
 * at the start. Lists and failure keys are updated before the matching completed or failed event,
 * because listeners read them in their handlers.
 */
#include "startup/downloads/content_download_manager.h"

#include <algorithm>

#include "data/analytics/analytics.h"
#include "data/data_manager.h"
#include "data/utility/content_keys.h"
#include "data/utility/content_link.h"
#include "platform/platform.h"
#include "startup/downloads/content_cache.h"
#include "startup/progress.h"

namespace tolv::startup {
namespace {

using data::DataManager;
using platform::PackSource;
using platform::Platform;
namespace UtilityClass = data::UtilityClass;

// Tried in this order for both level packs and text packs; the second is used only when the first
// fails.
constexpr std::array kSources = {PackSource::kFirst, PackSource::kSecond};
constexpr const char* kLevelFailed = "Tolv Level Download Failed";
constexpr const char* kCancelled = "Tolv Common File Download Failed";

data::GameData& Game() { return DataManager::Get().gameData; }

bool Holds(const std::vector<int>& list, int value) { return std::ranges::count(list, value) > 0; }

// What the player is told of a failure, in a few words: what went wrong, as far as it is theirs to mend.
std::string KeyOf(const platform::Status& failure) {
  using platform::Failure;
  // Failures without a case of their own are put down to the connection.
  switch (failure.failure) {
    case Failure::kBadReply: return "Download_FailedDamaged";
    case Failure::kStorage: return "Download_FailedStorage";
    case Failure::kNotFound:
    case Failure::kHttp: return "Download_FailedMissing";
    default: return "Download_FailedConnection";
  }
}

}  // namespace

TOLV_COMPONENT(ContentDownloadManager);

ContentDownloadManager& ContentDownloadManager::Get() { return *InstanceOf<ContentDownloadManager>(); }

std::vector<int> ContentDownloadManager::GetTolvPaths(int chapter) {
  // Chapters count from 1 and categories from 0, so chapter 1 looks up category 0. A number
  // without a row gives an empty list, which callers treat as nothing to download.
  const data::Chapter* row = data::FindChapter(static_cast<data::EnumLevelCategory>(chapter - 1));
  if (!row) return {};
  std::vector<int> levels;
  for (int level = row->firstLevel; level <= row->LastLevel(); ++level) {
    if (data::IsLevelReleased(level) && !UtilityClass::CheckIsCurrentIsOfflineSendedData(level))
      levels.push_back(level);
  }
  return levels;
}

void ContentDownloadManager::OnCreate() {
  DataManager::Get().VersionCheckDue.Add(this, ContentCache::CheckVersionUpdate);
}

// Chapters that an earlier run left unfinished go on; single levels do not.
Routine ContentDownloadManager::Resume() {
  co_await WaitUntil([] { return DataManager::Get().HasStarted(); });
  // A listed level that has no entry in levels_ has no routine behind it in this run, so its mark
  // is left over and is dropped.
  std::erase_if(Game().DownloadingTolvLevels, [this](int level) { return !levels_.contains(level); });
  // Copied before the next line strips the list. OnStartDownloadTolvChapter then puts back each
  // chapter that it really starts, so one that no longer has levels to offer drops out.
  const std::vector<int> unfinished = Game().DownloadingTolvChapters;
  std::erase_if(Game().DownloadingTolvChapters, [this](int chapter) { return !chapters_.contains(chapter); });
  for (const int chapter : unfinished) OnStartDownloadTolvChapter(chapter);
}

std::string ContentDownloadManager::FailureKey(bool chapter, int number) const {
  // Chapters and levels have separate maps because the same number can stand for one of each.
  const auto& failures = chapter ? chapterFailures_ : levelFailures_;
  const auto found = failures.find(number);
  return found == failures.end() ? "" : found->second;
}

void ContentDownloadManager::NoteLevelFailure(int level, const platform::Status& failure) {
  levelFailures_[level] = KeyOf(failure);
}

void ContentDownloadManager::OnStartDownloadTolvChapter(int chapter) {
  if (chapters_.contains(chapter)) return Log::Info("Jor : Chapter Already Downloading: {}", chapter);
  // This check also protects DownloadChapter, which divides by the number of levels.
  if (GetTolvPaths(chapter).empty()) return Log::Info("Jor : Chapter Index Not Found In TolvKeyPaths: {}", chapter);
  chapterFailures_.erase(chapter);
  Log::Info("Jor : Downloading Tolv Chapter: {}", chapter);
  if (!Holds(Game().DownloadingTolvChapters, chapter)) Game().DownloadingTolvChapters.push_back(chapter);
  chapters_[chapter] = StartRoutine(DownloadChapter(chapter));
  DataManager::Get().SaveGameData();
  OnTolvChapterDownloadStarted.Raise(chapter);
}

Routine ContentDownloadManager::DownloadChapter(int chapter) {
  const std::vector<int> levels = GetTolvPaths(chapter);
  // Each level gets an equal band of the chapter's bar. With three levels the share is 33 and the
  // bands are 0 to 33, 33 to 66 and 66 to 99; the division drops the remainder, and the completed
  // event marks the end rather than a progress of 100.
  const int share = 100 / static_cast<int>(levels.size());
  int start = 0;
  bool fetchedAny = false;
  for (const int level : levels) {
    // No analytics for the single level, as the chapter sends one event of its own at the end. The
    // shared pointer keeps the state readable after DownloadLevel has taken it out of levels_.
    const std::shared_ptr<const LevelDownload> download = StartLevel(level, false);
    for (co_await WaitFrame(); !download->ended; co_await WaitFrame()) {
      const int percent = RemapToInteger(static_cast<float>(download->percent), 0, 100, start, start + share);
      OnTolvChapterDownloadProgress.Raise(chapter, static_cast<float>(percent));
    }
    if (!download->succeeded) {
      // Noted before FailChapter raises its event, so that a listener asking FailureKey finds the
      // reason. A cancelled chapter skips this step and so shows no failure.
      chapterFailures_[chapter] = KeyOf(download->failure);
      co_return FailChapter(chapter, kLevelFailed);
    }
    // One level that had to be fetched is enough for the chapter's analytics event; a chapter
    // found wholly in the cache sends none.
    fetchedAny |= download->fetched;
    start += share;
  }
  chapters_.erase(chapter);
  std::erase(Game().DownloadingTolvChapters, chapter);
  if (!Holds(Game().DownloadedTolvChapters, chapter)) Game().DownloadedTolvChapters.push_back(chapter);
  DataManager::Get().SaveGameData();
  OnTolvChapterDownloadCompleted.Raise(chapter);
  if (fetchedAny) UtilityClass::AnalyticsChapterBundleDownload(chapter);
}

void ContentDownloadManager::CancelTolvChapter(int chapter) { FailChapter(chapter, kCancelled); }

void ContentDownloadManager::FailChapter(int chapter, const std::string& message) {
  // Stops the chapter's routine alone. Level routines are started separately and run on. If the
  // chapter is not running, there is nothing to extract, but the list is still cleaned and the
  // event raised.
  if (const auto running = chapters_.extract(chapter)) running.mapped().Stop();
  std::erase(Game().DownloadingTolvChapters, chapter);
  DataManager::Get().SaveGameData();
  OnTolvChapterDownloadFailed.Raise(chapter, message);
}

void ContentDownloadManager::OnStartDownloadTolvLevel(int chapter, int level, bool bLog) {
  // A level outside the chapter, built in or not yet released is ignored without an event.
  if (!Holds(GetTolvPaths(chapter), level)) return;
  Log::Info("Jor : Downloading Tolv Level: {} {}", level, chapter);
  StartLevel(level, bLog);
  DataManager::Get().SaveGameData();
}

// Joins the level's download if one is under way.
std::shared_ptr<const ContentDownloadManager::LevelDownload> ContentDownloadManager::StartLevel(int level, bool bLog) {
  ContentCache::MarkDownloading(level);
  levelFailures_.erase(level);
  // An existing entry is kept, and the newly made state is then discarded. In that case the bLog
  // of the first caller stands, since no second routine starts.
  const auto [entry, isNew] = levels_.try_emplace(level, std::make_shared<LevelDownload>());
  // Copied out of the map before the routine starts, because DownloadLevel erases the entry when
  // it ends.
  const std::shared_ptr<LevelDownload> state = entry->second;
  if (isNew) StartRoutine(DownloadLevel(level, bLog, state));
  OnTolvLevelDownloadStarted.Raise(level);
  return state;
}

Routine ContentDownloadManager::DownloadLevel(int level, bool bLog, std::shared_ptr<LevelDownload> state) {
  // The texts come first, and the wait ends even if they could not be had, so their failure does
  // not hold back the level's pack.
  const Operation<> texts = DownloadTolvLocalizationFile(level);
  co_await texts;
  OnTolvLevelDownloadStarted.Raise(level);  // Its own pack begins.

  platform::PackStore& packs = Platform::Get().GetPacks();
  const std::string pack = data::UtilityClass::LevelPack(level);
  platform::Result<std::string> folder;
  for (const PackSource source : kSources) {
    const auto query = packs.DownloadSize(pack, source);
    const auto size = co_await query;
    // Carries a failed size query into the result, so that the checks below treat it like a failed
    // download. After a good query, the download's own result replaces it.
    folder = platform::Status(size);
    if (size.Ok()) {
      // A size of 0 means that nothing is left to fetch, and then no analytics event is sent.
      state->fetched = size.value > 0;
      data::ContentRewrite::ChangeContentLoadMethod(source == PackSource::kSecond);
      const auto download = packs.Download(pack, source);
      // Polled frame by frame rather than awaited, so that the percentage can be published on the
      // way. DownloadChapter reads the same number to fill its band.
      while (!download.IsDone()) {
        state->percent = InBand(download, 0, 100);
        OnTolvLevelDownloadProgress.Raise(level, static_cast<float>(state->percent));
        co_await WaitFrame();
      }
      folder = download.Result();
    }
    if (folder.Ok()) break;
    Log::Warning("Jor : Failed To Download Level {} {}", level, folder.error);
  }

  // The outcome is complete before the entry leaves levels_ and before any event. A listener that
  // starts the level again therefore gets a fresh download instead of joining the finished one.
  state->ended = true;
  state->succeeded = folder.Ok();
  state->failure = platform::Status(folder);
  levels_.erase(level);
  if (!folder.Ok()) {
    NoteLevelFailure(level, folder);
    std::erase(Game().DownloadingTolvLevels, level);
    co_return OnTolvLevelDownloadFailed.Raise(level, kLevelFailed);
  }
  // Moves the level to the downloaded list and saves, so that listeners to the completed event
  // already find it there.
  ContentCache::AddLevelFolderName(level, folder.value);
  OnTolvLevelDownloadCompleted.Raise(level);
  if (bLog && state->fetched) UtilityClass::AnalyticsLevelBundleDownload(level);
}

Operation<> ContentDownloadManager::DownloadTolvLocalizationFile(int level) {
  Operation<> done;
  // The operation goes to the routine by value, and the caller awaits the one returned;
  // DownloadTexts completes it.
  StartRoutine(DownloadTexts(level, done));
  return done;
}

Routine ContentDownloadManager::DownloadTexts(int level, Operation<> done) {
  const std::string pack = data::UtilityClass::TextPack(level);
  for (const PackSource source : kSources) {
    const auto download = Platform::Get().GetTextPacks().Download(pack, source);
    const auto folder = co_await download;
    if (folder.Ok()) break;
    Log::Warning("Jor : Failed to download Localization ContentPack from {}: {}",
                 source == PackSource::kFirst ? "primary URL" : "fallback URL as well", folder.error);
  }
  // Reached after success and after both sources have failed alike; without it, DownloadLevel
  // would wait for ever.
  done.Complete();
}

bool ContentDownloadManager::MayDeleteFrom(int chapter) const {
  if (chapters_.contains(chapter)) Log::Info("Jor : Chapter is still downloading: {}", chapter);
  return !chapters_.contains(chapter);
}

void ContentDownloadManager::DeleteTolvChapter(int chapter) {
  if (!MayDeleteFrom(chapter)) return;
  // The erase doubles as the test: no entry removed means that the chapter was not downloaded, and
  // no file is touched.
  if (!std::erase(Game().DownloadedTolvChapters, chapter))
    return Log::Info("Jor : Chapter not downloaded: {}", chapter);
  // Takes in levels that were downloaded singly as well, since they belong to the same chapter.
  for (const int level : GetTolvPaths(chapter)) RemoveLevel(level);
  DataManager::Get().SaveGameData();
  OnTolvChapterDownloadCompleted.Raise(chapter);
  Log::Info("Jor : Deleted Tolv Chapter {}", chapter);
  UtilityClass::AnalyticsChapterBundleDelete(chapter);
}

void ContentDownloadManager::DeleteTolvLevel(int chapter, int level) {
  if (!MayDeleteFrom(chapter) || !Holds(GetTolvPaths(chapter), level)) return;
  if (!Holds(Game().DownloadedTolvLevels, level)) return Log::Info("Jor : Level not downloaded: {}", level);
  // A level can be in both lists when it is downloaded again, so being downloaded is not enough to
  // allow the deletion.
  if (Holds(Game().DownloadingTolvLevels, level)) return Log::Info("Jor : Level is still downloading: {}", level);
  RemoveLevel(level);
  DataManager::Get().SaveGameData();
  Log::Info("Jor : Deleted Tolv Level {}", level);
  UtilityClass::AnalyticsLevelBundleDelete(level);
}

void ContentDownloadManager::RemoveLevel(int level) {
  // DeleteFiles saves only when the pack is really deleted, so both callers save again to keep
  // this change in either case.
  std::erase(Game().DownloadedTolvLevels, level);
  ContentCache::DeleteFiles(level);
  OnTolvLevelDownloadCompleted.Raise(level);
}

}  // namespace tolv::startup
