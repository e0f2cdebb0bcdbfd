/*
 * Deals a level's cards, turns them on taps and reports the win, while PairsRules decides what
 * each turn means. Tap sends a card to Picking in the face-up game and to Turning otherwise; a
 * mismatch there goes on to TurningBack. These routines overlap in time, so isRotating_, turning_
 * and isReseting_ tell whether the board is still, and taps that come too early wait in
 * pendingTaps_. Each routine that frees the board calls PlayPendingTap. After a win, OnContinue
 * leads through LevelDone and ChangeState to the next deal.
 */
#include "minigames/memory_pairs/memory_pairs.h"

#include <algorithm>
#include <numeric>

#include "engine/render/image.h"
#include "engine/render/label.h"
#include "minigames/core/bridge.h"

namespace tolv::minigames {
namespace {

constexpr float kGap = 0.14f;         // Of a card's width, between cards.
constexpr float kCardAspect = 1.36f;  // Height over width.
constexpr float kCheckSeconds = 0.1f;
constexpr float kMismatchSeconds = 0.5f;

}  // namespace

TOLV_COMPONENT(MemoryPairs);
TOLV_COMPONENT(MemoryCard);

void MemoryPairs::Describe(Description& d) {
  MiniGame::Describe(d);
  TOLV_FIELDS(isHard, faceUp, layouts, board, card, NumberOnlySprites, ColorOnlySprites, NumberColorOnlySprites,
              SymbolOnlySprites, SymbolColorOnlySprites, text, rotationDuration, award);
  TOLV_OPERATIONS(Tap, ChangeState, LevelDone);
}

void MemoryCard::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(index, game);
}

void MemoryCard::OnTap(const PointerEvent&) {
  if (game) game->Tap(index);
}

void MemoryPairs::OnLoad(Problems& problems) {
  MiniGame::OnLoad(problems);
  if (layouts.size() != PairsRules::kStages) problems.Add(Self().where, "memory pairs needs ten layouts");
  const PairsRules rules(isHard ? PairsRules::Variant::kHard : PairsRules::Variant::kEasy);
  for (int stage = 0; stage < std::ssize(layouts); ++stage) {
    // The layout decides how many card objects are made and the rules judge the win by their own
    // count, so the two have to agree.
    const int cards = std::accumulate(layouts[stage].begin(), layouts[stage].end(), 0);
    if (cards != rules.WinningCount(stage)) {
      problems.Add(Self().where,
                   fmt::format("layout {} has {} cards, not {}", stage + 1, cards, rules.WinningCount(stage)));
    }
  }
  for (const auto* set :
       {&NumberOnlySprites, &ColorOnlySprites, &NumberColorOnlySprites, &SymbolOnlySprites, &SymbolColorOnlySprites}) {
    if (set->size() < 12) problems.Add(Self().where, "each picture set of memory pairs needs twelve faces");
  }
}

void MemoryPairs::OnStart() {
  rules_ = PairsRules(isHard ? PairsRules::Variant::kHard : PairsRules::Variant::kEasy);
  // A fresh record says 0, and 1 is the first level too.
  LevelId = std::max(1, Bridge().GetCurrentEarnedCoinsPuzzleState());
  SetGame();
}

const std::vector<CardFace>& MemoryPairs::SetOf(RandomCatagory category) const {
  switch (category) {
    case RandomCatagory::NumberOnly: return NumberOnlySprites;
    case RandomCatagory::ColorOnly: return ColorOnlySprites;
    case RandomCatagory::NumberColorOnly: return NumberColorOnlySprites;
    case RandomCatagory::SymbolOnly: return SymbolOnlySprites;
    default: return SymbolColorOnlySprites;
  }
}

