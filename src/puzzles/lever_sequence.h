#pragma once

#include <vector>

#include "puzzles/puzzle.h"

namespace tolv::puzzles {

// Pieces turned by half turns until every counted one stands upright, then buttons pressed in their order, then a
// lever pulled. A button pressed out of order, or before the pieces are right, lets every button go again; the lever
// only wins with both done, and otherwise springs back.
class LeverSequenceRules {
 public:
  LeverSequenceRules() = default;
  // Angles in degrees; `counted` says which pieces must stand upright.
  LeverSequenceRules(std::vector<int> angles, std::vector<bool> counted, int buttons)
      : startAngles_(std::move(angles)), counted_(std::move(counted)), buttons_(buttons) {
    Restart();
  }

  void Turn(size_t piece) { angles[piece] = (angles[piece] + 180) % 360; }
  bool PiecesUpright() const;
  // True if it is taken; false if it was out of turn and every button is let go.
  bool Press(int button);
  bool IsPressed(int button) const { return button < pressed; }
  bool ButtonsDone() const { return pressed == buttons_; }
  bool CanWin() const { return PiecesUpright() && ButtonsDone(); }
  void ReleaseButtons() { pressed = 0; }
  void Restart();
  void Solve();

  std::vector<int> angles;
  // The buttons are pressed in the order 0, 1, 2...; this many are down.
  int pressed = 0;

 private:
  std::vector<int> startAngles_;
  std::vector<bool> counted_;
  int buttons_ = 0;
};

// Lays out LeverSequenceRules: `pieces` turn about their middle, `buttons` (listed in the order they must be pressed)
// show their child `lit` while down, and the `lever` travels `pull` units down and back. Each takes a tap through a
// Button that calls TurnPiece, PressButton or Pull. A board that is left and opened again keeps what was set on it;
// only the frame's reset starts it over.
class LeverSequence : public Puzzle {
 public:
  void Describe(Description& d) override;
  void TurnPiece(int piece);
  void PressButton(int button);
  void Pull();

  const LeverSequenceRules& Rules() const { return rules_; }

  std::vector<Ref<Object>> pieces;
  std::vector<int> angles;
  std::vector<bool> counted;
  std::vector<Ref<Object>> buttons;
  Ref<Object> lever;
  float pull = 160;
  float turnSeconds = 0.5f;
  float leverSeconds = 0.4f;

 protected:
  void OnLoad(Problems& problems) override;
  void ResetBoard() override;
  bool IsSolved() const override { return rules_.CanWin(); }
  void ShowSolution() override;

 private:
  void ShowButtons();
  void ShowPieces();

  LeverSequenceRules rules_;
  Vec2 leverRest_;
  bool leverDown_ = false;
  bool laidOut_ = false;
};

}  // namespace tolv::puzzles
