/*
 * Builds two hubs of mini game buttons from the table of states and sends the game to be played to
 * the loading page. Both hubs make their buttons in OnLoad, wire the taps in OnStart and end in
 * StartMiniGame, which writes the game into RunState before the page opens. In the menu's hub a
 * tap only chooses a game, and MiniGameContinue starts it; in the older hub the tap itself starts
 * it, once the refill check in LoadScene passes. BackToTheGames leads back to the menu's hub and
 * has it tell what a left run paid.
 */
#include "minigames/pages/hubs.h"

#include "data/analytics/analytics.h"
#include "data/data_manager.h"
#include "data/run_state.h"
#include "data/text/localization_manager.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/ui/button.h"
#include "minigames/core/refills.h"
#include "minigames/core/rewards.h"
#include "minigames/core/states.h"
#include "minigames/pages/level_list.h"
#include "minigames/pages/offline_games.h"
#include "startup/loading_page.h"

namespace tolv::minigames {
namespace {

using data::DataManager;
using data::RunState;
using data::UtilityData;
namespace UtilityClass = data::UtilityClass;

constexpr float kThrobberSeconds = 3;

// A hub's button for a game of the table, under `parent` and by the name the table gives it.
Object& MakeButton(const Blueprint& blueprint, Object& parent, const MiniGameState& row) {
  // Picture and title are merged into the blueprint's description under `with`, so one blueprint
  // serves every row it is used for.
  Value made = MergeObjects(blueprint.description,
                            Value::Map({{"with", Value::Map({{"picture", row.picture}, {"key", row.title}})}}));
  return InstantiateFrom(std::move(made), parent, std::string(row.entry));
}

// The games whose results the level list shows, by hub index: the table of states says.
std::optional<data::MiniGameName> LevelsOf(int hubIndex) {
  const MiniGameState* row = FindHubEntry(hubIndex);
  return row ? row->levelList : std::nullopt;
}

}  // namespace

TOLV_COMPONENT(EarnedCoinsMainMenu);
TOLV_COMPONENT(EarnedCoins);

void StartMiniGame(int state, std::string_view analyticsName) {
  // The lookup comes before any write, so an unknown state leaves RunState and the saved record as
  // they were.
  const MiniGameState* game = FindState(state);
  if (!game) return Log::Error("there is no mini game {}", state);
  RunState& utility = RunState::Get();
  // The flag is only raised here, never lowered: a game without it leaves the value it finds.
  if (game->inMinigame) utility.InMinigame = true;
  utility.dailyPuzzleState = state;
  utility.currentPuzzleName = std::string(analyticsName);
  if (IsDownloadable(state)) {
    // Scene name and load id are written, and the record saved, before the loading page is shown,
    // so the page finds them in place.
    utility.miniGameSceneName = std::string(game->downloadScene);
    DataManager& store = DataManager::Get();
    store.gameData.loadingPageId = UtilityData::LOADEARNEDCOINSCUSTOMGAME;
    store.SaveGameData();
    startup::LoadingPage::Get().showLoadingPage(UtilityData::LOADEARNEDCOINSCUSTOMGAME);
  } else {
    startup::LoadingPage::Get().showLoadingPage(UtilityData::LOADPUZZLEID);
  }
  UtilityClass::AnalyticsEarnedCoinPuzzleEntry(utility.currentPuzzleName);
}

void EarnedCoinsMainMenu::SayWhatTheLeftRunPaid() {
  // The exchange leaves an empty run behind, so the same run is not told twice. It is taken even
  // when the note or its label is missing and nothing can be shown.
  const LeftRun run = std::exchange(LastLeftRun(), {});
  const MiniGameState* game = FindState(run.state);
  Object* label = leftRunNote ? leftRunNote->Find("label") : nullptr;
  if (!game || !label || !label->Get<Label>()) return;
  Label& text = *label->Get<Label>();
  // The arguments go in before the key, so that the text the key brings can be filled with them.
  // With 5 stars the plural text is used, with 1 the singular, and with 0 the one for no pay.
  text.arguments = {data::LocalizationManager::Localize(std::string(game->title)), std::to_string(run.stars)};
  text.SetKey(run.stars > 1 ? "Mini_LeftRunPaid" : run.stars == 1 ? "Mini_LeftRunPaidOne" : "Mini_LeftRunPaidNone");
  // Hiding first lets a note that is still up from before appear afresh.
  leftRunNote->Hide();
  leftRunNote->Show();
}

Operation<bool> BackToTheGames() {
  Operation<bool> load = World::Get().LoadScene(UtilityData::newMainMenuSceneName);
  // The callback belongs to the data manager and not to the caller, whose scene is the one being
  // replaced. The hub is looked up only after the load, and shown before its note, since the note
  // is the hub's to show.
  load.Then(&DataManager::Get(), [](bool loaded) {
    if (!loaded) return;
    if (auto* hub = FindByType<EarnedCoinsMainMenu>()) {
      hub->Self().Show();
      hub->SayWhatTheLeftRunPaid();
    }
  });
  return load;
}

// ---- The menu's hub

void EarnedCoinsMainMenu::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(list, leftRunNote, entry, downloadEntry, ObjectsToHide, ObjectsToShow, GameBanner, GameTitle, GameAbout,
              MiniGameContinueButton, levelListButton, levelList);
  TOLV_OPERATIONS(MiniGameContinue, OpenLevelList, OpenPiggyBank);
}

