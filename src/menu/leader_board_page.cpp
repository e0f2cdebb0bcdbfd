#include "data/data_manager.h"
#include "engine/render/label.h"
#include "meta/boards/score_list.h"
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
    TOLV_FIELDS(rows, solvedText, notice);
  }

  Ref<meta::ScoreList> rows;
  Ref<Label> solvedText;
  Ref<Object> notice;  // For when the board cannot be had.

 protected:
  void OnEnable() override { StartRoutine(ReportAndLoad()); }

 private:
  Routine ReportAndLoad() {
    const int solved = data::DataManager::Get().levels.GetTotalLevelsCompleted();
    solvedText->arguments = {std::to_string(solved)};
    rows->Clear();
    notice->Hide();

    platform::Boards& boards = platform::Platform::Get().GetBoards();
    const auto reporting = boards.Report(kBoard, solved);
    const platform::Result<ScoreEntry> own = co_await reporting;
    if (!own.Ok()) {
      Log::Warning("Failed to report score to leaderboard.");
      co_return notice->Show();
    }
    const auto loading = boards.Load(kBoard, data::UtilityData::LEADERBOARD_FETCH_DATA_PEOPLE);
    const platform::Result<std::vector<ScoreEntry>> top = co_await loading;
    rows->Show(top.value, own, 1);
  }
};

TOLV_COMPONENT(LeaderBoardPage);

}  // namespace tolv::menu
