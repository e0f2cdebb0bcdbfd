/*
 * Plays a board where turned pieces, pressed buttons and a pulled lever must all come right.
 * LeverSequenceRules holds the state as angles and a count of pressed buttons, and OnLoad fills it
 * from the scene's fields. A tap on a piece or button changes the rules at once while the picture
 * is animated; ShowPieces and ShowButtons redraw from the rules, so the rules decide where the two
 * differ.
 */
#include "puzzles/lever_sequence.h"

#include <algorithm>

#include "level/interaction/frames/frame.h"

namespace tolv::puzzles {

// A piece that is not counted may stand at any angle, and with none counted the answer is true.
bool LeverSequenceRules::PiecesUpright() const {
  for (size_t i = 0; i < angles.size(); ++i) {
    if (i < counted_.size() && counted_[i] && angles[i] % 360 != 0) return false;
  }
  return true;
}

// `pressed` is also the index of the next button due. With two down, pressing 0 or 1 again changes
// nothing, 2 makes three, and 3 drops the count to zero.
bool LeverSequenceRules::Press(int button) {
  if (IsPressed(button)) return true;
  if (button != pressed || !PiecesUpright()) {
    ReleaseButtons();
    return false;
  }
  ++pressed;
  return true;
}

void LeverSequenceRules::Restart() {
  angles = startAngles_;
  // C++ keeps the sign in %, so 360 is added before the second one: -90 becomes 270, and 540
  // becomes 180.
  for (int& angle : angles) angle = ((angle % 360) + 360) % 360;
  pressed = 0;
}

void LeverSequenceRules::Solve() {
  for (int& angle : angles) angle = 0;
  pressed = buttons_;
}

void LeverSequence::Describe(Description& d) {
  Puzzle::Describe(d);
  TOLV_FIELDS(pieces, angles, counted, buttons, lever, pull, turnSeconds, leverSeconds);
  TOLV_OPERATIONS(TurnPiece, PressButton, Pull);
}

void LeverSequence::OnLoad(Problems& problems) {
  Puzzle::OnLoad(problems);
  const auto present = [](const std::vector<Ref<Object>>& list) {
    return std::ranges::all_of(list, [](const Ref<Object>& object) { return static_cast<bool>(object); });
  };
  if (pieces.empty() || angles.size() != pieces.size() || counted.size() != pieces.size() || buttons.empty() ||
      !present(pieces) || !present(buttons) || !lever) {
    return problems.Add(Self().where, "needs an angle and a count for each piece, buttons and a lever");
  }
  for (size_t i = 0; i < pieces.size(); ++i) {
    // Half turns never bring such a piece upright.
    if (counted[i] && angles[i] % 180 != 0) {
      problems.Add(Self().where, fmt::format("the counted piece {} can never stand upright", i + 1));
    }
  }
  // Read once at load, before a pull moves the lever. Later positions are worked out from it, so
  // repeated pulls do not drift.
  leverRest_ = lever->position;
  rules_ = LeverSequenceRules(angles, counted, static_cast<int>(buttons.size()));
}

void LeverSequence::ResetBoard() {
  // Left and opened again, the board keeps what was set on it: only the frame's own reset starts it over. A move cut
  // short by the leaving is finished at once.
  if (laidOut_ && !frame->IsOpen()) {
    lever->position = leverRest_;
    ShowPieces();
    ShowButtons();
    return;
  }
  laidOut_ = true;
  rules_.Restart();
  lever->position = leverRest_;
  leverDown_ = false;
  ShowPieces();
  ShowButtons();
}

void LeverSequence::ShowSolution() {
  rules_.Solve();
  ShowPieces();
  ShowButtons();
  lever->position = leverRest_ - Vec2{0, pull};
}

void LeverSequence::ShowPieces() {
  for (size_t i = 0; i < pieces.size(); ++i) pieces[i]->angle = static_cast<float>(rules_.angles[i]);
}

void LeverSequence::ShowButtons() {
  for (size_t i = 0; i < buttons.size(); ++i) {
    if (Object* lit = buttons[i]->Find("lit")) lit->SetActive(rules_.IsPressed(static_cast<int>(i)));
  }
}

void LeverSequence::TurnPiece(int piece) {
  if (!CanPlay() || piece < 0 || piece >= std::ssize(pieces)) return;
  Play("wheel_tick");
  Object& turned = *pieces[piece];
  // Taken before Turn, which wraps the angle: from 180 the rules go to 0 while the picture runs on
  // to 360, and ShowPieces then sets 0, which looks the same.
  const float from = static_cast<float>(rules_.angles[piece]);
  rules_.Turn(piece);
  tween::Run(this, turnSeconds, [&turned, from](float t) { turned.angle = from + 180 * t; });
  Busy(turnSeconds, [this] { ShowPieces(); });
}

void LeverSequence::PressButton(int button) {
  if (!CanPlay() || button < 0 || button >= std::ssize(buttons) || rules_.IsPressed(button)) return;
  Play("key_press");
  Object& pressed = *buttons[button];
  tween::Run(this, 0.25f, [&pressed](float t) { pressed.scale = Vec2{1, 1} * (1 - 0.1f * std::sin(kPi * t)); });
  if (Object* lit = pressed.Find("lit")) lit->Show();
  if (rules_.Press(button)) return;
  // Out of turn: it lights for a moment, and then every button goes out.
  Play("wrong");
  After(0.5f, [this] { ShowButtons(); });
}

void LeverSequence::Pull() {
  if (!CanPlay() || leverDown_) return;
  Play("lever");
  // Judged when the lever is pulled, not when it arrives; the callback only carries the answer.
  const bool wins = rules_.CanWin();
  MovePiece(*lever, leverRest_ - Vec2{0, pull}, leverSeconds, [this, wins] {
    if (wins) {
      leverDown_ = true;
      return Win();
    }
    Play("locked");
    Busy(0.2f, [this] { MovePiece(*lever, leverRest_, leverSeconds); });
  });
}

TOLV_COMPONENT(LeverSequence);

}  // namespace tolv::puzzles
