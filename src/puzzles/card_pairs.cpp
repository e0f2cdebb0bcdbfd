/*
 * Plays a memory game in which the rules change at once and the screen catches up through timed
 * turns. Press asks Flip for the outcome, then schedules the sounds, the turning back and EndMove
 * to suit it. A card's index is its place in faces, in cards_ and in the rules alike, so the three
 * must keep the same order.
 */
#include "puzzles/card_pairs.h"

#include <algorithm>

namespace tolv::puzzles {
namespace {

constexpr float kTurnSeconds = 0.5f;
// From the second card's press.
constexpr float kWrongSoundSeconds = 1;
constexpr float kLookSeconds = 1.5f;

}  // namespace

PairRules::Turn PairRules::Flip(int card) {
  if (faceUp_.at(card)) return {};
  faceUp_[card] = true;
  if (!first_) {
    first_ = card;
    return {Outcome::kFirst};
  }
  // Empties first_ whatever the outcome, so the next card flipped begins a new pair.
  const int other = *std::exchange(first_, std::nullopt);
  if (symbols_[other] == symbols_[card]) return {Outcome::kPair, other};
  faceUp_[other] = faceUp_[card] = false;
  return {Outcome::kMismatch, other};
}

bool PairRules::AllMatched() const { return !first_ && std::ranges::count(faceUp_, false) == 0; }

TOLV_COMPONENT(CardPairs);

void CardPairs::Describe(Description& d) {
  Puzzle::Describe(d);
  TOLV_FIELDS(faces, card);
  TOLV_OPERATIONS(Press);
}

void CardPairs::OnLoad(Problems& problems) {
  Puzzle::OnLoad(problems);
  for (const PictureName& face : faces) {
    // Four equal faces pass, as any two of them match; three are reported once for each copy.
    if (std::ranges::count(faces, face) % 2 != 0) problems.Add(Self().where, "the card '" + face + "' has no partner");
    const int index = static_cast<int>(cards_.size());
    Object& made = card.Make(Self(), Value::Map({{"face", std::string(face)}, {"index", index}}));
    made.name = fmt::format("card{}", index + 1);
    cards_.emplace_back(&made);
  }
}

void CardPairs::ResetBoard() {
  rules_ = PairRules({faces.begin(), faces.end()});
  for (Object* each : cards_) ShowFace(*each, false);
}

void CardPairs::ShowSolution() {
  for (Object* each : cards_) ShowFace(*each, true);
}

void CardPairs::ShowFace(Object& turned, bool up) {
  turned.scale = {1, 1};
  turned.At("face").SetActive(up);
}

void CardPairs::Turn(int index, bool up) {
  Play("card_flip");
  Object& turned = *cards_.at(index);
  // At t = 0.5 the width is zero, so the face is switched while the card is edge on; the height
  // swells to 1.2 there and is back at 1 at the end.
  tween::Run(this, kTurnSeconds, [&turned, up](float t) {
    const float swell = 1 + std::sin(kPi * t) / 5;
    turned.scale = Vec2{std::abs(std::cos(kPi * t)), 1} * swell;
    turned.At("face").SetActive((t >= 0.5f) == up);
  }).SetEase(Ease::kLinear);
}

void CardPairs::Press(int index) {
  if (!CanPlay()) return;
  const PairRules::Turn turn = rules_.Flip(index);
  if (turn.outcome == PairRules::Outcome::kRefused) return;
  Turn(index, true);
  // The second card may be tapped while the first still turns: a quick player's pair is not lost.
  if (turn.outcome == PairRules::Outcome::kFirst) return;
  if (turn.outcome == PairRules::Outcome::kPair) return Busy(kTurnSeconds, [this] { EndMove(); });
  After(kWrongSoundSeconds, [] { Play("wrong"); });
  After(kLookSeconds, [this, index, turn] {
    Turn(index, false);
    Turn(turn.other, false);
  });
  // 1.5 + 0.5 = 2 seconds, so the move lasts until both cards have turned back.
  Busy(kLookSeconds + kTurnSeconds, [this] { EndMove(); });
}

}  // namespace tolv::puzzles