void EarnedCoinsMainMenu::OnLoad(Problems& problems) {
  if (!list || entry.IsEmpty() || downloadEntry.IsEmpty())
    return problems.Add(Self().where, "the hub of games needs its list and both kinds of button");
  // Looked up without a complaint, because the component is needed only once a downloadable row
  // turns up in the loop. A hub of built-in games loads without it.
  OfflineMiniGames* downloads = Self().Get<OfflineMiniGames>();
  for (const MiniGameState* row : HubGames()) {
    const bool downloaded = IsDownloadable(row->state);
    Object& made = MakeButton(downloaded ? downloadEntry : entry, *list, *row);
    MiniGameButtonsList.push_back({.MiniGameID = row->hubIndex,
                                   .MiniGameSprite = PictureName(std::string(row->picture)),
                                   .MiniGameButton = made.Get<Button>(),
                                   .title = TextKey(std::string(row->title)),
                                   .about = TextKey(std::string(row->about))});
    if (!downloaded) continue;
    if (!downloads)
      return problems.Add(Self().where, "a downloaded game's button needs OfflineMiniGames beside the hub");
    // Each downloaded game is also entered in the neighbouring component's list during load, since
    // that component wires the buttons in its OnStart and would miss a later entry. Its gameIndex
    // is the state, while MiniGameID above is the hub index; the two numbers must not be mixed.
    downloads->offlineGameStatuses.push_back(
        {.offlineObj = made.Find("offline"),
         .gameIndex = row->state,
         .bundleName = PackOfState(row->state),
         .DownloadBtn = made.Find("download") ? made.Find("download")->Get<Button>() : nullptr,
         .DeleteBtn = made.Find("delete") ? made.Find("delete")->Get<Button>() : nullptr,
         .downloadUpdater = made.Get<EarnedCoinsDownloadProgressUpdater>(),
         .Size = row->packMegabytes});
  }
}

void EarnedCoinsMainMenu::OnStart() {
  if (levelList) {
    levelList->onPlayNext.Set(this, [this] {
      levelList->Self().Hide();
      MiniGameContinue();
    });
  }
  if (MiniGameContinueButton) MiniGameContinueButton->onClick.Set(this, [this] { MiniGameContinue(); });
  for (const MiniGameButtons& entry : MiniGameButtonsList) {
    // The handler keeps its own copy of the entry, so it does not depend on the list staying in
    // place.
    if (entry.MiniGameButton) entry.MiniGameButton->onClick.Set(this, [this, entry] { MiniGameClicked(entry); });
  }
  // The hub starts out as if no game were chosen; ShowChoice turns this round when a remembered
  // choice is found.
  for (const Ref<Object>& shown : ObjectsToShow) shown->Hide();
  if (levelListButton) levelListButton->Hide();
  const int remembered = DataManager::Get().gameData.MiniGameIndex;
  // An index of -1 stands for no choice yet.
  if (remembered == -1) return;
  MiniGameIndex = remembered;
  for (const MiniGameButtons& entry : MiniGameButtonsList) {
    // Restoring goes through ShowChoice and not MiniGameClicked, so the record is not saved again
    // with the value just read from it.
    if (entry.MiniGameID == remembered) return ShowChoice(entry);
  }
}

void EarnedCoinsMainMenu::ShowChoice(const MiniGameButtons& miniGame) {
  for (const Ref<Object>& hidden : ObjectsToHide) hidden->Hide();
  for (const Ref<Object>& shown : ObjectsToShow) shown->Show();
  if (GameBanner) GameBanner->SetPicture(miniGame.MiniGameSprite);
  // A game without a title key or an about key leaves the label's text unchanged.
  if (GameTitle && !miniGame.title.empty()) GameTitle->SetKey(miniGame.title);
  if (GameAbout && !miniGame.about.empty()) GameAbout->SetKey(miniGame.about);
  if (levelListButton) levelListButton->SetActive(LevelsOf(miniGame.MiniGameID).has_value());
  // The chosen game's button is lit in the list, and no other.
  for (const MiniGameButtons& each : MiniGameButtonsList) {
    Object* lit = each.MiniGameButton ? each.MiniGameButton->Self().Find("chosen") : nullptr;
    if (lit) lit->SetActive(each.MiniGameID == miniGame.MiniGameID);
  }
}

void EarnedCoinsMainMenu::MiniGameClicked(const MiniGameButtons& miniGame) {
  ShowChoice(miniGame);
  MiniGameIndex = miniGame.MiniGameID;
  DataManager& store = DataManager::Get();
  // The choice is saved at the tap, before any play, so it is kept even if the player never
  // continues.
  store.gameData.MiniGameIndex = MiniGameIndex;
  store.SaveGameData();
}

