#pragma once

#include <vector>

namespace tolv::minigames {

// The rules of the flap runner, apart from any scene. The figure keeps its x; taps kick it up against gravity while
// coins and obstacles come in from the right, faster the longer they travel. Every few coins spawning stops until the
// field is clear, the time of day turns and the next speed stage begins. All lengths are in scene units.
class FlapRun {
 public:
  enum class Role { kCoin, kObstacle };
  enum class State { kReady, kRunning, kOver };

  struct Settings {
    float gravity = -650;
    float jumpForce = 400;
    float fallSpeed = 300;  // The fastest the figure falls: a late tap still finds it in the sky.
    float figureX = -520;
    float figureRadius = 46;
    float floorY = -400;  // Touching it ends the run.
    float ceilingY = 470;
    float spawnX = 1100, endX = -1100;
    float spawnHeight = 260;  // Spawns lie between -spawnHeight and spawnHeight.
    float coinRadius = 48;
    float obstacleHalf = 70;    // Half the side of an obstacle's square.
    float unitsPerSpeed = 100;  // Scene units a second for one unit of speed.
    float spawnSeconds = 8;     // Between two spawns.
    int obstacleSpawnRate = 3;  // An obstacle before each coin whose pool index is a multiple of this.
    int coinsPerStage = 5;
    std::vector<float> speedStages = {0.1f,  0.11f, 0.12f, 0.13f, 0.14f, 0.15f, 0.16f,
                                      0.17f, 0.18f, 0.19f, 0.2f,  0.21f, 0.22f};
    float lastTileFactor = 1;  // The speed factor of the strip whose pace spawned objects keep.
    int poolSize = 6;
  };

  struct Thing {
    Role role = Role::kCoin;
    int pool = 0;  // Its index in its pool.
    float x = 0, y = 0;
    float speed = 0;
    float distance = 45;  // A speed multiplier that grows by one a second.
  };

  // What one step brought about.
  struct Events {
    std::vector<Thing> caught;
    bool over = false;
    bool turned = false;  // Day and night changed, and a new speed stage began.
    bool flapped = false;
  };

  FlapRun() : FlapRun(Settings()) {}
  explicit FlapRun(Settings settings);

  void Start();
  void Flap();
  Events Step(float seconds, float random01);
  void Reset();

  State GetState() const { return state_; }
  float FigureY() const { return y_; }
  float FigureVelocity() const { return vy_; }
  const std::vector<Thing>& Things() const { return things_; }
  int CoinCount() const { return coinCount_; }
  int Stage() const { return stage_; }
  bool Night() const { return night_; }
  bool Spawning() const { return !stopPooling_; }
  // The seconds until the next star or mine comes in, and which of the two it is; below 0 while nothing is to come
  // (before the start, after the end and while the field clears for the next stage).
  float SecondsToNextSpawn() const;
  bool NextSpawnIsObstacle() const;
  float MainSpeed() const { return mainSpeed_; }
  const Settings& GetSettings() const { return settings_; }

 private:
  void Spawn(Role role, float random01);
  void SpawnDue(float random01);
  void EndRun();

  Settings settings_;
  State state_ = State::kReady;
  float y_ = 0, vy_ = 0;
  bool jump_ = false;
  std::vector<Thing> things_;
  int coinIndex_ = 0, obstacleIndex_ = 0;
  int coinCount_ = 0;
  int stage_ = 0;
  bool night_ = true;
  bool stopPooling_ = true;
  float mainSpeed_ = 0.2f;
  float nextSpawn_ = 0;
  bool obstacleNext_ = false;  // The spawner's next step is the coin that follows an obstacle.
};

}  // namespace tolv::minigames
