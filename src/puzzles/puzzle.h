#pragma once

#include "level/core/level_component.h"

namespace tolv::level {
class Frame;
}  // namespace tolv::level

namespace tolv::puzzles {

// The base of every mechanic, in whichever kind of frame. It follows the frame's pauses, resets and skips, and makes
// sure of one completion for a win or a skip. A mechanic supplies its input, ResetBoard and IsSolved:
//
//   void Lights::Press(int lamp) {
//     if (!CanPlay()) return;
//     rules_.Toggle(lamp);
//     EndMove();
//   }
class Puzzle : public level::LevelComponent {
 public:
  void Describe(Description& d) override;

  // Input is welcome: not won, lost or paused, and no piece is moving.
  bool CanPlay() const { return IsRunning() && moving_ == 0; }
  // What a game that runs by itself asks each frame.
  bool IsRunning() const;
  bool IsGameWin() const { return isGameWin_; }

  // Neither does anything after a win or a skip.
  void ResetLevel();
  void SkipLevel();

  // By default the one at or above this object.
  Ref<level::Frame> frame;
  // Recorded at a win or skip, beside the frame's own flag.
  std::string flag;
  // From the win or skip to the frame's completion; the frame keeps the board in view for a second at least.
  float completionDelay = 1;
  // Shows the frame's four-second congratulation before completing.
  bool congratulate = false;
  // Optional. A skip shows the second in place of the first; a win shows the third.
  Ref<Object> playingObject;
  Ref<Object> skipObject;
  Ref<Object> winObject;
  SoundName winSound = "success";
  // At the win or skip itself.
  Event<> onWon;

 protected:
  // Puts the board in its starting state: when first shown, and at every reset. Routines, delayed calls and tweens
  // owned by this component have been ended.
  virtual void ResetBoard() = 0;
  virtual bool IsSolved() const { return false; }
  // After a skip, for a board that shows its own solution.
  virtual void ShowSolution() {}

  // After each finished move: wins, or else counts the move.
  void EndMove();
  // Wins if IsSolved.
  bool WinCheck();
  void Win();
  // A mini game shows its losing panel; anywhere else the board starts again.
  void Lose(float delay = 0);
  // Counts against the frame's budget of moves, if it has one.
  void CountMove();

  // Closes the gate for a while, then calls `then`. A pause does not hold it up, and a reset cancels it.
  void Busy(float seconds, std::function<void()> then = {});
  // Moves a piece at even speed, busy meanwhile.
  void MovePiece(Object& piece, Vec2 position, float seconds, std::function<void()> then = {});
  // A move asked for while another runs: made once nothing moves, in turn, rather than lost. At once if nothing
  // moves now; a reset forgets what waits.
  void WhenStill(std::function<void()> move);

  static void Play(std::string_view sound) { Audio::Get().Play(sound); }

  // An override first calls these.
  void OnLoad(Problems& problems) override;
  void OnCreate() override;

 private:
  void Halt();
  void Conclude();
  void Settle(const std::function<void()>& then);

  bool created_ = false;
  bool isGameWin_ = false;
  bool lost_ = false;
  bool paused_ = false;
  int moving_ = 0;
  std::vector<std::function<void()>> waiting_;
};

}  // namespace tolv::puzzles
