/*
 * Shows which downloadable mini games are stored on the device and lets the player download or
 * delete them. A tap reaches SetOfflineCurrentGame, which remembers the entry in currentGame_ and
 * either opens a panel to confirm or, when the player has switched that off, goes straight to
 * DownloadOrDeleteBtn. Changes come back as events of the data manager, and each one refreshes the
 * whole list through StartOfflineMiniGamewStatus. The progress bars listen for themselves and pick
 * out their own game by its index.
 */
#include "minigames/pages/offline_games.h"

#include <fmt/format.h>

#include "data/data_manager.h"
#include "data/utility/device_tools.h"
#include "engine/anim/animator.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "platform/packs/pack_store.h"
#include "platform/platform.h"

namespace tolv::minigames {
namespace {

using data::DataManager;

constexpr const char* kDownloadQuestion = "Tolv_C_B428";
constexpr const char* kDeleteQuestion = "Tolv_C_B429";

}  // namespace

TOLV_COMPONENT(EarnedCoinsDownloadProgressUpdater);
TOLV_COMPONENT(OfflineMiniGames);

// ---- One game's bar

void EarnedCoinsDownloadProgressUpdater::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(gameIndex, progressParent, progressFill);
}

// A bar stays hidden until the first progress report for its game.
void EarnedCoinsDownloadProgressUpdater::OnCreate() { SetVisible(false); }

void EarnedCoinsDownloadProgressUpdater::OnEnable() {
  DataManager& store = DataManager::Get();
  // Every bar hears the progress of every game, so the index check keeps one download from moving
  // all the bars.
  store.miniGamePacks.MiniGamesProgressUpdater.Set(this, [this](int game, float progress) {
    if (game != gameIndex) return;
    // Shown again at each report, so a bar that is enabled in the middle of a download appears
    // with the next one.
    SetVisible(true);
    if (progressFill) progressFill->SetFillAmount(progress);
  });
  // The bar is hidden whatever the event's second value is.
  store.miniGamePacks.DownloadCompleted.Set(this, [this](int game, bool) {
    if (game == gameIndex) SetVisible(false);
  });
}

void EarnedCoinsDownloadProgressUpdater::OnDisable() {
  DataManager& store = DataManager::Get();
  store.miniGamePacks.MiniGamesProgressUpdater.Remove(this);
  store.miniGamePacks.DownloadCompleted.Remove(this);
}

void EarnedCoinsDownloadProgressUpdater::SetVisible(bool shown) {
  if (progressParent) progressParent->SetActive(shown);
}

// ---- The list

void OfflineMiniGames::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(offlineGameStatuses, offlinePanel, SizeText, DownloadText, CommonDownloadBtn, CommonDeleteBtn,
              miniGameToggle);
  TOLV_OPERATIONS(StartOfflineMiniGamewStatus, DownloadOrDeleteBtn, MiniGameToggle, CloseOfflinePanel);
}

void OfflineMiniGames::OnStart() {
  AddListerMiniGmaeStatus();
  StartOfflineMiniGamewStatus();
}

void OfflineMiniGames::OnEnable() {
  DataManager& store = DataManager::Get();
  store.OnUIUpdate.Set(this, [this] { StartOfflineMiniGamewStatus(); });
  store.miniGamePacks.MiniGamesDownloadStatusChecker.Set(this, [this] { StartOfflineMiniGamewStatus(); });
  // Packs may have come or gone while the list was disabled and heard no events.
  StartOfflineMiniGamewStatus();
}

void OfflineMiniGames::OnDisable() {
  DataManager& store = DataManager::Get();
  store.OnUIUpdate.Remove(this);
  store.miniGamePacks.MiniGamesDownloadStatusChecker.Remove(this);
}

bool OfflineMiniGames::IsStored(const OfflineGameStatus& game) {
  return data::MiniGamePacks::IsMiniGameStored(game.bundleName);
}

void OfflineMiniGames::AddListerMiniGmaeStatus() {
  if (offlinePanel) offlinePanel->Hide();
  for (size_t i = 0; i < offlineGameStatuses.size(); ++i) {
    OfflineGameStatus& game = offlineGameStatuses[i];
    // The handlers keep the entry's index and not a reference, which would dangle if the list
    // grew. SetOfflineCurrentGame checks the index again at the tap.
    const int entry = static_cast<int>(i);
    if (game.DownloadBtn) game.DownloadBtn->onClick.Set(this, [this, entry] { SetOfflineCurrentGame(entry, false); });
    if (game.DeleteBtn) game.DeleteBtn->onClick.Set(this, [this, entry] { SetOfflineCurrentGame(entry, true); });
    // The bar learns its game here, in the list's OnStart, and from then on matches the events by
    // it.
    if (game.downloadUpdater) game.downloadUpdater->gameIndex = game.gameIndex;
  }
  if (miniGameToggle) {
    // Set silently, so that showing the stored choice does not pass for a change by the player.
    miniGameToggle->SetOnSilently(DataManager::Get().gameData.DontShowMiniGame);
    miniGameToggle->onChange.Set(this, [this](bool on) { MiniGameToggle(on); });
  }
}

