/*
 * Plays a duel in turns, each started by MoveSelect, which draws the enemy's move, shows both
 * pictures and hands the outcome to Turn as a coroutine. Turn waits for Clash or Tie to play out,
 * then looks at the health left and either wins, starts the fight again or takes the next move.
 * Health lives in `rules_` and changes in Attack, at the instant the pictures meet. `isAnimating_`
 * keeps a second move out while a turn runs.
 */
#include "puzzles/duel.h"

namespace tolv::puzzles {
namespace {

// Distances from the middle of the board.
constexpr float kStartX = 330;
constexpr float kMeetX = 115;
constexpr float kFollowX = 58;
constexpr float kThrownX = 269;
constexpr float kPowerScale = 1.68f;
constexpr float kLegSeconds = 0.5f;
constexpr float kRestartSeconds = 2.5f;
constexpr float kRockDegrees = 20;
// How faded the move buttons are while a turn runs.
constexpr float kWaitingAlpha = 0.45f;

}  // namespace

std::optional<bool> DuelRules::DetermineWinner(Moves player, Moves enemy) {
  if (player == enemy) return std::nullopt;
  // A move beats the one just before it in the enum, and the modulo closes the ring: HeavyAttack
  // (1) beats LightAttack (0), and LightAttack (0) beats Block (2), since (2 + 1) % 3 is 0.
  return static_cast<int>(player) == (static_cast<int>(enemy) + 1) % kMoveCount;
}

TOLV_COMPONENT(Duel);

void Duel::Describe(Description& d) {
  Puzzle::Describe(d);
  TOLV_FIELDS(player, enemy, moveSprites, onClash, lostNotice, hitNotice, hurtNotice, tieNotice, moveButtons);
  TOLV_OPERATIONS(MoveSelect);
}

void Duel::OnLoad(Problems& problems) {
  Puzzle::OnLoad(problems);
  // Raise and ShowLastMoves index `moveSprites` by move, so the list must match the enum.
  if (moveSprites.size() != DuelRules::kMoveCount) problems.Add(Self().where, "a duel needs a picture for each move");
  for (const Fighter* side : {&player, &enemy}) {
    if (!side->figure || !side->healthBar || !side->power || !side->power->Get<Image>()) {
      return problems.Add(Self().where, "a fighter needs a figure, a health bar and a picture for its move");
    }
    for (const char* clip : {"idle", "attack", "hurt", "die"}) {
      if (!side->figure->HasClip(clip)) problems.Add(Self().where, fmt::format("a fighter lacks the clip '{}'", clip));
    }
  }
  // Added after the loop, which returns early if a figure is missing, so the handler has a figure
  // to trigger.
  onWon.Add(this, [this] { enemy.figure->SetTrigger("die"); });
}

// Also called from inside Turn after a loss, so it must leave the duel ready for a new move
// without help from the coroutine.
void Duel::ResetBoard() {
  rules_ = {};
  isAnimating_ = false;
  for (const Fighter* side : {&player, &enemy}) {
    side->figure->Play("idle");
    side->power->Hide();
  }
  if (lostNotice) lostNotice->Hide();
  ShowVerdict(nullptr);
  ShowLastMoves(false);
  ShowReady(true);
  ShowHealth();
}

void Duel::ShowSolution() {
  rules_.enemyHealth = 0;
  ShowVerdict(nullptr);
  player.power->Hide();
  enemy.power->Hide();
  ShowHealth();
}

void Duel::MoveSelect(int move) {
  if (!CanPlay() || isAnimating_) return;
  const int enemyMove = Random::Get().Range(0, DuelRules::kMoveCount);
  // Player first, enemy second, the order in which ShowLastMoves reads them.
  moves_[0] = move;
  moves_[1] = enemyMove;
  Raise(player, move, -kStartX);
  Raise(enemy, enemyMove, kStartX);
  StartRoutine(Turn(DuelRules::DetermineWinner(DuelRules::Moves{move}, DuelRules::Moves{enemyMove})));
}

// Sets position, angle and scale afresh, because the last turn's tweens left the picture moved and
// perhaps shrunk to 1.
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
  ShowVerdict(nullptr);
  ShowLastMoves(false);
  ShowReady(false);
  Play("whoosh");
  if (playerWins) {
    co_await Clash(*playerWins);
  } else {
    co_await Tie();
  }
  player.power->Hide();
  enemy.power->Hide();

