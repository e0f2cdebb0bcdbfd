#pragma once

#include <deque>
#include <optional>

#include "engine/engine.h"
#include "engine/ui/pointer_handlers.h"
#include "minigames/core/mini_game.h"
#include "minigames/memory_pairs/pairs_rules.h"

namespace tolv::engine {
class Label;
}

namespace tolv::minigames {

class EarnedCoinsPuzzleManager;

// What one card's face shows: a picture, a tint, a digit, a coloured card, or some of these.
struct CardFace {
  PictureName picture;
  Color tint = kWhite;
  std::string digit;
  Color ground = kWhite;  // Of the card under it.
  TOLV_RECORD(picture, tint, digit, ground)
};

// The memory pairs game, easy or hard. Its ten stages are rows of cards (`layouts`); each level draws its faces from
// one of the five sets and shuffles the cards. Levels never end; the bridge keeps the current one.
class MemoryPairs : public MiniGame {
 public:
  void Describe(Description& d) override;
  // What the meta game says through the bridge (see MiniGame).
  unsigned Answers() const override;
  void OnContinue() override;

  // A tap on card `index`.
  void Tap(int index);
  // The next level; the bridge's continue event calls it once the award is collected.
  void ChangeState();
  // The level just won goes to the result page.
  void LevelDone();
  int Level() const { return LevelId; }
  const PairsRules& Rules() const { return rules_; }

  bool isHard = false;
  // Tile match: the tiles lie face up from the start; a tap picks one, and a second of the same picture takes both
  // off the table. A different second picks nothing and puts the first back.
  bool faceUp = false;
  std::vector<std::vector<int>> layouts;  // Cards in each row, one entry a stage.
  Vec2 board{1560, 760};                  // The room the cards have.
  Blueprint card;                         // Has a `face` and a `back`.
  std::vector<CardFace> NumberOnlySprites, ColorOnlySprites, NumberColorOnlySprites, SymbolOnlySprites,
      SymbolColorOnlySprites;
  Ref<Label> text;
  float rotationDuration = 0.15f;
  int award = 0;  // A won level's award; 0 takes it from the state's table.

 protected:
  void OnLoad(Problems& problems) override;
  void OnStart() override;

 private:
  void SetGame();
  void ShowFace(int index);
  const std::vector<CardFace>& SetOf(RandomCatagory category) const;
  Routine Turning(int index);
  Routine TurningBack(std::vector<int> cards);
  Routine Flip(Ref<Object> made, bool faceUp);
  Routine Picking(int index);

  PairsRules rules_;
  int LevelId = 1;
  std::vector<Ref<Object>> cards_;
  std::vector<CardFace> faces_;  // By pair id, from 0.
  bool isRotating_ = false;
  int turning_ = 0;  // Cards in their turn: two when the second of a pair comes while the first turns.
  bool isReseting_ = false;
  // Taps that came while a card was still turning: played in turn as soon as the board is still, not dropped.
  std::deque<int> pendingTaps_;
  void PlayPendingTap();
  double started_ = 0;
};

// One card: a tap turns it.
class MemoryCard : public Component, public TapHandler {
 public:
  void Describe(Description& d) override;
  void OnTap(const PointerEvent& event) override;

  int index = 0;
  Ref<MemoryPairs> game;
};

}  // namespace tolv::minigames
