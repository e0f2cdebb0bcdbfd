/*
 * Advances the run step by step: it moves the figure, brings in and moves the things, tests for
 * hits and hands back what happened as events. Start works only from the ready state, and a hit on
 * the floor or an obstacle ends the run until Reset. Flap just leaves a request that the next Step
 * carries out. stopPooling_ ties the stages together: a full count of coins sets it, and the
 * emptied field lifts it.
 */
#include "minigames/flap_runner/flap_run.h"

#include <algorithm>
#include <cmath>

namespace tolv::minigames {

FlapRun::FlapRun(Settings settings) : settings_(std::move(settings)) { Reset(); }

void FlapRun::Reset() {
  // night_ is left alone, so a new run goes on in the time of day the last one reached.
  state_ = State::kReady;
  y_ = 0;
  vy_ = 0;
  jump_ = false;
  things_.clear();
  coinIndex_ = obstacleIndex_ = 0;
  coinCount_ = 0;
  stage_ = 0;
  stopPooling_ = true;
  mainSpeed_ = 0.2f;
  obstacleNext_ = false;
}

void FlapRun::Start() {
  if (state_ != State::kReady) return;
  state_ = State::kRunning;
  jump_ = true;
  stopPooling_ = false;
  mainSpeed_ = settings_.speedStages.front();
  nextSpawn_ = 0;  // The first coin comes at once.
}

void FlapRun::Flap() {
  if (state_ == State::kRunning) jump_ = true;
}

void FlapRun::Spawn(Role role, float random01) {
  int& index = role == Role::kCoin ? coinIndex_ : obstacleIndex_;
  if (index == settings_.poolSize) index = 0;
  Thing thing;
  thing.role = role;
  thing.pool = index;
  thing.x = settings_.spawnX;
  thing.y = -settings_.spawnHeight + 2 * settings_.spawnHeight * random01;
  // Fixed at the spawn, so a thing keeps its pace when EndRun sets mainSpeed_ to 0.
  thing.speed = settings_.lastTileFactor * mainSpeed_;
  thing.distance = 45;
  // A pool reuses its objects: whatever still used this one is gone.
  std::erase_if(things_, [&](const Thing& other) { return other.role == role && other.pool == index; });
  things_.push_back(thing);
  ++index;
}

float FlapRun::SecondsToNextSpawn() const {
  return state_ == State::kRunning && !stopPooling_ ? std::max(nextSpawn_, 0.0f) : -1;
}

bool FlapRun::NextSpawnIsObstacle() const {
  // With the default rate, coins 0, 1 and 2 bring the index to 3 and an obstacle is due. It leaves
  // the index at 3, so obstacleNext_ has to let the coin through, or obstacles would follow one
  // another without end. The test for 0 keeps a run from opening with an obstacle.
  return !obstacleNext_ && coinIndex_ != 0 && coinIndex_ % settings_.obstacleSpawnRate == 0;
}

// Coin, coin, coin, obstacle, coin... by the next coin's pool index, 8 s apart.
void FlapRun::SpawnDue(float random01) {
  if (stopPooling_ || nextSpawn_ > 0) return;
  if (NextSpawnIsObstacle()) {
    Spawn(Role::kObstacle, random01);
    obstacleNext_ = true;
  } else {
    Spawn(Role::kCoin, random01);
    obstacleNext_ = false;
  }
  nextSpawn_ = settings_.spawnSeconds;
}

void FlapRun::EndRun() {
  state_ = State::kOver;
  jump_ = false;
  stopPooling_ = true;
  mainSpeed_ = 0;
  coinIndex_ = obstacleIndex_ = 0;
  stage_ = 0;
}

FlapRun::Events FlapRun::Step(float seconds, float random01) {
  Events events;
  if (state_ == State::kRunning) {
    if (jump_) {
      // Set, not added, so quick taps do not pile up speed. In a step of 0.02 s a kick of 400
      // drops to 387 and lifts the figure by 7.74.
      vy_ = settings_.jumpForce;
      jump_ = false;
      events.flapped = true;
    }
    vy_ = std::max(vy_ + settings_.gravity * seconds, -settings_.fallSpeed);
    y_ += vy_ * seconds;
    if (y_ > settings_.ceilingY) y_ = settings_.ceilingY, vy_ = std::min(vy_, 0.0f);
    nextSpawn_ -= seconds;
    SpawnDue(random01);
  }
  // What is out keeps moving to its end, also after the run.
  for (Thing& thing : things_) {
    thing.distance += seconds;
    thing.x -= thing.speed * thing.distance * settings_.unitsPerSpeed * seconds;
  }
  std::erase_if(things_, [&](const Thing& thing) { return thing.x <= settings_.endX; });

  if (state_ == State::kRunning) {
    if (y_ - settings_.figureRadius <= settings_.floorY) {
      EndRun();
      events.over = true;
    }
    for (auto thing = things_.begin(); state_ == State::kRunning && thing != things_.end();) {
      const float dx = std::abs(thing->x - settings_.figureX);
      const float dy = std::abs(thing->y - y_);
      if (thing->role == Role::kCoin) {
        if (std::hypot(dx, dy) < settings_.figureRadius + settings_.coinRadius) {
          events.caught.push_back(*thing);
          thing = things_.erase(thing);
          ++coinCount_;
          const int last = static_cast<int>(settings_.speedStages.size()) - 1;
          // By default the 5th coin raises the stage and halts spawning. At the last stage neither
          // happens, so the run goes on without further turns.
          if (coinCount_ % settings_.coinsPerStage == 0 && stage_ <= 11 && stage_ + 1 <= last) {
            ++stage_;
            stopPooling_ = true;
          }
          continue;
        }
      } else if (dx < settings_.figureRadius + settings_.obstacleHalf &&
                 dy < settings_.figureRadius + settings_.obstacleHalf) {
        EndRun();
        events.over = true;
      }
      ++thing;
    }
  }
  // Once the field is clear the day turns and the next stage starts; never after the run is over.
  if (state_ == State::kRunning && stopPooling_ && things_.empty()) {
    night_ = !night_;
    stopPooling_ = false;
    mainSpeed_ = settings_.speedStages[stage_];
    // The spawn check of this step is past, so the coin or obstacle comes in the next one.
    nextSpawn_ = 0;
    events.turned = true;
  }
  return events;
}

}  // namespace tolv::minigames