void EarnedCoinsMainMenu::MiniGameContinue() {
  // MiniGameIndex is a hub index and StartMiniGame wants a state, so the table translates. An
  // index that has no row starts nothing.
  const MiniGameState* game = FindHubEntry(MiniGameIndex);
  if (game) StartMiniGame(game->state, game->hubName);
}

void EarnedCoinsMainMenu::OpenLevelList() {
  // LevelsOf also decides in ShowChoice whether the list's button is visible, so the button and
  // this check agree.
  const auto name = LevelsOf(MiniGameIndex);
  if (levelList && name) levelList->Open(*name);
}

// The stars the games pay fill the piggy bank: a tap on them opens it, in the store over the games.
void EarnedCoinsMainMenu::OpenPiggyBank() {
  // The page id is set before the event goes out, so a listener opening the store can already read
  // it.
  data::RunState::Get().storePageID = data::StorePageID::EarnedCoins;
  data::DataManager::Get().OpenStorePage.Raise();
}

// ---- The older hub

void EarnedCoins::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(grid, game, StorePageObj, LoadingThrobber, LifeTexts, lifeTextTimer1, timerTextTimer1);
  TOLV_OPERATIONS(LoadScene, UiUpdate, ShowLoadingThrobber, HideLoadingThrobber);
}

void EarnedCoins::OnLoad(Problems& problems) {
  if (!grid || game.IsEmpty()) return problems.Add(Self().where, "the hub of all games needs its grid and its button");
  for (const MiniGameState* row : OlderHubGames()) {
    EarnedCoinsBtns.push_back({.state = row->state, .button = MakeButton(game, *grid, *row).Get<Button>()});
  }
}

void EarnedCoins::OnStart() {
  for (const GameButton& entry : EarnedCoinsBtns) {
    // Only the state is captured, which is all that LoadScene needs.
    if (entry.button) entry.button->onClick.Set(this, [this, state = entry.state] { LoadScene(state); });
  }
}

void EarnedCoins::OnEnable() {
  DataManager::Get().OnUIUpdate.Add(this, [this] { UiUpdate(); });
  // The hub hears no updates while it is disabled, so it catches up at once on being enabled.
  UiUpdate();
}

void EarnedCoins::OnDisable() {
  DataManager::Get().OnUIUpdate.Remove(this);
  // OnEnable starts the countdowns again through UiUpdate, so nothing is lost by stopping them
  // here.
  countdowns_.Stop();
}

// The refills are daily, and only the timer and life modes use them up; no game here is in those, so this passes.
void EarnedCoins::LoadScene(int state) {
  const data::GameData& game = DataManager::Get().gameData;
  const bool livesGame = state == 2 || state == 3 || state == 4;
  // States 2, 3 and 4 ask for at least one life, the others for time left: state 3 with 0 lives
  // stops here, and so does state 5 with a duration of 0.
  if (livesGame ? game.lifeLeftBallShooterGame.lifeleft < 1 : game.easyMemoryGameTimeData.timeDuration <= 0) return;
  const MiniGameState* row = FindState(state);
  if (!row) return;
  if (StorePageObj) StorePageObj->Hide();
  // A row without a name of its own for this hub goes by the menu hub's name in analytics.
  StartMiniGame(state, row->olderHubName.empty() ? row->hubName : row->olderHubName);
}

void EarnedCoins::UiUpdate() {
  const data::GameData& game = DataManager::Get().gameData;
  const std::pair<int, bool> played[] = {
      {2, game.EarnCoinsP2OnceCompleted}, {3, game.EarnCoinsP3OnceCompleted}, {4, game.EarnCoinsP4OnceCompleted}};
  for (const GameButton& entry : EarnedCoinsBtns) {
    for (const auto& [state, done] : played) {
      // A completed game's button is only ever hidden here; a flag that is false does not bring it
      // back.
      if (entry.state == state && done && entry.button) entry.button->Self().Hide();
    }
  }
  for (const Ref<Label>& lives : LifeTexts) lives->SetText(std::to_string(game.lifeLeftBallShooterGame.lifeleft));
  // Each update replaces the countdowns of the last.
  countdowns_.Stop();
  // One label is enough to start the routine, so either of the two passed on may be null.
  if (lifeTextTimer1 || timerTextTimer1)
    countdowns_ = StartRoutine(ShowRefillCountdowns(lifeTextTimer1, timerTextTimer1));
}

void EarnedCoins::ShowLoadingThrobber() {
  if (!LoadingThrobber) return;
  LoadingThrobber->Show();
  // The throbber goes away by itself after 3 seconds, so whoever shows it need not hide it.
  After(kThrobberSeconds, [this] { HideLoadingThrobber(); });
}

void EarnedCoins::HideLoadingThrobber() {
  if (LoadingThrobber) LoadingThrobber->Hide();
}

}  // namespace tolv::minigames
