#include <algorithm>

#include "data/data_manager.h"
#include "engine/render/label.h"
#include "platform/online/boards.h"
#include "platform/platform.h"

namespace tolv::menu {
namespace {

using platform::ScoreEntry;

constexpr const char* kBoard = "Levels_Total";

}  // namespace

// Ranks the players by the levels that they have solved. It reports this player's count each time it is shown.
class LeaderBoardPage : public Component {
 public:
  void Describe(Description& d) override {
    Component::Describe(d);
    TOLV_FIELDS(rows, row, solvedText, notice);
  }

  Ref<Object> rows;
  Blueprint row;
  Ref<Label> solvedText;
  Ref<Object> notice;  // For when the board cannot be had.

 protected:
  void OnEnable() override { StartRoutine(ReportAndLoad()); }

 private:
  Routine ReportAndLoad() {
    const int solved = data::DataManager::Get().GetTotalLevelsCompleted();
    solvedText->arguments = {std::to_string(solved)};
    rows->DestroyChildren();
    notice->Hide();

    platform::Boards& boards = platform::Platform::Get().GetBoards();
    const auto reporting = boards.Report(kBoard, solved);
    const platform::Result<ScoreEntry> own = co_await reporting;
    if (!own.Ok()) {
      Log::Warning("Failed to report score to leaderboard.");
      co_return notice->Show();
    }
    const auto loading = boards.Load(kBoard, data::UtilityData::LEADERBOARD_FETCH_DATA_PEOPLE);
    platform::Result<std::vector<ScoreEntry>> top = co_await loading;
    if (std::ranges::count(top.value, own.value.playerId, &ScoreEntry::playerId) == 0) top.value.push_back(own.value);
    for (const ScoreEntry& entry : top.value) AddRow(entry, entry.playerId == own.value.playerId);
  }

  void AddRow(const ScoreEntry& entry, bool own) {
    const std::string rank = fmt::format("{}.", entry.rank);
    const std::string solved = fmt::format("{:.0f}", entry.score);
    Object& made = row.Make(*rows, Value::Map({{"rank", rank}, {"time", solved}, {"own", own}}));
    // Not as a parameter: another player chose it, and it must not be read as scene data.
    made.At("player").Get<Label>()->SetText(entry.playerName);
  }
};

TOLV_COMPONENT(LeaderBoardPage);

}  // namespace tolv::menu
