/*
 * Puts a FlapRun on screen: each update steps the rules, answers the events that come back with
 * sounds and effects, then redraws the figure, the things and the countdown from the run's state.
 * Taps go the other way, as requests to the rules. The scenery scrolls separately in the late
 * update, at a speed taken partly from the run. OnStart hands the settings to the rules and notes
 * where the tiles start before anything scrolls.
 */
#include "minigames/flap_runner/flap_runner.h"

#include <algorithm>
#include <cmath>

#include "engine/render/image.h"
#include "engine/render/label.h"
#include "minigames/core/bridge.h"

namespace tolv::minigames {
namespace {

constexpr float kScrollUnits = 100;  // Scene units a second for one unit of background speed.

}  // namespace

TOLV_COMPONENT(FlapRunner);

void FlapRunner::Describe(Description& d) {
  MiniGame::Describe(d);
  TOLV_FIELDS(gravity, jumpForce, fallSpeed, coinsPerStage, obstacleSpawnRate, spawnSeconds, speedStages, Bird, coin,
              obstacle, burst, paraBgs, paraBgs2, paraSpeeds, paraSpeeds2, parallaxSpeed, tileWidth, bgMeshs, dayMats,
              nightMats, Moon, Sun, transitionToDay, transitionToNight, transitionDuration, tapButton, coinText,
              nextText, nextStrip);
  TOLV_OPERATIONS(StartBird, resetGame);
}

void FlapRunner::OnLoad(Problems& problems) {
  MiniGame::OnLoad(problems);
  if (paraBgs.size() < 3 || paraBgs2.size() < paraBgs.size()) {
    problems.Add(Self().where, "the flap runner's strips need three tiles or more, the second as many as the first");
  }
  // OnStart takes the last of paraSpeeds, so that list must not be empty; this check and the one
  // for three tiles together demand it.
  if (paraSpeeds.size() != paraBgs.size() || paraSpeeds2.size() != paraBgs2.size()) {
    problems.Add(Self().where, "each tile of the flap runner needs its speed");
  }
  if (speedStages.empty() || speedStages.size() > 13) problems.Add(Self().where, "the flap runner has 1 to 13 speeds");
  if (bgMeshs.size() != dayMats.size() || bgMeshs.size() != nightMats.size()) {
    problems.Add(Self().where, "each background of the flap runner needs a day and a night look");
  }
}

void FlapRunner::OnStart() {
  FlapRun::Settings settings;
  settings.gravity = gravity;
  settings.jumpForce = jumpForce;
  settings.fallSpeed = fallSpeed;
  settings.coinsPerStage = coinsPerStage;
  settings.obstacleSpawnRate = obstacleSpawnRate;
  settings.spawnSeconds = spawnSeconds;
  settings.speedStages = speedStages;
  settings.lastTileFactor = paraSpeeds.back();
  run_ = FlapRun(settings);
  for (const Ref<Object>& tile : paraBgs) startPositions_.push_back(tile->position);
  for (const Ref<Object>& tile : paraBgs2) startPositions2_.push_back(tile->position);
  ShowTimeOfDay();
  resetGame();
}

void FlapRunner::StartBird() {
  if (run_.GetState() != FlapRun::State::kReady) return;
  run_.Start();
  if (tapButton) tapButton->Hide();
  scrollSpeed_ = run_.MainSpeed();
  Audio::Get().Play("whoosh");
}

void FlapRunner::resetGame() {
  StopRoutines();
  // Comes before the lines below, which read speed, figure and countdown from the run.
  run_.Reset();
  for (const Ref<Object>& thing : things_) thing->Destroy();
  things_.clear();
  scrollSpeed_ = run_.MainSpeed();
  if (coinText) coinText->SetText("0");
  if (tapButton) tapButton->Show();
  Show();
  ShowNext();
}

void FlapRunner::OnPointerDown(const PointerEvent& event) {
  // Further fingers do not count, and the run itself ignores taps unless it is running.
  if (event.primary) run_.Flap();
}

void FlapRunner::OnUpdate() {
  // Read before Step, which may flip it; after a turn the new time of day is therefore !wasNight.
  const bool wasNight = run_.Night();
  const FlapRun::Events events = run_.Step(Time::Delta(), Random::Get().Range(0.0f, 1.0f));
  if (events.flapped) Audio::Get().Play("whoosh");
  for (const FlapRun::Thing& caught : events.caught) {
    Audio::Get().Play("coin");
    if (coinText) coinText->SetText(std::to_string(run_.CoinCount()));
    // The run has already dropped the caught thing, so its place comes from the copy in the event.
    const Vec2 place = Self().WorldPosition() + Vec2{caught.x, caught.y};
    StartRoutine(Bursting(place));
    Bridge().GiveCoinsRuntime(1, Bird);
  }
  if (events.turned) StartRoutine(Turning(!wasNight));
  if (events.over) {
    Audio::Get().Play("crash");
    tween::Punch(this, Bird.Get(), 0.2f, 0.3f);
    Bridge().ShowCurrentPuzzleRestartPanel();
  }
  scrollSpeed_ = run_.GetState() == FlapRun::State::kOver ? 0 : run_.MainSpeed();
  Show();
  ShowNext();
}

// Stars and mines come seconds apart: the wait is counted on screen, so that an empty sky reads as the rule it is.
void FlapRunner::ShowNext() {
  if (!nextText) return;
  const float seconds = run_.SecondsToNextSpawn();
  const bool mine = run_.NextSpawnIsObstacle();
  // One number holds both facts: its size is the seconds rounded up, its sign the kind, and 0
  // means nothing is coming. With 7.2 s left a coin gives 8, an obstacle -8. The floor of 1 keeps
  // a spawn that is due at once from reading as 0. The label is touched only when this number
  // changes.
  const int shown = seconds < 0 ? 0 : std::max(1, static_cast<int>(std::ceil(seconds))) * (mine ? -1 : 1);
  if (shown == shownNext_) return;
  shownNext_ = shown;
  (nextStrip ? *nextStrip : nextText->Self()).SetActive(seconds >= 0);
  if (seconds < 0) return;
  nextText->arguments = {std::to_string(std::abs(shown))};
  nextText->SetKey(mine ? "Mini_NextMine" : "Mini_NextStar");
}

// The figure and the things of the run, in their pools' objects.
void FlapRunner::Show() {
  Bird->position = {run_.GetSettings().figureX, run_.FigureY()};
  // A rise of 400 tilts the figure by 20 degrees, a fall of 300 by -15; the bounds take hold
  // beyond 600 up or 800 down.
  Bird->angle = std::clamp(run_.FigureVelocity() / 20, -40.0f, 30.0f);
  std::erase_if(things_, [](const Ref<Object>& thing) { return !thing; });
  std::vector<Ref<Object>> kept;
  for (const FlapRun::Thing& thing : run_.Things()) {
    // The name links a thing to its object: pool index 0 of the coins is coin1. It stays unique
    // because the run holds at most one thing for each role and index.
    const std::string name =
        fmt::format("{}{}", thing.role == FlapRun::Role::kCoin ? "coin" : "obstacle", thing.pool + 1);
    Object* shown = Self().Find(name);
    if (!shown) {
      shown = &(thing.role == FlapRun::Role::kCoin ? coin : obstacle).Make(Self());
      shown->name = name;
    }
    shown->position = {thing.x, thing.y};
    kept.emplace_back(shown);
  }
  for (const Ref<Object>& old : things_) {
    if (std::ranges::find(kept, old) == kept.end()) old->Destroy();
  }
  things_ = kept;
}

// Each strip is an endless band: a tile that has left on the left comes back behind the last.
void FlapRunner::OnLateUpdate() {
  const float delta = Time::Delta();
  const float common = run_.GetState() == FlapRun::State::kOver ? 0 : parallaxSpeed;
  const auto scroll = [&](std::vector<Ref<Object>>& tiles, const std::vector<float>& speeds,
                          const std::vector<Vec2>& starts) {
    for (size_t i = 0; i < tiles.size(); ++i) {
      // The tile's own speed and the run's speed add up. Both parts are 0 once the run is over, so
      // the scenery stands still.
      tiles[i]->position.x -= (speeds[i] * common + scrollSpeed_) * kScrollUnits * delta;
      // Moved by the length of the whole strip, so three tiles of 100 jump by 300 and the
      // overshoot is kept. The first start has to be the leftmost.
      if (tiles[i]->position.x < starts[0].x - tileWidth) tiles[i]->position.x += tileWidth * tiles.size();
    }
  };
  scroll(paraBgs, paraSpeeds, startPositions_);
  scroll(paraBgs2, paraSpeeds2, startPositions2_);
}

void FlapRunner::ShowTimeOfDay() {
  const bool night = run_.Night();
  for (size_t i = 0; i < bgMeshs.size(); ++i) {
    if (Image* image = bgMeshs[i]->Get<Image>()) image->SetColor(night ? nightMats[i] : dayMats[i]);
  }
  if (Moon) Moon->SetActive(night);
  if (Sun) Sun->SetActive(!night);
}

// The rules have turned already and only the look waits. The colours change while the overlay is
// at full alpha, which covers the jump, with half the duration before it and half after. Without
// an overlay they change at once.
Routine FlapRunner::Turning(bool toNight) {
  const Ref<Object> overlay = toNight ? transitionToNight : transitionToDay;
  Audio::Get().Play("magic");
  if (overlay) {
    overlay->Show();
    overlay->alpha = 0;
    co_await tween::Fade(this, overlay.Get(), 1, transitionDuration / 2);
  }
  ShowTimeOfDay();
  if (overlay) {
    co_await tween::Fade(this, overlay.Get(), 0, transitionDuration / 2);
    overlay->Hide();
  }
}

Routine FlapRunner::Bursting(Vec2 place) {
  if (burst.IsEmpty()) co_return;
  const Ref<Object> made = &burst.Make(Self());
  made->SetWorldPosition(place);
  co_await WaitSeconds(0.5f);
  // The burst may have been destroyed during the wait, so the Ref is tested first.
  if (made) made->Destroy();
}

// ---- What the meta game says

unsigned FlapRunner::Answers() const { return Answer::kReset; }

void FlapRunner::OnReset() { resetGame(); }

}  // namespace tolv::minigames