  if (rules_.playerHealth <= 0) {
    Play("failure");
    player.figure->SetTrigger("die");
    ShowVerdict(nullptr);
    if (lostNotice) lostNotice->Show();
    co_await WaitSeconds(kRestartSeconds);
    // This refills both sides, so the enemy's health checked below is full and a lost duel goes on
    // to a new turn.
    ResetBoard();
  }
  isAnimating_ = false;
  if (rules_.enemyHealth <= 0) {
    Win();
  } else {
    ShowReady(true);
  }
}

Routine Duel::Clash(bool playerWins) {
  const Ref<Object> winner = (playerWins ? player : enemy).power;
  const Ref<Object> loser = (playerWins ? enemy : player).power;
  // Mirrors the whole clash. If the player wins, the player's picture stops at -115 and the
  // enemy's comes to 0, then they fly on to 58 and 269; if the enemy wins, every sign is reversed.
  const float towards = playerWins ? 1 : -1;
  Approach(winner, -kMeetX * towards, kLegSeconds);
  Approach(loser, 0, 0.4f);
  co_await WaitSeconds(kLegSeconds);

  onClash.Raise();
  // The rest of the clash outlasts the blow's clips, so the turn ends as they do.
  Attack(playerWins);
  ShowVerdict(playerWins ? hitNotice : hurtNotice);
  ShowLastMoves(true);
  tween::MoveX(this, loser, kThrownX * towards, kLegSeconds).SetEase(Ease::kOutBack);
  tween::MoveX(this, winner, kFollowX * towards, kLegSeconds).SetEase(Ease::kOutBack);
  tween::Punch(this, loser, 0.3f, 0.3f);
  tween::Punch(this, winner, 0.2f, 0.3f);
  Rock(winner, kRockDegrees);
  // Both rocks take equally long, so waiting for the loser's covers the winner's too.
  co_await Rock(loser, -kRockDegrees);
  co_await tween::Scale(this, loser, 1, kLegSeconds).SetEase(Ease::kInSine);
}

Routine Duel::Tie() {
  Approach(player.power, -kMeetX, kLegSeconds);
  Approach(enemy.power, kMeetX, kLegSeconds);
  co_await WaitSeconds(kLegSeconds);

  onClash.Raise();
  ShowVerdict(tieNotice);
  ShowLastMoves(true);
  Rock(player.power, kRockDegrees);
  co_await Rock(enemy.power, -kRockDegrees);
  tween::Scale(this, player.power, 1, kLegSeconds).SetEase(Ease::kInSine);
  co_await tween::Scale(this, enemy.power, 1, kLegSeconds).SetEase(Ease::kInSine);
}

void Duel::Approach(Object* power, float x, float seconds) {
  tween::MoveX(this, power, x, seconds).SetEase(Ease::kInOutSine);
  // Shrinks from 1.68 to 1.2 and back in two legs of 0.2 seconds, done before the pictures meet at
  // 0.5.
  tween::Scale(this, power, 1.2f, 0.2f).Loops(2, Tween::kYoyo);
}

Tween Duel::Rock(Object* power, float degrees) {
  // The tween is returned so that a caller can wait for it or let it run alongside others.
  return tween::RotateBy(this, power, degrees, 0.3f).SetEase(Ease::kInOutSine).Loops(2, Tween::kYoyo);
}

void Duel::Attack(bool byPlayer) {
  Play("hit");
  // Comes before ShowHealth, so that the bar shows the blow: a first hit takes it from 1 to 0.9.
  rules_.Strike(byPlayer);
  (byPlayer ? player : enemy).figure->SetTrigger("attack");
  (byPlayer ? enemy : player).figure->SetTrigger("hurt");
  ShowHealth();
}

void Duel::ShowHealth() {
  // The cast keeps this from being an integer division, which would give 0 for anything below full
  // health.
  player.healthBar->fillAmount = static_cast<float>(rules_.playerHealth) / DuelRules::kFullHealth;
  enemy.healthBar->fillAmount = static_cast<float>(rules_.enemyHealth) / DuelRules::kFullHealth;
}

// A null notice hides all three, which is how callers clear the verdict.
void Duel::ShowVerdict(const Ref<Object>& notice) {
  for (Object* each : {hitNotice.Get(), hurtNotice.Get(), tieNotice.Get()}) {
    if (each) each->SetActive(each == notice.Get());
  }
}

void Duel::ShowLastMoves(bool shown) {
  for (int side = 0; side < 2; ++side) {
    Object* last = (side == 0 ? player : enemy).lastMove.Get();
    if (!last) continue;
    if (shown) last->Get<Image>()->picture = moveSprites.at(moves_[side]);
    last->SetActive(shown);
  }
}

void Duel::ShowReady(bool ready) {
  for (const Ref<Object>& button : moveButtons) button->alpha = ready ? 1.f : kWaitingAlpha;
}

}  // namespace tolv::puzzles
