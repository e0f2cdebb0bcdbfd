/*
 * Shows the download state of one chapter or one level, as IsDownloadChapter decides, and passes
 * the player's presses on to the download service. It keeps no state of the download itself:
 * service events for its own number lead to SetButtonStatus, which works everything out again from
 * the lists in the game data. Progress events skip that and move only the bar. The presses either
 * start the work directly or raise a pop-up event, depending on the player's saved choice.
 */
#include "startup/downloads/content_download_progress.h"

#include <algorithm>

#include "data/data_manager.h"
#include "data/text/localization_manager.h"
#include "data/utility/device_tools.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "startup/downloads/content_cache.h"
#include "startup/downloads/content_download_manager.h"
#include "startup/progress.h"

namespace tolv::startup {
namespace {

using data::DataManager;
namespace UtilityClass = data::UtilityClass;

// Parts are optional, so one widget class can serve layouts that leave some of them out.
void SetShown(Object* part, bool shown) {
  if (part) part->SetActive(shown);
}

}  // namespace

TOLV_COMPONENT(ContentDownloadProgress);

void ContentDownloadProgress::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(AllParent, DownloadButtonParent, RemoveButtonParent, CancelChapterParent, DownloadProgressParent,
              DownloadProgressImage, DownloadedImageParent, BundleSizeParent, BundleSizeText, DownloadCaption,
              FailureParent, FailureText, CurrentCategory, CurrentLevelNumber, IsDownloadChapter,
              CustomCurrentCategory);
  TOLV_OPERATIONS(DownloadAllFilesProcess, DeleteAllFilesProcess, CancelAllFilesProcess);
}

void ContentDownloadProgress::OnCreate() {
  ContentDownloadManager& service = ContentDownloadManager::Get();
  // Registers the same four handlers for either kind of event. Both kinds are always listened to,
  // and isMine sorts them out when an event arrives, so a later change of chapter or level needs
  // no new registration.
  const auto listen = [this](bool ofChapters, auto& started, auto& progress, auto& completed, auto& failed) {
    const auto isMine = [this, ofChapters](int number) {
      // The kind has to match as well as the number: a widget for level 3 ignores an event for
      // chapter 3.
      return ofChapters == IsDownloadChapter && number == (ofChapters ? CurrentCategory : CurrentLevelNumber);
    };
    const auto refresh = [this, isMine](int number) {
      if (isMine(number)) SetButtonStatus();
    };
    started.Add(this, refresh);
    completed.Add(this, refresh);
    failed.Add(this, [refresh](int number, const std::string&) { refresh(number); });
    progress.Add(this, [this, isMine](int number, float percent) {
      // Events carry percent and the image takes a fraction, so 45 becomes 0.45.
      if (isMine(number) && DownloadProgressImage) DownloadProgressImage->SetFillAmount(percent / 100);
    });
  };
  listen(true, service.OnTolvChapterDownloadStarted, service.OnTolvChapterDownloadProgress,
         service.OnTolvChapterDownloadCompleted, service.OnTolvChapterDownloadFailed);
  listen(false, service.OnTolvLevelDownloadStarted, service.OnTolvLevelDownloadProgress,
         service.OnTolvLevelDownloadCompleted, service.OnTolvLevelDownloadFailed);
}

void ContentDownloadProgress::OnEnable() {
  // Categories count from 0 and chapters from 1. With CustomCurrentCategory set, the chapter given
  // to the widget is kept instead of following the game's current one.
  if (!CustomCurrentCategory) CurrentCategory = static_cast<int>(DataManager::Get().gameData.CurrentLevelCategory) + 1;
  SetButtonStatus();
}

void ContentDownloadProgress::SetCurrentLevelCategory(data::EnumLevelCategory category) {
  CurrentCategory = static_cast<int>(category) + 1;
  SetButtonStatus();
}

void ContentDownloadProgress::SetCurrentLevelNumber(int level) {
  // Set before the category, because that call ends in SetButtonStatus, which reads both numbers.
  CurrentLevelNumber = level;
  SetCurrentLevelCategory(UtilityClass::GetCategoryFromLevelNumber(level));
}

