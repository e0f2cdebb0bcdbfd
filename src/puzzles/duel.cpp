#include "puzzles/duel.h"

namespace tolv::puzzles {
namespace {

// Distances from the middle of the board.
constexpr float kStartX = 330;
constexpr float kMeetX = 70;
constexpr float kThrownX = 270;
constexpr float kPowerScale = 1.68f;
constexpr float kLegSeconds = 0.5f;
constexpr float kAttackSeconds = 1;
constexpr float kRestartSeconds = 2.5f;
constexpr float kFallDegrees = 25;

}  // namespace

std::optional<bool> DuelRules::DetermineWinner(Moves player, Moves enemy) {
  if (player == enemy) return std::nullopt;
  return static_cast<int>(player) == (static_cast<int>(enemy) + 1) % kMoveCount;
}

TOLV_COMPONENT(Duel);

void Duel::Describe(Description& d) {
  Puzzle::Describe(d);
  TOLV_FIELDS(player, enemy, moveSprites);
  TOLV_OPERATIONS(MoveSelect);
}

void Duel::OnLoad(Problems& problems) {
  Puzzle::OnLoad(problems);
  if (moveSprites.size() != DuelRules::kMoveCount) problems.Add(Self().where, "a duel needs a picture for each move");
  for (const Fighter* side : {&player, &enemy}) {
    if (!side->figure || !side->healthBar || !side->power || !side->power->Get<Image>()) {
      return problems.Add(Self().where, "a fighter needs a figure, a health bar and a picture for its move");
    }
  }
  onWon.Add(this, [this] { Fall(enemy, -kFallDegrees); });
}

void Duel::ResetBoard() {
  rules_ = {};
  isAnimating_ = false;
  for (const Fighter* side : {&player, &enemy}) {
    side->figure->angle = 0;
    side->power->Hide();
  }
  ShowHealth();
}

void Duel::ShowSolution() {
  rules_.enemyHealth = 0;
  player.power->Hide();
  enemy.power->Hide();
  ShowHealth();
}

void Duel::MoveSelect(int move) {
  if (!CanPlay() || isAnimating_) return;
  const int enemyMove = Random::Get().Range(0, DuelRules::kMoveCount);
  Raise(player, move, -kStartX);
  Raise(enemy, enemyMove, kStartX);
  StartRoutine(Turn(DuelRules::DetermineWinner(DuelRules::Moves{move}, DuelRules::Moves{enemyMove})));
}

void Duel::Raise(const Fighter& fighter, int move, float x) {
  Object& power = *fighter.power;
  power.Get<Image>()->picture = moveSprites.at(move);
  power.position.x = x;
  power.angle = 0;
  power.scale = {kPowerScale, kPowerScale};
  power.Show();
}

Routine Duel::Turn(std::optional<bool> playerWins) {
  isAnimating_ = true;
  Play("whoosh");
  tween::MoveX(this, player.power, -kMeetX, kLegSeconds);
  tween::MoveX(this, enemy.power, kMeetX, kLegSeconds);
  co_await WaitSeconds(kLegSeconds);

  Play("sword");
  tween::RotateBy(this, player.power, 20, 0.3f).Loops(2, Tween::kYoyo);
  tween::RotateBy(this, enemy.power, -20, 0.3f).Loops(2, Tween::kYoyo);
  if (playerWins) {
    const float direction = *playerWins ? 1 : -1;
    tween::MoveX(this, (*playerWins ? player : enemy).power, kMeetX * direction, kLegSeconds).SetEase(Ease::kOutBack);
    tween::MoveX(this, (*playerWins ? enemy : player).power, kThrownX * direction, kLegSeconds).SetEase(Ease::kOutBack);
  }
  co_await WaitSeconds(0.6f);

  if (playerWins != true) tween::Scale(this, player.power, 1, kLegSeconds);
  if (playerWins != false) tween::Scale(this, enemy.power, 1, kLegSeconds);
  co_await WaitSeconds(kLegSeconds);
  player.power->Hide();
  enemy.power->Hide();

  if (playerWins) {
    Attack(*playerWins);
    co_await WaitSeconds(kAttackSeconds);
  }
  if (rules_.playerHealth <= 0) {
    Play("failure");
    Fall(player, kFallDegrees);
    co_await WaitSeconds(kRestartSeconds);
    ResetBoard();
  }
  isAnimating_ = false;
  if (rules_.enemyHealth <= 0) Win();
}

void Duel::Attack(bool byPlayer) {
  Play("hit");
  rules_.Strike(byPlayer);
  tween::Punch(this, (byPlayer ? player : enemy).figure, 0.1f, 0.4f);
  tween::Shake(this, (byPlayer ? enemy : player).figure, {24, 6}, kLegSeconds);
  ShowHealth();
}

void Duel::Fall(const Fighter& fighter, float degrees) { tween::Rotate(this, fighter.figure, degrees, 0.7f); }

void Duel::ShowHealth() {
  player.healthBar->fillAmount = static_cast<float>(rules_.playerHealth) / DuelRules::kFullHealth;
  enemy.healthBar->fillAmount = static_cast<float>(rules_.enemyHealth) / DuelRules::kFullHealth;
}

}  // namespace tolv::puzzles
