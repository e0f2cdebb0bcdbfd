#pragma once

#include <vector>

#include "puzzles/puzzle.h"

namespace tolv::puzzles {

// Tricks by rank: both sides are dealt as many cards from one deck, and in each trick the higher rank takes it; suits
// never count and equal ranks give nobody the trick. Whoever has more tricks when the hands are empty wins, and a draw
// counts as lost.
class CardDuelRules {
 public:
  enum class Trick { kPlayer, kDealer, kEven };

  CardDuelRules() = default;
  CardDuelRules(std::vector<int> ranks, int handSize) : ranks_(std::move(ranks)), handSize_(handSize) {}

  // Deals from the deck at random: the player's hand first, then the dealer's.
  void Deal();
  // The player's card and the dealer's, by their places in the hands. The two leave the hands.
  Trick Play(size_t playerCard, size_t dealerCard);
  bool IsDecided() const { return player.empty(); }
  bool HasWon() const { return IsDecided() && playerTricks > dealerTricks; }
  int RankOf(int card) const { return ranks_.at(card); }

  // Cards of the deck, by their places in it.
  std::vector<int> player, dealer;
  int playerTricks = 0;
  int dealerTricks = 0;

 private:
  std::vector<int> ranks_;
  int handSize_ = 0;
};

// Plays CardDuelRules with the cards of `deck` (each with a Button that calls Press with its place in the deck), whose
// `ranks` are given in the same order. A player's card is raised by a tap and played by a second; the dealer answers
// with a card of its own at random. `playerHand` and `dealerHand` are where the hands are laid out, `playerShow` and
// `dealerShow` where the played cards go; `playerScore` and `dealerScore` are labels, and `verdicts` three objects
// shown after a trick (the player's, the dealer's, even). A lost duel is dealt anew after `lostObject` is shown.
// A `deal` (the player's cards, then the dealer's, by their places in the deck) takes the place of chance, and an
// `openDealer` lays the dealer's hand face up and has him answer with its cards from left to right.
class CardDuel : public Puzzle {
 public:
  void Describe(Description& d) override;
  void Press(int card);

  const CardDuelRules& Rules() const { return rules_; }
  bool IsRaised(int card) const { return raised_ == card; }

  std::vector<Ref<Object>> deck;
  std::vector<int> ranks;
  int handSize = 3;
  std::vector<int> deal;
  bool openDealer = false;
  Ref<Object> playerHand, dealerHand, playerShow, dealerShow;
  Ref<Object> playerScore, dealerScore;
  std::vector<Ref<Object>> verdicts;
  Ref<Object> lostObject;
  float spacing = 170;
  float raiseHeight = 40;
  float showSeconds = 0.4f;
  // From the play to the verdict, and from the verdict to the next trick.
  float judgeSeconds = 2;
  float verdictSeconds = 1;
  float lostSeconds = 2;

 protected:
  void OnLoad(Problems& problems) override;
  // Leaving ends a trick that was running, so each visit is a new deal.
  void OnEnable() override { ResetLevel(); }
  void ResetBoard() override;
  bool IsSolved() const override { return rules_.HasWon(); }

 private:
  void LayOut();
  void ShowFace(int card, bool up);
  void ShowScores();
  void Judge(size_t playerCard, size_t dealerCard);

  CardDuelRules rules_;
  int raised_ = -1;
};

}  // namespace tolv::puzzles
