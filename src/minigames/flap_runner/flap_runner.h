#pragma once

#include <optional>

#include "engine/engine.h"
#include "engine/ui/pointer_handlers.h"
#include "minigames/core/mini_game.h"
#include "minigames/flap_runner/flap_run.h"

namespace tolv::engine {
class Label;
}

namespace tolv::minigames {

class EarnedCoinsPuzzleManager;

// The flap runner's scene: it draws a FlapRun, scrolls the two background strips, turns day and night, and pays a
// star for each coin. Its start button calls StartBird; the bridge's reset event, resetGame.
class FlapRunner : public MiniGame, public PressHandler {
 public:
  void Describe(Description& d) override;
  // What the meta game says through the bridge (see MiniGame).
  unsigned Answers() const override;
  void OnReset() override;

  void OnPointerDown(const PointerEvent& event) override;

  void StartBird();
  void resetGame();
  const FlapRun& Run() const { return run_; }

  float gravity = -2400, jumpForce = 820, fallSpeed = 300;
  int coinsPerStage = 5, obstacleSpawnRate = 3;
  float spawnSeconds = 8;
  std::vector<float> speedStages;
  Ref<Object> Bird;
  Blueprint coin, obstacle, burst;
  // Two strips of at least three tiles, each moving at its factor times parallaxSpeed, plus the common speed.
  std::vector<Ref<Object>> paraBgs, paraBgs2;
  std::vector<float> paraSpeeds, paraSpeeds2;
  float parallaxSpeed = 2;
  float tileWidth = 1920;
  std::vector<Ref<Object>> bgMeshs;  // Tinted by the time of day.
  std::vector<Color> dayMats, nightMats;
  Ref<Object> Moon, Sun;
  Ref<Object> transitionToDay, transitionToNight;
  float transitionDuration = 1;
  Ref<Object> tapButton;
  Ref<Label> coinText;
  Ref<Label> nextText;    // Optional: what comes next, a star or a mine, and in how many seconds...
  Ref<Object> nextStrip;  // ... on this strip, shown only while something is to come.

 protected:
  void OnLoad(Problems& problems) override;
  void OnStart() override;
  void OnUpdate() override;
  void OnLateUpdate() override;

 private:
  void Show();
  void ShowNext();
  void ShowTimeOfDay();
  Routine Turning(bool toNight);
  Routine Bursting(Vec2 place);

  FlapRun run_;
  std::vector<Ref<Object>> things_;
  std::vector<Vec2> startPositions_, startPositions2_;
  float scrollSpeed_ = 0;
  // The whole seconds that nextText shows, negated for a mine, 0 while it is hidden; none before the first showing.
  std::optional<int> shownNext_;
};

}  // namespace tolv::minigames
