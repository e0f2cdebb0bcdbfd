#pragma once

#include "engine/anim/animator.h"
#include "engine/render/image.h"
#include "puzzles/puzzle.h"

namespace tolv::puzzles {

// Each move beats one of the other two, and the loser of a turn loses a tenth of their health.
struct DuelRules {
  enum class Moves { LightAttack, HeavyAttack, Block };
  static constexpr int kMoveCount = 3;
  static constexpr int kFullHealth = 100;
  static constexpr int kDamage = 10;

  // Whether the player wins the turn; nothing on a tie.
  static std::optional<bool> DetermineWinner(Moves player, Moves enemy);
  void Strike(bool byPlayer) { (byPlayer ? enemyHealth : playerHealth) -= kDamage; }

  int playerHealth = kFullHealth;
  int enemyHealth = kFullHealth;
};

// One side of a duel: the figure, its bar, and the picture of its chosen move.
struct Fighter {
  // With the clips `idle`, `attack`, `hurt` and `die`.
  Ref<Animator> figure;
  Ref<Image> healthBar;
  Ref<Object> power;
  // Optional: a small picture of the move it played, shown from the clash until the next move, so that the turn can
  // be read after the two moves have gone.
  Ref<Object> lastMove;
  TOLV_RECORD(figure, healthBar, power, lastMove)
};

// A duel against an enemy who moves at random. The player stands on the left, and a lost duel starts again.
class Duel : public Puzzle {
 public:
  void Describe(Description& d) override;
  void MoveSelect(int move);
  const DuelRules& Rules() const { return rules_; }

  Fighter player;
  Fighter enemy;
  // In the order of DuelRules::Moves.
  std::vector<PictureName> moveSprites;
  // As the two moves meet.
  Event<> onClash;
  // Optional: shown from the player's fall until the duel starts again, so that the restart is not silent.
  Ref<Object> lostNotice;
  // Optional: what each turn came to, shown as the moves meet and kept until the next move, so that a tie or a hit
  // reads at once and can still be read after the pictures have gone.
  Ref<Object> hitNotice;
  Ref<Object> hurtNotice;
  Ref<Object> tieNotice;
  // Optional: faded while a turn runs, when a move is not taken.
  std::vector<Ref<Object>> moveButtons;

 protected:
  void OnLoad(Problems& problems) override;
  // Leaving stops the turn that was running, so each visit is a new fight.
  void OnEnable() override { ResetLevel(); }
  void ResetBoard() override;
  void ShowSolution() override;

 private:
  Routine Turn(std::optional<bool> playerWins);
  void Raise(const Fighter& fighter, int move, float x);
  // `towards` is 1 if the winner strikes to the right, or else -1.
  // The winner's blow lands, and the bars move, as the two moves meet.
  Routine Clash(bool playerWins);
  Routine Tie();
  void Approach(Object* power, float x, float seconds);
  Tween Rock(Object* power, float degrees);
  void Attack(bool byPlayer);
  void ShowHealth();
  void ShowVerdict(const Ref<Object>& notice);
  void ShowLastMoves(bool shown);
  void ShowReady(bool ready);

  DuelRules rules_;
  bool isAnimating_ = false;
  int moves_[2] = {0, 0};
};

}  // namespace tolv::puzzles
