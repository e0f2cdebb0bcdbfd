#include "puzzles/keypad.h"

#include <algorithm>

#include "engine/render/image.h"

namespace tolv::puzzles {

TOLV_COMPONENT(Keypad);

void Keypad::Describe(Description& d) {
  Puzzle::Describe(d);
  TOLV_FIELDS(CharacterSprites, DisplayPosition, Answer, blinker, hasAuto_Solv, CanPlaySolving, onRefused);
  TOLV_OPERATIONS(Press, Back, Clear, Enter, SetCanPlaySolving);
}

void Keypad::OnLoad(Problems& problems) {
  Puzzle::OnLoad(problems);
  const auto isKey = [this](int value) { return value >= 0 && value < std::ssize(CharacterSprites); };
  if (Answer.empty() || Answer.size() != DisplayPosition.size() || !std::ranges::all_of(Answer, isKey)) {
    problems.Add(Self().where, "a keypad's answer needs one of its keys for each slot");
  }
}

void Keypad::Press(int value) {
  if (!CanPlay() || entered_.size() == Answer.size()) return;
  if (!CanPlaySolving) return onRefused.Raise();
  Play("key_press");
  entered_.push_back(value);
  Show();
  if (hasAuto_Solv) Enter();
}

void Keypad::Back() {
  if (!CanPlay() || entered_.empty()) return;
  Play("key_press");
  entered_.pop_back();
  Show();
}

void Keypad::Clear() {
  if (CanPlay()) Fill({});
}

void Keypad::Enter() {
  if (!CanPlay() || entered_.size() < Answer.size() || WinCheck()) return;
  Play("wrong");
  Fill({});
}

void Keypad::Fill(std::vector<int> values) {
  entered_ = std::move(values);
  Show();
}

void Keypad::Show() {
  for (size_t i = 0; i < DisplayPosition.size(); ++i) {
    DisplayPosition[i]->SetActive(i < entered_.size());
    if (i < entered_.size()) DisplayPosition[i]->Get<Image>()->picture = CharacterSprites.at(entered_[i]);
  }
  if (!blinker) return;
  blinker->SetActive(entered_.size() < Answer.size());
  if (blinker->IsActive()) blinker->position.x = DisplayPosition[entered_.size()]->position.x;
}

}  // namespace tolv::puzzles
