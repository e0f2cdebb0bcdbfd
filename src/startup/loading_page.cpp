// The overlay and its buttons. What goes on behind it is in loading_flows.cpp.

#include "startup/loading_page.h"

#include <algorithm>

#include "data/data_manager.h"
#include "data/utility/device_tools.h"
#include "engine/anim/animator.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/ui/slider.h"

namespace tolv::startup {

using data::DataManager;
using data::RunState;
using data::UtilityData;
namespace UtilityClass = data::UtilityClass;

TOLV_COMPONENT(LoadingPage);

// The page must exist already, since the reference is followed untested. isLoading and
// ReleaseloadedScene can be called without one.
LoadingPage& LoadingPage::Get() { return *InstanceOf<LoadingPage>(); }

bool LoadingPage::isLoading() {
  const Ref<LoadingPage> page = InstanceOf<LoadingPage>();
  return page && page->loading_;
}

void LoadingPage::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(LoadingPageObject, homeBtn, refreshBtn, wifi, progressText, progressBarFill, DownloadMbSize, levelTitle,
              levelName, troubleText);
  TOLV_OPERATIONS(OpenLevel, ReloadAssets, LoadCreditPage, RefreshFunction, unLoadCurrentLoadingScene);
}

void LoadingPage::OnCreate() {
  DataManager::Get().isLoadingPageRunning = isLoading;
  // Whoever takes the player elsewhere meanwhile overrules the flow.
  World::Get().sceneLoaded.Add(this, [this](const std::string&, World::Mode mode) {
    // An additive scene leaves the current one in place, and the page's own loads run with
    // isLoadingContent_ set, so neither stops the flow. The main menu, when opened from the home
    // button, does pass this test.
    if (mode != World::Mode::kSingle || isLoadingContent_) return;
    flow_.Stop();
    End();
  });
}

void LoadingPage::OpenLevel(int level) {
  if (isLoadingContent_) return;
  DataManager& store = DataManager::Get();
  store.gameData.CurrentLevelCategory = UtilityClass::GetCategoryFromLevelNumber(level);
  // Both are set because showLoadingPage reads LevelNumber for the online id and CurrentLevel for
  // the offline one.
  store.gameData.CurrentLevel = LevelNumber = level;
  const bool builtIn = UtilityClass::CheckIsCurrentIsOfflineSendedData(level);
  showLoadingPage(builtIn ? UtilityData::LOADLEVELOFFLINEID : UtilityData::LOADLEVELONLINEID);
}

void LoadingPage::showLoadingPage(int id) {
  constexpr int kIds[] = {UtilityData::LOADLEVELONLINEID, UtilityData::LOADLEVELOFFLINEID, UtilityData::LOADPUZZLEID,
                          UtilityData::LOADEARNEDCOINSCUSTOMGAME};
  if (std::ranges::find(kIds, id) == std::end(kIds)) {
    return Log::Error("there is no load id {}", id);
  }
  if (isLoadingContent_) return;
  if (id == UtilityData::LOADPUZZLEID) return Begin(LoadPuzzleContentScene(RunState::Get().dailyPuzzleState), 0);
  if (id == UtilityData::LOADEARNEDCOINSCUSTOMGAME) return Begin(LoadCustomEarnedCoinsGame(), 0);
  DataManager& store = DataManager::Get();
  store.gameData.loadingPageId = id;
  store.SaveGameData();

  const int level = id == UtilityData::LOADLEVELONLINEID ? LevelNumber : store.gameData.CurrentLevel;
  // The online id can name a built-in level too, when a caller has set LevelNumber itself, so the
  // level is tested as well as the id.
  const bool builtIn = id == UtilityData::LOADLEVELOFFLINEID || UtilityClass::CheckIsCurrentIsOfflineSendedData(level);
  Begin(builtIn ? LoadOfflineLevel(level) : LoadContentScene(level), level);
}

bool LoadingPage::ReleaseloadedScene() {
  const Ref<LoadingPage> page = InstanceOf<LoadingPage>();
  if (!page || page->puzzleScene_.empty()) return false;
  // The name is cleared even if the scene has already gone with a change of scene. A second call
  // therefore returns false and unloads nothing.
  const std::string scene = std::exchange(page->puzzleScene_, {});
  if (!World::Get().IsSceneLoaded(scene)) return false;
  World::Get().UnloadScene(scene);
  return true;
}

void LoadingPage::ReloadAssets() {
  // Read before the flow starts, which first leaves the level's scene and then deletes its files.
  const int level = DataManager::Get().gameData.CurrentLevel;
  if (!isLoadingContent_) Begin(LoadAgain(level), level);
}

