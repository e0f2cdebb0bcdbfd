#include "playtest/solver.h"

#include <fmt/ranges.h>

#include <iostream>

#include "data/utility_data.h"
#include "engine/assets/content.h"
#include "level/core/base_level_manager.h"
#include "level/core/hud/progress_manager.h"
#include "level/core/main_container_level_manager.h"
#include "level/interaction/hints/base_hint_manager.h"
#include "playtest/drawn.h"
#include "playtest/solutions.h"

namespace tolv::playtest {
namespace {

constexpr int kMaxActions = 2000;
// Actions in a row that leave the saved game in a state it has had before.
constexpr int kMaxFruitless = 25;
// How long an action may take to reach the saved game.
constexpr float kSavingSeconds = 1.5f;

Value Parse(std::string_view yaml, std::string_view file) {
  Problems problems;
  Value parsed = Value::ParseYaml(yaml, file, problems);
  if (!problems.IsEmpty()) throw Failure(problems.Text());
  return parsed;
}

}  // namespace

size_t CountSteps(const level::LevelData& record) {
  size_t steps = record.completedHints.size();
  for (const level::JSONIntKeyListValue& object : record.JSONCompletedAnimationTypesID) steps += object.values.size();
  return steps;
}

Solver::Solver(Driver& driver, int level, Options options)
    : driver_(driver), level_(level), options_(std::move(options)) {
  if (!options_.shots.empty()) std::filesystem::create_directories(options_.shots);
  const bool isOpen = World::Get().SceneName() == fmt::format("{}{}", data::UtilityData::sceneName, level);
  isOpen ? Watch() : Open();
  // A save of an earlier version may lack records of steps that it did another way, and a level found open has been
  // played by someone else: only a level that the solver opens at its start must end with all of its own steps done.
  playedFromStart_ = !isOpen && (completed_ || CountSteps(Hub().Record()) == 0);
  const std::string file = fmt::format("levels/{}/solutions.yaml", level);
  solutions_ = Parse(Content::Read(file).value_or(""), file);
}

level::BaseLevelManager& Solver::Hub() const {
  auto* hub = World::Get().Scene().Get<level::BaseLevelManager>();
  if (!hub) driver_.Fail(fmt::format("the game has left level {} for {}", level_, World::Get().SceneName()));
  return *hub;
}

void Solver::Open() {
  Watch();
  opening_ = true;
  driver_.OpenLevel(level_);
  opening_ = false;
  if (!completed_) Hub();
}

// A level may load itself again, and may end in its very first frame.
void Solver::Watch() {
  watching_.Expire();
  const auto listen = [this] {
    auto* hub = World::Get().Scene().Get<level::BaseLevelManager>();
    if (hub) {
      hub->OnLevelCompleted.Set(&watching_, [this, hub] {
        completed_ = true;
        // What the bar still counted as the level ended: a step that the level let the player leave undone. A level
        // that ends as it is reopened (a case whose book was solved is over) leaves what followed to its ending.
        if (!opening_ && hub->progressManager && hub->progressManager->CountsSteps()) {
          stepsLeftAtEnd_ = hub->progressManager->StepsLeft();
        }
      });
    }
    return hub;
  };
  World::Get().sceneLoaded.Add(&watching_, [listen](const std::string&, World::Mode) { listen(); });
  const level::BaseLevelManager* hub = listen();
  completed_ = hub && hub->mainContainerLevelManager && hub->mainContainerLevelManager->IsCompleted();
}

void Solver::Reopen() {
  driver_.Restart();
  Open();
}

int Solver::Solve() {
  for (Settle(); !completed_; Settle()) Act();
  // A level that ends before its own steps are done ends without what it is made of, though the solver got through.
  if (playedFromStart_ && stepsLeftAtEnd_ > 0) {
    driver_.Fail(fmt::format("level {} ended with {} of its steps not done", level_, stepsLeftAtEnd_));
  }
  driver_.ExpectScene(data::UtilityData::congratulationPage);
  if (!options_.shots.empty()) driver_.Wait(3);
  Picture("end");
  return actions_;
}

void Solver::Play(int moves) {
  for (Settle(); !completed_ && moves-- > 0; Settle()) Act();
}

void Solver::PlayUntil(std::string_view what, const std::function<bool()>& condition) {
  for (Settle(); !condition(); Settle()) {
    if (completed_) driver_.Fail(fmt::format("the level ended before {}", what));
    Act();
  }
}

void Solver::PlayUntilFlag(const std::string& flag) {
  PlayUntil(flag, [&] { return !completed_ && Hub().HasFlag(flag); });
}

void Solver::Run(std::string_view actions) {
  const auto ready = [this] {
    while (!completed_ && (GetThroughStory() || IsBusy())) WaitAMoment();
    waited_ = 0;
    return !completed_;
  };
  ActionList list(driver_, nullptr, ready);
  list.beforeTouch = [this](const Value& place) {
    PutTaskCardAwayFrom(place);
    if (place.Items().size() == 2) PutRemarkAwayFrom({place.Items()[0].AsFloat(), place.Items()[1].AsFloat()});
  };
  list.Run(Parse(actions, "actions"));
}

void Solver::Act() {
  LookAtDrawn();
  const std::string before = SavedState();
  stepsBefore_ = CountSteps(Hub().Record());
  hintFollowed_.clear();
  std::string action = CanPressHint() ? FollowHint() : SolveBoard();
  if (action.empty() && !completed_) action = LeaveCloseUp();
  if (action.empty()) {
    // A script may be about to do something by itself.
    driver_.Note("the hint button shows nothing");
    driver_.Wait(1);
  } else {
    ++actions_;
    lastAction_ = hintFollowed_.empty() ? action : fmt::format("{} (hint {})", action, hintFollowed_);
    ResumeAfter(action, before);
  }
  if (!completed_) CheckProgress();
}

void Solver::ResumeAfter(const std::string& action, const std::string& stateBefore) {
  // What is not saved, such as an open close-up, is lost and has to be done again; the second time it stands.
  if (completed_ || options_.resume == Resume::kNever || !resumedAfter_.insert(action).second) return;
  if (options_.resume == Resume::kSettled) {
    Settle();
  } else {
    driver_.WaitFor([&] { return completed_ || SavedState() != stateBefore; }, kSavingSeconds);
  }
  if (!completed_) Reopen();
}

void Solver::CheckProgress() {
  fruitless_ = statesSeen_.insert(SavedState()).second ? 0 : fruitless_ + 1;
  if (fruitless_ < kMaxFruitless && actions_ < kMaxActions) return;
  const level::BaseHintManager& hints = *Hub().baseHintManager;
  driver_.Fail(fmt::format("level {} is stuck in room {}; the last hint chosen is {}, and the cursor is {}", level_,
                           Hub().CurrentBGIndex, DescribeHint(hints.HintIndex),
                           DescribeHint(hints.SelectedHint ? hints.SelectedHint->UniqueID : level::kNoHint)));
}

std::string Solver::DescribeHint(int id) const {
  const level::HintClueObjects* hint = Hub().baseHintManager->GetHintClueObject(id);
  return hint ? fmt::format("{} '{}'", id, hint->Name) : "none";
}

std::string Solver::SavedState() const { return ToJson(Hub().Record()); }

void Solver::Picture(std::string_view name) {
  LookAtText();
  if (!options_.shots.empty()) driver_.Shot(options_.shots / fmt::format("{:03}_{}.png", ++pictures_, name));
}

void Solver::LookAtText() {
  if (!options_.checkText) return;
  for (std::string& fault : driver_.TextFaults()) {
    if (textFaultsSeen_.insert(fault).second)
      textFaults_.push_back(fmt::format("after {} actions: {}", actions_, fault));
  }
}

void Solver::LookAtDrawn() {
  if (!options_.checkDrawn) return;
  for (std::string& fault : DrawnAfterTaken(Hub(), level_)) {
    if (drawnFaultsSeen_.insert(fault).second) {
      drawnFaults_.push_back(fmt::format("after {} actions ({}): {}", actions_, lastAction_, fault));
    }
  }
}

int Solve(Driver& driver, int level, const SolveOptions& options) {
  using Resume = Solver::Resume;
  const auto check = [&](const Solver& solver) {
    if (!solver.TextFaults().empty()) {
      throw Failure(
          fmt::format("level {} was solved, but its text is faulty:\n{}", level, fmt::join(solver.TextFaults(), "\n")));
    }
    if (solver.DrawnFaults().empty()) return;
    const std::string found =
        fmt::format("level {} still draws what was taken:\n{}", level, fmt::join(solver.DrawnFaults(), "\n"));
    if (options.checkDrawn) throw Failure(found);
    std::cout << found << '\n';
  };
  Solver solver(driver, level,
                {options.skip, options.resume ? Resume::kAtOnce : Resume::kNever, options.shots, options.checkText,
                 options.checkDrawn || options.reportDrawn});
  int actions = solver.Solve();
  check(solver);
  if (!options.resume) return actions;
  driver.Restart();
  Solver again(driver, level, {options.skip, Resume::kSettled, {}, false, options.checkDrawn || options.reportDrawn});
  actions += again.Solve();
  check(again);
  return actions;
}

}  // namespace tolv::playtest