void OfflineMiniGames::StartOfflineMiniGamewStatus() {
  const bool cacheExists = std::filesystem::is_directory(platform::Platform::Get().GetPacks().CacheFolder());
  for (const OfflineGameStatus& game : offlineGameStatuses) {
    const bool stored = IsStored(game);
    // Without a cache there is nothing to tell of a pack of the catalogue, so its mark stays as it was.
    if (game.offlineObj && (game.isCustomGames || cacheExists)) game.offlineObj->SetActive(stored);
    if (stored && game.isCustomGames) Log::Info("file found");
    // Of a game's two buttons exactly one is active, according to whether the pack is stored.
    if (game.DeleteBtn) game.DeleteBtn->Self().SetActive(stored);
    if (game.DownloadBtn) game.DownloadBtn->Self().SetActive(!stored);
  }
}

void OfflineMiniGames::SetOfflineCurrentGame(int entry, bool isDeleteBtn) {
  if (entry < 0 || entry >= static_cast<int>(offlineGameStatuses.size())) return;
  DataManager& store = DataManager::Get();
  // Only a download needs the network; a delete goes on without it. A refused download returns
  // before currentGame_ is changed.
  if (!isDeleteBtn && !data::UtilityClass::IsConnectedToInternet()) {
    if (!store.NoInternetPopUp.IsEmpty()) store.NoInternetPopUp.Raise();
    return;
  }
  currentGame_ = entry;
  // The player has asked for no more questions, so the action follows the tap directly.
  if (store.gameData.DontShowMiniGame) return DownloadOrDeleteBtn();
  const OfflineGameStatus& game = offlineGameStatuses[entry];
  if (offlinePanel) offlinePanel->Show();
  // The format drops needless zeros: 12.0 reads 12 MB and 12.5 reads 12.5 MB.
  if (SizeText) SizeText->SetText(fmt::format("{:g} MB", game.Size));
  // The panel asks the same question of the store as DownloadOrDeleteBtn does, so its text and
  // button match what will be done unless the pack changes in between.
  const bool stored = IsStored(game);
  if (CommonDeleteBtn) CommonDeleteBtn->SetActive(stored);
  if (CommonDownloadBtn) CommonDownloadBtn->SetActive(!stored);
  if (DownloadText) DownloadText->SetKey(stored ? kDeleteQuestion : kDownloadQuestion);
}

// What the stored copy says decides, not which button was tapped.
void OfflineMiniGames::DownloadOrDeleteBtn() {
  // Closed first, so that the panel is gone on every path below, also when the entry is outside
  // the list.
  CloseOfflinePanel();
  if (currentGame_ < 0 || currentGame_ >= static_cast<int>(offlineGameStatuses.size())) return;
  const OfflineGameStatus& game = offlineGameStatuses[currentGame_];
  DataManager& store = DataManager::Get();
  if (IsStored(game)) {
    // The list is refreshed only after a delete that succeeded. For a download nothing is raised
    // here.
    if (data::MiniGamePacks::DeleteMiniGame(game.bundleName))
      store.miniGamePacks.MiniGamesDownloadStatusChecker.Raise();
  } else if (game.isCustomGames) {
    // A custom game is fetched by its pack's name together with its index, any other by the index
    // alone.
    store.miniGamePacks.DownloadCustomGamesContentPack(game.bundleName, game.gameIndex);
  } else {
    store.miniGamePacks.DownloadSpecificLevel(game.gameIndex);
  }
}

void OfflineMiniGames::MiniGameToggle(bool isOn) {
  DataManager& store = DataManager::Get();
  store.gameData.DontShowMiniGame = isOn;
  // Saved at once, so the choice also holds after a restart.
  store.SaveGameData();
}

void OfflineMiniGames::CloseOfflinePanel() {
  // DownloadOrDeleteBtn also calls this when no panel was opened, and an inactive panel must not
  // get the trigger.
  if (!offlinePanel || !offlinePanel->IsActive()) return;
  // With an animator the hiding is left to its animation; without one the panel is hidden
  // directly.
  if (Animator* animator = offlinePanel->Get<Animator>()) return animator->SetTrigger("hide");
  offlinePanel->Hide();
}

}  // namespace tolv::minigames