void LoadingPage::LoadCreditPage() {
  // A credits scene that is already loaded is only told to open its page, without the overlay.
  if (World::Get().IsSceneLoaded(kCreditsScene)) return DataManager::Get().ActivateCreditPage.Raise();
  if (!isLoadingContent_) Begin(LoadCredits(), 0);
}

void LoadingPage::OpenMainMenu() {
  DataManager::Get().ResumeGame();
  World::Get().LoadScene(UtilityData::newMainMenuSceneName);
}

void LoadingPage::RefreshFunction() {
  if (!UtilityClass::IsConnectedToInternet()) {
    tween::Shake(this, wifi, {14, 0}, 0.3f).InRealTime();
  } else if (DataManager::Get().gameData.loadingPageId == UtilityData::LOADLEVELONLINEID) {
    Begin(LoadContentScene(LevelNumber), LevelNumber);
  } else if (DataManager::Get().gameData.loadingPageId == UtilityData::LOADEARNEDCOINSCUSTOMGAME) {
    Begin(LoadCustomEarnedCoinsGame(), 0);
  }
}

void LoadingPage::unLoadCurrentLoadingScene() {
  if (isLoadingContent_) return;
  Log::Info("home");
  // This ends the flow but not a level download that has begun, which is still recorded by its own
  // callback. The overlay is left to the sceneLoaded handler, which takes it down once the menu is
  // in.
  flow_.Stop();
  OpenMainMenu();
}

// `level` is 0 for anything else.
void LoadingPage::Begin(Routine flow, int level) {
  // The old flow goes first, so that two never write to the same bar.
  flow_.Stop();
  if (!loading_) {
    // It may still be fading out.
    LoadingPageObject->Hide();
    LoadingPageObject->Show();
  }
  // It may be true already, as after a refresh. The overlay then stays up and only its contents
  // are reset below.
  loading_ = true;
  refreshBtn->Hide();
  wifi->Hide();
  levelTitle->Self().Parent()->SetActive(level != 0);
  const int number = UtilityClass::GetCurrentLevelNumber(UtilityClass::GetCategoryFromLevelNumber(level), level);
  levelTitle->arguments = {std::to_string(number)};
  if (level != 0) levelName->SetKey(fmt::format("Title_Level_{}", level));
  ShowProgress(0);
  ShowSize(0, 0);
  flow_ = StartRoutine(std::move(flow));
}

void LoadingPage::End() {
  // Both a flow and the sceneLoaded handler may call this for the same load. The exchange lets
  // only the first of them trigger the fade.
  if (std::exchange(loading_, false)) LoadingPageObject->Get<Animator>()->SetTrigger("hide");
}

void LoadingPage::ShowProgress(int percent) {
  progressText->SetText(fmt::format("{}%", percent));
  // The slider takes a fraction: 45 percent is written as "45%" and sets 0.45.
  progressBarFill->SetValue(static_cast<float>(percent) / 100);
}

// In whole megabytes; less than one is not worth a mention.
void LoadingPage::ShowSize(int received, int total) {
  // Begin passes 0 to hide the label until a size is known. A pack of 1,000,000 bytes also counts
  // as 0 megabytes of 1,048,576 bytes, and stays hidden.
  DownloadMbSize->Self().SetActive(total > 0);
  DownloadMbSize->arguments = {std::to_string(received), std::to_string(total)};
}

// The overlay stays up and loading_ stays true, so isLoading still holds while the player chooses
// between refresh and home. Begin hides the notice again.
void LoadingPage::ShowTrouble(const std::string& key, bool connection) {
  troubleText->SetKey(key);
  wifi->Show();
  // The panel's picture says whether the connection is to blame.
  if (Object* icon = wifi->Find("icon"); icon && icon->Get<Image>())
    icon->Get<Image>()->SetPicture(connection ? "kit/ui/icons/no_connection" : "kit/ui/icons/warning");
  refreshBtn->Show();
}

void LoadingPage::EndWithoutGame(Attempt outcome) {
  Log::Info("The game could not be had.");
  // The connection is asked for anew, ahead of the other reasons, so a download that failed for
  // another cause is still told as offline if the connection has gone since.
  if (outcome == Attempt::kOffline || !UtilityClass::IsConnectedToInternet()) return ShowTrouble("Loading_Offline");
  if (outcome == Attempt::kNotOffered) return ShowTrouble("Loading_GameNotOffered", false);
  if (outcome == Attempt::kDamaged) return ShowTrouble("Loading_GameDamaged", false);
  ShowTrouble("Loading_GameFailed");
}

void LoadingPage::EndWithoutConnection() {
  Log::Info("No internet connection available.");
  // Flows also end here while online, for instance when a pack cannot be mounted. The text then
  // changes to the general failure, but the picture remains that of the connection.
  ShowTrouble(UtilityClass::IsConnectedToInternet() ? "Loading_Failed" : "Loading_Offline");
}

}  // namespace tolv::startup
