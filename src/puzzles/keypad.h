#pragma once

#include "puzzles/puzzle.h"

namespace tolv::puzzles {

// A code of pictures, typed into a row of slots. The scene wires its keys to Press, Back, Clear and Enter.
class Keypad : public Puzzle {
 public:
  void Describe(Description& d) override;
  void Press(int value);
  void Back();
  void Clear();
  void Enter();
  void SetCanPlaySolving(bool value) { CanPlaySolving = value; }

  std::vector<PictureName> CharacterSprites;
  // Objects with an Image, left to right.
  std::vector<Ref<Object>> DisplayPosition;
  std::vector<int> Answer;
  // Optional: stands on the next slot.
  Ref<Object> blinker;
  // Checks the code at the last key, for a pad with no Enter.
  bool hasAuto_Solv = false;
  bool CanPlaySolving = true;
  // A key was pressed before the pad was opened up.
  Event<> onRefused;

 protected:
  void OnLoad(Problems& problems) override;
  void OnEnable() override { Clear(); }
  void ResetBoard() override { Fill({}); }
  bool IsSolved() const override { return entered_ == Answer; }
  void ShowSolution() override { Fill(Answer); }

 private:
  void Fill(std::vector<int> values);
  void Show();

  std::vector<int> entered_;
};

}  // namespace tolv::puzzles