void ContentDownloadProgress::SetButtonStatus() {
  const data::GameData& game = DataManager::Get().gameData;
  const auto listed = [this](const std::vector<int>& chapters, const std::vector<int>& levels) {
    return IsDownloadChapter ? std::ranges::count(chapters, CurrentCategory) > 0
                             : std::ranges::count(levels, CurrentLevelNumber) > 0;
  };
  const bool downloading = listed(game.DownloadingTolvChapters, game.DownloadingTolvLevels);
  // Downloading wins when both lists hold the number, as they do while a downloaded level is
  // fetched again. At most one of the two flags is therefore true, and the download, progress and
  // remove parts exclude one another.
  const bool downloaded = !downloading && listed(game.DownloadedTolvChapters, game.DownloadedTolvLevels);
  const std::vector<int> offered = ContentDownloadManager::GetTolvPaths(CurrentCategory);

  // Hides the whole widget when there is nothing to offer: a chapter without downloadable levels,
  // or a level that is not among its chapter's.
  SetShown(AllParent, IsDownloadChapter ? !offered.empty() : std::ranges::count(offered, CurrentLevelNumber) > 0);
  SetShown(DownloadButtonParent, !downloading && !downloaded);
  SetShown(DownloadProgressParent, downloading);
  SetShown(CancelChapterParent, downloading && IsDownloadChapter);
  SetShown(RemoveButtonParent, downloaded);
  SetShown(DownloadedImageParent, downloaded);
  SetShown(BundleSizeParent, downloaded && IsDownloadChapter);
  // BundleSize walks the cache folder of each level in the chapter, so it is worked out only when
  // it will be shown.
  if (BundleSizeText && downloaded && IsDownloadChapter) BundleSizeText->SetText(BundleSize());
  // Emptied here so that the next download does not begin with the last one's bar.
  if (DownloadProgressImage && !downloading) DownloadProgressImage->SetFillAmount(0);

  // A failure is said until the next try, and the button offers that try.
  const std::string failure = downloading || downloaded
                                  ? ""
                                  : ContentDownloadManager::Get().FailureKey(
                                        IsDownloadChapter, IsDownloadChapter ? CurrentCategory : CurrentLevelNumber);
  SetShown(FailureParent, !failure.empty());
  // A level's button has no caption, so its note offers the new try.
  if (FailureText && !failure.empty()) {
    std::string text = data::LocalizationManager::Localize(failure);
    if (!IsDownloadChapter) text += "\n" + data::LocalizationManager::Localize("Loading_Refresh");
    FailureText->SetText(text);
  }
  // The chapter's button turns into a retry after a failure and goes back to its usual caption
  // once FailureKey is empty.
  if (DownloadCaption) DownloadCaption->SetKey(failure.empty() ? "Download_Confirm" : "Loading_Refresh");
}

void ContentDownloadProgress::DownloadAllFilesProcess() {
  DataManager& store = DataManager::Get();
  // Checked before the pop-up, so the player is not asked about a download that cannot start.
  if (!UtilityClass::IsConnectedToInternet()) return store.NoInternetPopUp.Raise();
  ContentDownloadManager& service = ContentDownloadManager::Get();
  if (IsDownloadChapter) {
    // The player has chosen not to be asked, so the service is called directly, with the same call
    // that the pop-up's Confirm would make.
    if (store.gameData.DontShowDownloadChapterPanel) return service.OnStartDownloadTolvChapter(CurrentCategory);
    service.ShowDownloadChapterPopUp.Raise(CurrentCategory);
  } else if (store.gameData.DontShowDownloadLevelPanel) {
    // True asks for the analytics event, just as the pop-up does for a level.
    service.OnStartDownloadTolvLevel(CurrentCategory, CurrentLevelNumber, true);
  } else {
    service.ShowDownloadLevelPopUp.Raise(CurrentCategory, CurrentLevelNumber);
  }
}

void ContentDownloadProgress::DeleteAllFilesProcess() {
  const data::GameData& game = DataManager::Get().gameData;
  ContentDownloadManager& service = ContentDownloadManager::Get();
  if (IsDownloadChapter) {
    if (game.DontShowDeleteChapterPanel) return service.DeleteTolvChapter(CurrentCategory);
    // The size is worked out at the press and travels with the event as finished text, which the
    // pop-up puts into its question.
    service.ShowDeleteChapterPopUp.Raise(CurrentCategory, BundleSize());
  } else if (game.DontShowDeleteLevelPanel) {
    service.DeleteTolvLevel(CurrentCategory, CurrentLevelNumber);
  } else {
    service.ShowDeleteLevelPopUp.Raise(CurrentCategory, CurrentLevelNumber);
  }
}

void ContentDownloadProgress::CancelAllFilesProcess() {
  // The service can cancel chapters only; SetButtonStatus hides the cancel part for a level.
  if (IsDownloadChapter) ContentDownloadManager::Get().CancelTolvChapter(CurrentCategory);
}

// What the chapter takes in the cache, rounded up.
std::string ContentDownloadProgress::BundleSize() const {
  std::int64_t bytes = 0;
  for (const int level : ContentDownloadManager::GetTolvPaths(CurrentCategory))
    bytes += ContentCache::CachedBytes(level);
  // Adding one less than a megabyte before the whole-number division rounds up: 0 bytes stay 0, a
  // single byte counts as 1, and exactly one megabyte is still 1.
  return data::LocalizationManager::Localize("Download_Size", (bytes + kMegabyte - 1) / kMegabyte);
}

}  // namespace tolv::startup