// Deals the current level: its stage's layout, shuffled, with faces drawn from its set.
void MemoryPairs::SetGame() {
  // Queued taps and the count of turning cards belong to the old deal; kept, they would act on the
  // new cards.
  pendingTaps_.clear();
  turning_ = 0;
  const int stage = PairsRules::StageOfLevel(LevelId);
  const int pairs = rules_.PairsOfStage(stage);
  std::vector<int> ids;
  // Each id goes in twice: three pairs give 1, 1, 2, 2, 3, 3 before the shuffle.
  for (int id = 1; id <= pairs; ++id) ids.insert(ids.end(), {id, id});
  Random::Get().Shuffle(ids);
  // Dealt before any card is made, because ShowFace asks the rules for each card's pair and state.
  rules_.Deal(stage, ids);

  const std::vector<CardFace>& set = SetOf(PairsRules::CategoryOfLevel(LevelId));
  // Shuffling the indices of the set and taking the first ones draws faces without repeating any.
  std::vector<int> drawn(set.size());
  std::iota(drawn.begin(), drawn.end(), 0);
  Random::Get().Shuffle(drawn);
  faces_.clear();
  for (int i = 0; i < pairs && i < std::ssize(drawn); ++i) faces_.push_back(set[drawn[i]]);

  for (const Ref<Object>& old : cards_) old->Destroy();
  cards_.clear();
  const std::vector<int>& rows = layouts[stage];
  const int widest = *std::ranges::max_element(rows);
  // The largest card width that fits, from width = room / (cards + gaps), all in card widths. For
  // three rows of four on a 1560 by 760 board, the width allows 1560 / 4.42 = 353 and the height
  // 760 / (4.08 + 0.28) = 174, so cards are 174 wide and 237 high.
  const float byWidth = board.x / (widest + (widest - 1) * kGap);
  const float byHeight = board.y / (rows.size() * kCardAspect + (rows.size() - 1) * kGap);
  const float width = std::min(byWidth, byHeight);
  const Vec2 size{width, width * kCardAspect};
  const float pitchX = width * (1 + kGap);
  const float pitchY = size.y + width * kGap;
  int index = 0;
  for (int row = 0; row < std::ssize(rows); ++row) {
    // Rows run from the top down around the middle: three rows lie at +1, 0 and -1 pitches. The
    // cast comes before the subtraction of `row`, as the unsigned size could not go below zero.
    const float y = (static_cast<float>(rows.size() - 1) / 2 - row) * pitchY;
    for (int column = 0; column < rows[row]; ++column, ++index) {
      Object& made = card.Make(Self());
      made.name = fmt::format("card{}", index + 1);
      made.size = size;
      // Each row is centred by its own length, so a row of two lies at -0.5 and +0.5 pitches under
      // a row of three at -1, 0 and +1.
      made.position = {(column - static_cast<float>(rows[row] - 1) / 2) * pitchX, y};
      MemoryCard& handler = made.Add<MemoryCard>();
      handler.index = index;
      handler.game = this;
      // Added before ShowFace, which looks the card up in cards_ by its index.
      cards_.emplace_back(&made);
      ShowFace(index);
    }
  }
  if (text) text->arguments = {std::to_string(LevelId)};
  started_ = Time::Now();
}

// Puts the card's face in place and shows its back or its face by its state.
void MemoryPairs::ShowFace(int index) {
  Object& made = *cards_[index];
  // Pair ids start at 1, so pair 1 has the first face; the remainder wraps round if there are more
  // pairs than faces drawn.
  const CardFace& face = faces_[(rules_.PairOf(index) - 1) % faces_.size()];
  if (Object* picture = made.Find("face.picture")) {
    picture->SetActive(!face.picture.empty());
    if (!face.picture.empty()) picture->Get<Image>()->SetPicture(face.picture);
    picture->Get<Image>()->SetColor(face.tint);
  }
  if (Object* digit = made.Find("face.digit")) {
    digit->SetActive(!face.digit.empty());
    digit->Get<Label>()->SetText(face.digit);
    // The tint colours the picture when there is one, and the digit over it stays white; a digit
    // alone takes the tint itself.
    digit->Get<Label>()->SetColor(face.picture.empty() ? face.tint : kWhite);
  }
  made.Find("face")->Get<Image>()->SetColor(face.ground);
  made.Find("face")->SetActive(faceUp || rules_.IsOpen(index));
  made.Find("back")->SetActive(!faceUp && !rules_.IsOpen(index));
}

void MemoryPairs::Tap(int index) {
  // The range is checked before IsOpen is asked. A card already open ignores the tap, so it cannot
  // be paired with itself.
  if (index < 0 || index >= rules_.CardCount() || rules_.IsOpen(index)) return;
  // The second card of a pair turns at once, beside the first still turning: waiting for it read as a lost tap.
  const bool besideTheFirst = !faceUp && !isReseting_ && turning_ == 1 && rules_.First().has_value();
  if ((isRotating_ || isReseting_) && !besideTheFirst) {
    // A player's second card often comes before the first has finished turning; it waits its turn.
    if (std::ranges::find(pendingTaps_, index) == pendingTaps_.end() && pendingTaps_.size() < 4)
      pendingTaps_.push_back(index);
    return;
  }
  // Nothing has to be turned in the face-up game, so a tap goes to Picking, which plays its own
  // sounds.
  if (faceUp) return (void)StartRoutine(Picking(index));
  Audio::Get().Play("tap");
  StartRoutine(Turning(index));
}

Routine MemoryPairs::Flip(Ref<Object> made, bool faceUp) {
  // The card narrows to nothing, changes sides while it cannot be seen, and widens again, so a
  // whole flip lasts twice rotationDuration.
  co_await tween::Scale(this, made.Get(), Vec2{0, 1}, rotationDuration).SetEase(Ease::kLinear);
  made->Find("face")->SetActive(faceUp);
  made->Find("back")->SetActive(!faceUp);
  co_await tween::Scale(this, made.Get(), Vec2{1, 1}, rotationDuration).SetEase(Ease::kLinear);
}

