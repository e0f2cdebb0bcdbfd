#include "data/data_manager.h"
#include "data/text/level_title.h"
#include "data/utility/level_numbering.h"
#include "engine/render/label.h"
#include "level/core/base_level_manager.h"
#include "level/core/meta_game.h"
#include "meta/boards/score_list.h"
#include "meta/congratulation_page.h"
#include "platform/online/boards.h"
#include "platform/online/sign_in.h"
#include "platform/platform.h"
#include "services/game_services.h"

namespace tolv::meta {
namespace {

namespace UtilityClass = data::UtilityClass;
using data::DataManager;
using data::RunState;
using data::UtilityData;
using platform::Platform;
using platform::ScoreEntry;

// Where a level's times are kept. The platform ranks from 1, the cloud from 0.
struct Board {
  platform::Boards* service;
  std::string id;
  int firstRank;
};

// One or two; the last is the one that is shown.
std::vector<Board> BoardsOf(int level) {
  std::vector<Board> boards;
  if (std::string id = UtilityData::allLeaderBoard(level - 1); !id.empty())
    boards.push_back({&Platform::Get().GetBoards(), id, 1});
  const data::EnumLevelCategory chapter = UtilityClass::GetCategoryFromLevelNumber(level);
  const int number = UtilityClass::GetCurrentLevelNumberFromCategory(chapter, level);
  if (UtilityClass::IsCloudLeaderboardChapter(chapter, number)) {
    boards.push_back(
        {&Platform::Get().GetCloudBoards(), fmt::format("Tolv{}_Level_{}", static_cast<int>(chapter) + 1, number), 0});
  }
  return boards;
}

// A level's best times, as one list for all three places that show them. It lies outside its `page`, so that it can
// load while that is hidden.
class ScoreBoard : public Component {
 public:
  enum class Place { kMenu, kLevelEnd, kLevel };

  void Describe(Description& d) override;

  void Open() {
    page->Show();
    Refresh();
  }
  void Refresh() {
    if (!loading_.IsRunning()) loading_ = StartRoutine(Load());
  }

  Place place = Place::kMenu;
  int count = UtilityData::LEADERBOARD_FETCH_DATA_PEOPLE;
  Ref<Object> page;
  Ref<ScoreList> rows;
  Ref<Label> levelName;
  Ref<Label> notice;

 private:
  void OnStart() override {
    if (place == Place::kLevelEnd && !level::MetaGame::Get().IsInChallenge) Refresh();
    if (auto* hub = Self().FindAbove<level::BaseLevelManager>()) hub->onShowTopPlayers.Add(this, [this] { Refresh(); });
  }

  // In the menu, the level last finished if there is one.
  int Level() const {
    const DataManager& store = DataManager::Get();
    if (place != Place::kMenu) return store.gameData.CurrentLevel;
    return store.gameData.previousCompletedLevel > 0 ? store.gameData.previousCompletedLevel
                                                     : UtilityData::offlineLevels.front();
  }

  Routine Load() {
    const int level = Level();
    const std::vector<Board> boards = BoardsOf(level);
    levelName->SetText(data::LevelTitle(level));
    rows->Clear();
    notice->SetText("");
    platform::Result<std::vector<ScoreEntry>> top;
    const bool signedIn = co_await services::GameServicesSaveManager::Get().StartSignIn();
    if (!signedIn && !Platform::Get().GetAccounts().IsSignedIn()) {
      // The cloud's lists can be read without a user.
      const auto anonymously = Platform::Get().GetAccounts().SignInAnonymously();
      co_await anonymously;
    }
    if (!boards.empty()) {
      if (place == Place::kLevelEnd && signedIn) co_await Report(boards, level);
      const auto loading = boards.back().service->Load(boards.back().id, count);
      top = co_await loading;
    }
    if (place != Place::kLevel)
      std::erase_if(top.value, [](const ScoreEntry& entry) { return !IsBelievable(entry.score); });
    if (top.value.empty()) {
      notice->SetKey(top.Ok() ? "Board_Empty" : "Menu_NoInternet");
      co_return;
    }

    const Board& board = boards.back();
    const auto asking = board.service->LoadOwn(board.id);
    const platform::Result<ScoreEntry> own = co_await asking;
    rows->Show(top.value, own, board.firstRank);
    if (place == Place::kLevel) page->Show();
    DataManager::Get().LeaderBoardDataFetched.Raise(true);
  }

  static bool IsBelievable(double milliseconds) {
    return milliseconds > UtilityData::LEADERBOARD_REPORT_RESTRICT_VALUE;
  }

  // A level that was skipped for a skip has no time worth the name; one ended by the developers' button gets 15 to 20
  // minutes.
  static Routine Report(std::vector<Board> boards, int level) {
    const int seconds =
        RunState::Get().LEVEL_SKIPED ? Random::Get().Range(900, 1200) : UtilityClass::GetBestTimeCompletion(level);
    const int milliseconds = seconds * 1000;
    const bool completed = DataManager::Get().gameData.congratulationPageId == CongratulationPage::kCompleted;
    if (!completed || !IsBelievable(milliseconds)) co_return;
    const auto naming = Platform::Get().GetAccounts().SetName(Platform::Get().GetSignIn().User().name);
    co_await naming;
    for (const Board& board : boards) {
      const auto reporting = board.service->Report(board.id, milliseconds);
      const platform::Status status = co_await reporting;
      if (!status.Ok()) Log::Warning("An error occurred while adding the score: {}", status.error);
    }
  }

  TaskHandle loading_;
};
TOLV_ENUM_WORDS(ScoreBoard::Place, "menu level_end level")

void ScoreBoard::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(place, count, page, rows, levelName, notice);
  TOLV_OPERATIONS(Open, Refresh);
}

TOLV_COMPONENT(ScoreBoard);

}  // namespace
}  // namespace tolv::meta
