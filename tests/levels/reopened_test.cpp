// Every level along its solution, by the hint button: each press must point at something that moves the level on,
// and a level dropped after any of its steps and opened again must stand as it stood, with the same things drawn and
// armed, the same bag, task and bar. The first walk is never dropped; the second is dropped after every step, so that
// the button is pressed there in a level that was just opened again.

#include <gtest/gtest.h>

#include <fmt/ranges.h>

#include <iostream>
#include <map>

#include "engine/ui/button.h"
#include "engine/ui/pointer.h"
#include "level/core/back_key.h"
#include "level/core/base_level_manager.h"
#include "level/core/hud/level_phone.h"
#include "level/core/hud/task_manager.h"
#include "level/interaction/closeups/inner_panel_manager.h"
#include "level/interaction/closeups/zoom_shot_manager.h"
#include "level/interaction/frames/frame.h"
#include "level/script/case_book_view.h"
#include "playtest/solver.h"
#include "playtest/standing.h"

namespace tolv::playtest {
namespace {

// Where the player stands and what the level holds: the room, what is open over it, what is drawn and armed, and the
// saved record, less the hints that have been shown once (which a press records whatever it points at).
std::string Whereabouts(const level::BaseLevelManager& hub) {
  std::vector<std::string> open;
  const level::LevelPhone* phone = hub.taskManager ? hub.taskManager->levelPhone.Get() : nullptr;
  if (phone && phone->LevelPhoneCanvas && phone->LevelPhoneCanvas->IsVisible()) open.push_back("phone");
  if (hub.zoomShotManager && hub.zoomShotManager->OpenedZoomShot)
    open.push_back(hub.zoomShotManager->OpenedZoomShot->Name);
  if (hub.innerPanelManager && hub.innerPanelManager->OpenedInnerPanel) {
    open.push_back(hub.innerPanelManager->OpenedInnerPanel->Name);
  }
  for (const level::Frame* frame : World::Get().Scene().FindAllBelow<level::Frame>(Search::kVisible)) {
    if (frame->IsOpen()) open.push_back(frame->Self().Path());
  }
  for (const level::CaseBookView* book : hub.Self().FindAllBelow<level::CaseBookView>()) {
    if (book->IsOpen()) open.push_back(book->IsOpened() ? "the case book's pages" : "the case book");
  }
  // Whatever else stands over the room has a way back: a page.
  for (const level::BackKey* back : hub.Self().FindAllBelow<level::BackKey>(Search::kVisible)) {
    open.push_back(back->Self().Path());
  }
  level::LevelData record = hub.Record();
  record.JSONNewHintShown.clear();
  std::string standing;
  for (const auto& [what, how] : StandingOf(hub)) standing += fmt::format("{}={}\n", what, how);
  return fmt::format("room {} [{}] {}\n{}", hub.CurrentBGIndex, fmt::join(open, ", "), ToJson(record), standing);
}

// Back in the room by the close buttons, as a player would leave before quitting: what waits for the close-ups to shut
// (an item's flight, an auto in the room, a task card) comes then, in the reopened level as in this one.
void LeaveCloseUps(Driver& driver, Solver& solver) {
  for (int tries = 0; tries < 4 && !solver.IsCompleted(); ++tries) {
    const level::BaseLevelManager& hub = solver.Hub();
    const Button* close = hub.GetIsInZoomShot()     ? hub.zoomShotManager->zoomShotFramePanel.closeButton.Get()
                          : hub.GetIsInInnerPanel() ? hub.innerPanelManager->innerPanelFrame.closeButton.Get()
                                                    : nullptr;
    const auto point = close ? Pointer::Get().PointOn(close->Self()) : std::nullopt;
    if (!point) return;
    driver.Tap(*point);
    solver.Settle();
  }
}

enum class Walk { kFresh, kReopened };

// The longest that a level waits after a step before it does what follows from it by itself.
constexpr float kMomentAfter = 3.2f;

// Plays the level to its end and gives what was wrong on the way, a line each.
std::vector<std::string> WalkThrough(int level, Walk walk) {
  Driver driver;
  Solver solver(driver, level);
  std::vector<std::string> faults;
  std::set<std::string> seen;
  solver.Settle();
  if (solver.IsCompleted()) return {"the level ended as it opened"};
  seen.insert(Whereabouts(solver.Hub()));
  size_t steps = CountSteps(solver.Hub().Record());
  std::string previous = "the opening";
  while (!solver.IsCompleted()) {
    const int actions = solver.Actions();
    solver.Play(1);
    if (solver.IsCompleted() || solver.Actions() == actions) continue;
    const std::string earlier = std::exchange(previous, solver.LastAction());
    // A task's completion on the phone's card is seen to its end, over the room and the marker, which a tap on the
    // card leaves where they are: the player waits for it to go.
    if (previous.find("phone_canvas.handset") != std::string::npos) continue;
    if (previous.starts_with("leave a close-up")) {
      faults.push_back(fmt::format("after {} steps the hint button shows nothing in the close-up", steps));
    } else if (!seen.insert(Whereabouts(solver.Hub())).second) {
      faults.push_back(fmt::format("'{}', after '{}', leaves the level where it stood before", previous, earlier));
    }
    const size_t now = CountSteps(solver.Hub().Record());
    if (walk == Walk::kFresh || now == steps) continue;
    LeaveCloseUps(driver, solver);
    // What a step sets off a moment later (a task done, a line, a remark) comes first, and a task that was done is
    // shown so on the phone, and the next one then: the reopened level shows that at once.
    driver.Wait(kMomentAfter);
    driver.WaitFor([&] { return solver.IsCompleted() || !solver.Hub().taskManager->IsCompleting(); }, 15);
    // And what the task's completion sets off in turn (a scene that follows it), as the reopened level plays it
    // before the player's next turn.
    solver.Settle();
    if (solver.IsCompleted()) break;
    steps = CountSteps(solver.Hub().Record());
    const Standing before = StandingOf(solver.Hub());
    const std::vector<std::string> shut = ShutOnOpening(solver.Hub());
    solver.Reopen();
    solver.Settle();
    if (solver.IsCompleted()) break;
    const std::vector<std::string> lines = Differences(before, StandingOf(solver.Hub()), shut);
    if (!lines.empty()) {
      faults.push_back(fmt::format("reopened after '{}' ({} steps), it differs:\n    {}", previous, steps,
                                   fmt::join(lines, "\n    ")));
    }
    // The walk starts afresh from here: the close-up that was open is shut, and may be opened again.
    seen = {Whereabouts(solver.Hub())};
  }
  return faults;
}

struct Case {
  int level;
  Walk walk;
};

std::string NameOf(const Case& walk) {
  return fmt::format("{}_{}", walk.level, walk.walk == Walk::kFresh ? "fresh" : "reopened");
}

// The walks that still find faults, which the levels' own developers are mending: what each finds is in its line. A
// walk on this list must still fail, so that the list only shrinks: once a level is mended, its line goes.
const std::map<std::string, std::string_view> kStillFailing = {};

class Reopened : public testing::TestWithParam<Case> {};

TEST_P(Reopened, EveryHintMovesTheLevelOnAndEveryReopeningRestoresIt) {
  const std::vector<std::string> faults = WalkThrough(GetParam().level, GetParam().walk);
  const std::string report = fmt::format("level {}:\n  {}", GetParam().level, fmt::join(faults, "\n  "));
  if (const auto known = kStillFailing.find(NameOf(GetParam())); known != kStillFailing.end()) {
    EXPECT_FALSE(faults.empty()) << NameOf(GetParam()) << " passes now: take it off the list of those still failing";
    if (!faults.empty()) std::cout << "still failing (" << known->second << "): " << report << "\n";
    return;
  }
  EXPECT_TRUE(faults.empty()) << report;
}

std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (const int level : {961,  962,  963,  964,  965,  966,  967,  968,  969,  970,  971,  972,  973,  974,
                          975,  976,  977,  978,  979,  980,  1014, 1091, 1092, 1093, 1094, 1095, 1096, 1097,
                          1098, 1099, 1100, 1101, 1102, 1103, 1104, 1105, 1106, 1107, 1108, 1109, 1110}) {
    cases.push_back({level, Walk::kFresh});
    cases.push_back({level, Walk::kReopened});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Levels, Reopened, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) { return NameOf(info.param); });

}  // namespace
}  // namespace tolv::playtest