Routine MemoryPairs::Picking(int index) {
  isRotating_ = true;
  // Read before Turn, so that it names the card picked earlier and not this one; the mismatch and
  // pair branches both need it.
  const std::optional<int> first = rules_.First();
  const PairsRules::Outcome outcome = rules_.Turn(index);
  if (outcome == PairsRules::Outcome::kFirst) {
    Audio::Get().Play("tap");
    co_await tween::Scale(this, cards_[index].Get(), 1.12f, 0.1f);
  } else if (outcome == PairsRules::Outcome::kMismatch) {
    Audio::Get().Play("wrong");
    rules_.CloseAfterMismatch(*first, index);
    tween::Punch(this, cards_[index].Get(), 0.12f, 0.3f);
    // Only the first card was enlarged when it was picked, so only that one shrinks back; the
    // second just gets its punch.
    co_await tween::Scale(this, cards_[*first].Get(), 1.0f, 0.1f);
  } else if (outcome == PairsRules::Outcome::kPair) {
    Audio::Get().Play("star");
    for (const int tile : {*first, index}) tween::Scale(this, cards_[tile].Get(), 0.0f, 0.25f).SetEase(Ease::kInBack);
    // As long as the shrinking above, so the cards are hidden only once they have shrunk away.
    co_await WaitSeconds(0.25f);
    for (const int tile : {*first, index}) cards_[tile]->Hide();
  }
  co_await WaitSeconds(kCheckSeconds);
  if (rules_.IsWon()) {
    Log::Info("win");
    award > 0 ? Bridge().ShowCoinCollectEffect(award, 2.0f) : Bridge().ShowCoinCollectEffect(2.0f);
  }
  // Cleared before the call below, whose loop does nothing while the flag is set.
  isRotating_ = false;
  PlayPendingTap();
}

Routine MemoryPairs::Turning(int index) {
  isRotating_ = true;
  ++turning_;
  const std::optional<int> first = rules_.First();
  // The rules learn of the turn before the first wait. A second tap during the flip therefore
  // finds this card as First and may turn beside it, and the outcome does not depend on which
  // animation ends sooner.
  const PairsRules::Outcome outcome = rules_.Turn(index);
  Audio::Get().Play("card_flip");
  co_await Flip(cards_[index], true);
  if (outcome == PairsRules::Outcome::kMismatch) {
    // Started on its own and not awaited: this routine goes on to release isRotating_, while
    // isReseting_ keeps new taps waiting until the cards have closed.
    StartRoutine(TurningBack(rules_.CloseAfterMismatch(*first, index)));
  } else if (outcome == PairsRules::Outcome::kPair) {
    Audio::Get().Play("star");
    for (const int card : {*first, index}) tween::Punch(this, cards_[card].Get(), 0.12f, 0.3f);
  }
  co_await WaitSeconds(kCheckSeconds);
  // Only the card that made the last pair ends the game, not the first of that pair turning beside it.
  if (outcome == PairsRules::Outcome::kPair && rules_.IsWon()) {
    Log::Info("win");
    award > 0 ? Bridge().ShowCoinCollectEffect(award, 2.0f) : Bridge().ShowCoinCollectEffect(2.0f);
  }
  co_await WaitSeconds(kCheckSeconds);
  // With two cards turning, the one that finishes first lowers the count from 2 to 1 and leaves;
  // the other brings it to 0 and frees the board. The test for more than zero keeps the count from
  // going negative if SetGame has reset it meanwhile.
  if (turning_ > 0 && --turning_ > 0) co_return;
  isRotating_ = false;
  PlayPendingTap();
}

// A moment to see the two, then they close again; in the hard game every card does.
Routine MemoryPairs::TurningBack(std::vector<int> cards) {
  isReseting_ = true;
  Audio::Get().Play("wrong");
  co_await WaitSeconds(kMismatchSeconds);
  for (const int card : cards) {
    // Cards that show their back already are passed over, as flipping them would only replay the
    // movement.
    if (cards_[card]->Find("face")->IsActive()) StartRoutine(Flip(cards_[card], false));
  }
  // Covers the two halves of Flip and a little more: at a rotationDuration of 0.15 that is 0.4
  // seconds, after the 0.5 for looking.
  co_await WaitSeconds(2 * rotationDuration + kCheckSeconds);
  isReseting_ = false;
  PlayPendingTap();
}

void MemoryPairs::PlayPendingTap() {
  // A loop and not a single tap, because Tap ignores a queued card that has been opened since; the
  // next one then gets its turn. A won board plays none.
  while (!isRotating_ && !isReseting_ && !pendingTaps_.empty() && !rules_.IsWon()) {
    const int index = pendingTaps_.front();
    pendingTaps_.pop_front();
    Tap(index);
  }
}

void MemoryPairs::ChangeState() {
  isRotating_ = false;
  ++LevelId;
  // The level is already raised here, so the bridge keeps the one to play next, not the one just
  // won.
  Bridge().SaveCurrentEarnedCoinsPuzzleState(LevelId);
  SetGame();
}

void MemoryPairs::LevelDone() {
  // Level and time are taken before ChangeState, which raises LevelId and, by dealing, restarts
  // the clock. Parts of a second are cut off: 59.9 counts as 59.
  const int won = LevelId;
  const int seconds = static_cast<int>(Time::Now() - started_);
  ChangeState();
  Bridge().onLevelComplete(won, seconds);
}

// ---- What the meta game says

unsigned MemoryPairs::Answers() const { return Answer::kContinue; }

void MemoryPairs::OnContinue() { LevelDone(); }

}  // namespace tolv::minigames
