#pragma once

#include <map>

#include "engine/engine.h"
#include "engine/ui/pointer_handlers.h"
#include "minigames/bubble_shooters/ball_pool.h"
#include "minigames/bubble_shooters/bubble_aim.h"
#include "minigames/core/mini_game.h"

namespace tolv::engine {
class Label;
}

namespace tolv::minigames {

class EarnedCoinsPuzzleManager;

// Both bubble shooters: aim by holding the pointer over the field, shoot by letting go, and tap the ball beside the
// cannon to swap it in. Three of a colour pop and loose balls drop.
//
// Levelled (`endless` off): ten levels of fixed balls and shots; the next ball is loaded 0.7 s after a shot, so two may
// fly at once. A cleared field wins the award of the game's table; running out of shots or a ball at the limit line
// loses. Endless: six colours from a pool; three landings without a pop in a row, or a thin top row, bring the field
// down two rows with two fresh ones above; each pop and each drop pays a star; a ball at the limit line ends the run.
class BubbleShooter : public MiniGame {
 public:
  static constexpr int kLevels = 10;

  void Describe(Description& d) override;
  // What the meta game says through the bridge (see MiniGame).
  unsigned Answers() const override;
  void OnReset() override;
  void OnContinue() override;
  void OnPlay() override;

  // Towards a point in the world, as far as the cannon turns.
  void Aim(Vec2 point);
  // Lets the loaded ball go, if the point where the pointer was let go lies over the field.
  void Release(Vec2 point);
  void Swap();
  void StartButton();
  // Levelled: the bridge's award was collected / a failure panel's button / the level's own buttons.
  void LoadNextLevel();
  void StageReset();
  void RestartBalls();
  void SkipBalls();
  // Endless: after the game-over panel.
  void RestartBallShooter();

  bool IsPlayable() const;
  float Angle() const { return angle_; }
  int LevelIndex() const { return levelIndex; }
  int BallCount() const { return ballCount; }
  int Loaded() const { return loaded_; }
  int Spare() const { return spare_; }
  int InFlight() const { return inFlight_; }
  const BubbleField& Field() const { return field_; }
  // The cannon and the field's walls, in the field's units.
  Vec2 Cannon() const;
  int LimitRow() const { return limitRow; }
  // From the field's units to the world and back.
  Vec2 ToWorld(Vec2 place) const;
  Vec2 FromWorld(Vec2 world) const;

  bool endless = false;
  std::vector<ShooterLevel> levels;
  int columns = 11;
  int limitRow = 12;
  float unit = 100;       // Scene units to a field unit.
  float moveSpeed = 14;   // Field units a second.
  int colours = 6;        // Endless.
  int amountToPool = 40;  // Endless.
  int startRows = 6;      // Endless.
  std::vector<Color> ballColors;
  Blueprint ball, particle;
  Ref<Object> cannon, holder, swapSlot, startButton, limitLine;
  Ref<Label> currentLevelNumText, ballLeftNumtext, coinCountText;

 protected:
  void OnLoad(Problems& problems) override;
  void OnStart() override;

 private:
  struct Visual {
    Ref<Object> object;
    int colour = 0;
  };
  Object& MakeBall(int id, int colour);
  void ShowBall(int id, BubbleField::Cell cell);
  void ShowHeld();
  void BuildLevel();
  void FillRows(int rows);
  int DrawColour(int& id);
  void LoadHolder();
  Routine Flying(int id, int colour, BubbleField::Flight flight);
  Routine Landed(BubbleField::Landing landing);
  Routine Pop(std::vector<int> ids, bool sound);
  Routine MoveField();
  Routine EndTest();
  bool AtLimit() const;
  void Lose();

  int levelIndex = 0;
  int ballCount = 0;
  int damagedBallCount = 0;
  bool CanPlay = true;
  bool isPlayable = true;
  bool isballSpawned = true;
  float angle_ = 90;
  int loaded_ = -1, spare_ = -1;      // Colours.
  int loadedId_ = -1, spareId_ = -1;  // Pool balls, endless.
  size_t ballIndex = 0;
  int inFlight_ = 0;
  int nextId_ = 0;
  bool over_ = false;  // Won or lost: the level waits for the bridge.
  BubbleField field_;
  BallPool pool_;
  std::map<int, Visual> visuals_;
  Ref<Object> fieldObject_;
  TaskHandle loading_;
};

// The play area over the field: holding aims, letting go shoots.
class BubbleAimArea : public Component, public PressHandler, public DragHandler, public TapHandler {
 public:
  void Describe(Description& d) override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnTap(const PointerEvent&) override {}

  Ref<BubbleShooter> shooter;
};

// The ball beside the cannon: pressing it swaps it with the loaded one.
class BubbleSwapSlot : public Component, public PressHandler, public TapHandler {
 public:
  void Describe(Description& d) override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnTap(const PointerEvent&) override {}

  Ref<BubbleShooter> shooter;
};

}  // namespace tolv::minigames
