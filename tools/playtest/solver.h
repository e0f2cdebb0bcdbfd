#pragma once

#include <set>

#include "playtest/driver.h"

namespace tolv::level {
class BaseLevelManager;
struct LevelData;
}  // namespace tolv::level

namespace tolv::playtest {

// Plays a level as someone would who does whatever the hint button shows, and who has the level's solutions.yaml for
// its locks and puzzles. It looks at the scene, and acts only through the driver's pointer.
class Solver {
 public:
  // When the game is dropped and started again from its files after an action.
  enum class Resume { kNever, kAtOnce, kSettled };

  struct Options {
    // Presses the skip buttons of locks, puzzles and cut scenes.
    bool skip = false;
    Resume resume = Resume::kNever;
    // A folder for a picture of every action.
    std::filesystem::path shots = {};
    // Looks at every text shown on the way for clipping, words broken across lines and missing glyphs.
    bool checkText = false;
    // Looks, each time it is the player's turn, for things still drawn whose items are in the bag.
    bool checkDrawn = false;
  };

  // Opens the level unless it is open.
  Solver(Driver& driver, int level, Options options);
  Solver(Driver& driver, int level) : Solver(driver, level, Options()) {}

  // Plays to the level's end, and gives the number of actions so far.
  int Solve();
  // Makes so many moves, or fewer if the level ends.
  void Play(int moves);
  // Plays until the condition holds between two actions. It is a failure if the level ends first.
  void PlayUntil(std::string_view what, const std::function<bool()>& condition);
  void PlayUntilFlag(const std::string& flag);
  // Carries out a YAML list of actions, getting through dialogues and cut scenes before each.
  void Run(std::string_view actions);
  // Sits out animations, dialogues and cut scenes until it is the player's turn.
  void Settle();
  // A task card that only shows the task stands over the room, and the next touch on the room is its own: the solver
  // puts it away first, as a player does who wants the room. The second only if a touch at that place of an action
  // list would land on it.
  void PutTaskCardAway();
  void PutTaskCardAwayFrom(const Value& place);
  // A remark whose box stands over the place takes the tap there for itself: the solver taps it away first, as a
  // player does who wants what lies under it.
  void PutRemarkAwayFrom(Vec2 place);
  // Drops the game and opens the level again from its files.
  void Reopen();

  bool IsCompleted() const { return completed_; }
  // The actions made so far, and what the last one was, with the hint that it followed.
  int Actions() const { return actions_; }
  const std::string& LastAction() const { return lastAction_; }
  // What was wrong with the text on the way, when the options ask: each fault once, with the action it came after.
  const std::vector<std::string>& TextFaults() const { return textFaults_; }
  // The same for things still drawn after their items were taken.
  const std::vector<std::string>& DrawnFaults() const { return drawnFaults_; }
  // It is the player's turn in a room or close-up: the hint button can be pressed.
  bool CanPressHint() const;
  level::BaseLevelManager& Hub() const;

 private:
  // An entry of solutions.yaml whose object is on top.
  struct Solution {
    Object* board = nullptr;
    Value actions;
  };

  void Open();
  void Watch();
  void Act();
  void CheckProgress();
  void ResumeAfter(const std::string& action, const std::string& stateBefore);
  std::string DescribeHint(int id) const;
  void Picture(std::string_view name);
  void LookAtText();
  void LookAtDrawn();
  std::string SavedState() const;

  // solver_waiting.cpp
  void WaitAMoment();
  bool IsBusy() const;
  bool GetThroughStory();
  bool CloseOverlay();
  void GuessWayOut();
  bool HasBoardOnTop() const;

  // solver_moves.cpp. Those that give a text give what they did; an empty one for nothing.
  std::string FollowHint();
  std::string FollowHand();
  std::string DoUnaided();
  std::string TapAt(Vec2 place);
  std::string DragItem(Vec2 from, Vec2 to);
  std::string SolveBoard();
  std::string LeaveCloseUp();
  Solution FindSolution() const;
  // A button of this name in an open frame that is not yet won.
  Object* FrameButton(std::string_view name) const;

  Driver& driver_;
  const int level_;
  const Options options_;
  Value solutions_;
  Lifetime watching_;
  bool completed_ = false;
  int stepsLeftAtEnd_ = 0;
  bool playedFromStart_ = true;
  bool opening_ = false;  // the level is being opened, its saved steps replayed
  int actions_ = 0;
  std::string lastAction_;
  std::string hintFollowed_;
  int pictures_ = 0;
  int fruitless_ = 0;
  int waited_ = 0;
  // Tells the same action apart at different points of the level.
  size_t stepsBefore_ = 0;
  std::set<std::string> statesSeen_;
  std::set<std::string> resumedAfter_;
  std::set<std::string> boardsTried_;
  std::vector<std::string> textFaults_;
  std::set<std::string> drawnFaultsSeen_;
  std::vector<std::string> drawnFaults_;
  std::set<std::string> textFaultsSeen_;
};

// How far a level has come: its completed hints and steps.
size_t CountSteps(const level::LevelData& record);

// `solve N`. With `resume` the level is played twice, once for each way of resuming. Gives the number of actions.
// With `checkText` it fails at the end if any text on the way was clipped, broken inside a word or short of a glyph;
// with `checkDrawn`, if anything was still drawn whose item was in the bag.
struct SolveOptions {
  bool skip = false;
  bool resume = false;
  std::filesystem::path shots = {};
  bool checkText = false;
  bool checkDrawn = false;
  // Looks as `checkDrawn` does, and prints what it finds instead of failing.
  bool reportDrawn = false;
};
int Solve(Driver& driver, int level, const SolveOptions& options);
inline int Solve(Driver& driver, int level, bool skip = false, bool resume = false,
                 const std::filesystem::path& shots = {}, bool checkText = false) {
  return Solve(driver, level, SolveOptions{skip, resume, shots, checkText});
}

}  // namespace tolv::playtest
