/*
 * Simulates a drive in small fixed steps and draws the result once a frame. Button handlers and
 * TakeHeldPedals fill `held_`, OnUpdate feeds it to DriveRules::Step, and the events that come
 * back choose the sounds, the crash's look, its explanation and the win or loss. Place then turns
 * the rules' state into positions on screen. The rules measure road travelled from 0 at the start
 * and height from the car's starting height, so OnLoad converts the scene's positions into those
 * terms before anything runs.
 */
#include "puzzles/escape_drive.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/pointer.h"
#include "engine/ui/pointer_events.h"
#include "level/interaction/frames/frame.h"

namespace tolv::puzzles {

// Only the start of the name counts, so "mine_2" is a mine; a name that fits neither prefix makes
// a wall.
DriveRules::Kind DriveRules::KindOf(std::string_view name) {
  if (name.starts_with("mine")) return Kind::kMine;
  if (name.starts_with("hole")) return Kind::kHole;
  return Kind::kWall;
}

// Grows in a straight line with speed: 10 out of 20 gives 5 + 2 * 0.5 = 6. A top speed of 0 is
// answered first, to keep it out of the division.
float DriveRules::ViewSize(float speed, float maxSpeed) {
  constexpr float kStill = 5;
  if (maxSpeed == 0) return kStill;
  const float ratio = speed / maxSpeed;
  return ratio < 0 ? kStill : kStill + 2 * std::min(ratio, 1.f);
}

// Puts back the state of a run but leaves the tuning and the obstacles. It sizes the flags by the
// obstacles, so it belongs after they are filled in.
void DriveRules::Reset() {
  x = 0;
  y = 0;
  speed = 0;
  canMove = true;
  won = false;
  drag_ = 0;
  goal_.reset();
  met_.assign(obstacles.size(), false);
  jumped_.assign(obstacles.size(), false);
}

std::optional<float> DriveRules::Airborne(float span) const {
  if (span <= 0) return std::nullopt;
  for (size_t i = 0; i < obstacles.size(); ++i) {
    const Obstacle& wall = obstacles[i];
    const float along = x - wall.x;
    if (wall.kind != Kind::kWall || std::abs(along) > span / 2 || std::abs(wall.y - y) >= reach) continue;
    // The flags are sized by Reset and Step, so an index past their end counts as not yet met.
    const bool met = i < met_.size() && met_[i];
    const bool jumped = i < jumped_.size() && jumped_[i];
    // Past the wall, the jump recorded by Step decides. Before it, the jump is a forecast from the
    // present speed, so a car that drops below 16 on the way is back on the road. With a span of
    // 320, 160 short of the wall gives -1 and 80 beyond it gives 0.5.
    if (along > 0 ? jumped : !met && canMove && !won && speed >= kJumpSpeed) return 2 * along / span;
  }
  return std::nullopt;
}

namespace {

constexpr float kNeedleRest = 45;
constexpr float kNeedleSweep = 270;

}  // namespace

// Finds a lane's height in the direction `way`. With `beyond` it is the next lane even from the
// middle of one; without it, the lane the car stands in will do. With a gap of 120 from -120, a
// car at 0 going up gets 120 with `beyond` and 0 without, while one at 30 gets 120 either way.
float DriveRules::Lane(float from, int way, bool beyond) const {
  if (laneGap <= 0) return from;
  // A hair's tolerance, so that a car standing in a lane's middle counts as in it.
  constexpr float kHair = 0.5f;
  const float lanes = (from - bottom) / laneGap;
  const float at = way > 0 ? (beyond ? std::floor(lanes + kHair / laneGap) + 1 : std::ceil(lanes - kHair / laneGap))
                           : (beyond ? std::ceil(lanes - kHair / laneGap) - 1 : std::floor(lanes + kHair / laneGap));
  return std::clamp(bottom + at * laneGap, bottom, top);
}

void DriveRules::PressLane(int way) {
  if (!canMove || won || way == 0) return;
  // Counts from the lane already aimed at, so quick presses add up: two upward presses at -120 aim
  // at 0 and then at 120.
  goal_ = Lane(goal_.value_or(y), way, true);
}

// Steers and changes speed, moves the car, then looks for what it passed over on the way. Friction
// applies even under the accelerator, so with the default values speed gains 10 - 2 = 8 a second
// and jumping speed takes 2 seconds from a standstill.
DriveRules::Events DriveRules::Step(float seconds, Controls controls) {
  Events events;
  if (met_.size() != obstacles.size()) met_.assign(obstacles.size(), false);
  if (jumped_.size() != obstacles.size()) jumped_.assign(obstacles.size(), false);
  // What meets a wall is the speed at which the car came.
  const float arriving = speed;
  if (canMove && !won) {
    const int way = std::clamp(controls.lane, -1, 1);
    if (way != 0) {
      y = std::clamp(y + static_cast<float>(way) * laneSpeed * seconds, bottom, top);
      // Keeps the aim on the lane ahead while the arrow is held, so that letting go at 30 on the
      // way up carries the car on to 120.
      if (goal_) goal_ = Lane(y, way, false);
    } else if (goal_) {
      const float step = laneSpeed * seconds;
      // Lands exactly on the goal once it is within one step, which prevents overshooting and
      // makes the equality test below dependable.
      y = std::abs(*goal_ - y) <= step ? *goal_ : y + std::copysign(step, *goal_ - y);
      if (y == *goal_) goal_.reset();
    }
    if (controls.accelerate) speed += acceleration * seconds;
    if (controls.brake) speed -= brakeForce * seconds;
  }
  if (speed > 0) speed -= deceleration * seconds;
  // Extra slowing that a crash sets: after a wall, 15 is lost at 10 + 2 a second, so the car stops
  // in 1.25 seconds.
  if (!canMove) speed -= drag_ * seconds;
  speed = std::clamp(speed, 0.f, maxSpeed);
  const float from = x;
  x += speed * seconds * unitsPerSpeed;
  // A crashed or winning car still rolls, but it meets nothing more and cannot finish twice.
  if (!canMove || won) return events;
  for (size_t i = 0; i < obstacles.size(); ++i) {
    const Obstacle& obstacle = obstacles[i];
    // Tests the whole stretch covered in this step rather than the end point, so a fast car cannot
    // skip an obstacle. The near end is left out and the far end counted, so neighbouring steps do
    // not share a point.
    if (met_[i] || obstacle.x <= from || obstacle.x > x || std::abs(obstacle.y - y) >= reach) continue;
    met_[i] = true;
    events.obstacle = static_cast<int>(i);
    switch (obstacle.kind) {
      case Kind::kWall:
        if (arriving >= kJumpSpeed) {
          events.jumped = true;
          jumped_[i] = true;
          // Goes on with the loop, not just out of the switch: a jumped wall does not end the
          // step, so another obstacle or the finish can still be reached in it.
          continue;
        }
        events.impact = Impact::kRamp;
        speed = 15;
        drag_ = 10;
        break;
      case Kind::kMine:
        events.impact = Impact::kBlast;
        // The blast leaves the speed as it was, so from 20 the car rolls on for 20 / (3 + 2) = 4
        // seconds.
        drag_ = 3;
        break;
      case Kind::kHole:
        events.impact = Impact::kDig;
        speed = 0;
        break;
    }
    canMove = false;
    return events;
  }
  if (x >= finish) {
    won = events.finished = true;
    // The car coasts over the line from here, and friction alone stops it in about 5 seconds.
    speed = 10;
  }
  return events;
}

void SceneryRules::Advance(float distance) {
  // All pieces move before any is recycled, so that the rightmost is sought among positions of the
  // same moment.
  for (Piece& piece : pieces) piece.x -= distance;
  for (Piece& piece : pieces) {
    if (piece.x > end) continue;
    float rightmost = piece.x;
    for (const Piece& other : pieces) {
      if (other.kind == piece.kind) rightmost = std::max(rightmost, other.x);
    }
    const size_t kind = static_cast<size_t>(piece.kind);
    // With a spacing of 300, a piece at -705 whose fellows stand at -405 and -105 comes back at
    // 195. A lone piece is its own rightmost and returns one spacing on from where it is.
    piece.x = rightmost + (kind < spacing.size() ? spacing[kind] : 0);
  }
}

void EscapeDrive::Describe(Description& d) {
  Puzzle::Describe(d);
  TOLV_FIELDS(car, road, finish, obstacles, up, down, accelerator, brake, needle, progress, scenery, farScenery,
              farPace, blinkInterval, crashTilt, jumpSpan, jumpHeight, jumpTilt, shadow, wheels, wheelTurn, lens, shake,
              sceneryEnd, fixedStep, lossDelay, why, whyCard, wallLine, mineLine, holeLine);
}

// Rebuilds a layer from the scene as it stands. Objects, starts and pieces are filled side by
// side, with empty references skipped in all three, so one index serves them all.
void EscapeDrive::LayOut(Layer& layer, const std::vector<Ref<Object>>& objects, float pace) {
  layer = Layer{.pace = pace};
  layer.rules.end = sceneryEnd;
  std::vector<std::string> kinds;
  std::vector<std::pair<float, float>> spans;
  for (const Ref<Object>& object : objects) {
    if (!object) continue;
    std::string kind = object->name;
    // Strips trailing digits and underscores, so "tree_1" and "tree_12" are one kind. The cast
    // matters because isdigit is undefined for negative characters.
    while (!kind.empty() && (std::isdigit(static_cast<unsigned char>(kind.back())) || kind.back() == '_')) {
      kind.pop_back();
    }
    const auto found = std::ranges::find(kinds, kind);
    const int index = static_cast<int>(found - kinds.begin());
    if (found == kinds.end()) {
      kinds.push_back(kind);
      spans.emplace_back(object->position.x, object->position.x);
    }
    spans[index] = {std::min(spans[index].first, object->position.x),
                    std::max(spans[index].second, object->position.x)};
    layer.objects.push_back(object);
    layer.starts.push_back(object->position);
    layer.rules.pieces.push_back({.x = object->position.x, .kind = index});
  }
  for (size_t kind = 0; kind < kinds.size(); ++kind) {
    const auto count = std::ranges::count_if(layer.rules.pieces,
                                             [&](const auto& piece) { return piece.kind == static_cast<int>(kind); });
    // Evenly laid pieces keep their rhythm; a lone piece comes round after the width of the road it passes.
    const float width = spans[kind].second - spans[kind].first;
    // Three pieces spread over 600 have two gaps, so their spacing is 300.
    layer.rules.spacing.push_back(count > 1 ? width / static_cast<float>(count - 1) : 2 * std::abs(sceneryEnd));
  }
}

// Restores the rules' positions along with the objects', since Place writes the former over the
// latter.
void EscapeDrive::Reset(Layer& layer) {
  for (size_t i = 0; i < layer.objects.size(); ++i) {
    layer.objects[i]->position = layer.starts[i];
    layer.rules.pieces[i].x = layer.starts[i].x;
  }
}

void EscapeDrive::OnLoad(Problems& problems) {
  Puzzle::OnLoad(problems);
  const auto held = [](const Ref<Object>& button) { return button && button->Get<PointerEvents>(); };
  if (!car || !road || !finish || !held(up) || !held(down) || !held(accelerator) || !held(brake) || fixedStep <= 0) {
    return problems.Add(Self().where, "needs a car, a road with its finish, and four buttons that can be held");
  }
  roadStart_ = road->position.x;
  carY_ = car->position.y;
  carAngle_ = car->angle;
  if (shadow) shadowOffset_ = shadow->position - car->position;
  if (lens) lensAt_ = lens->position;
  shakeSeed_ = static_cast<float>(Self().name.size()) * 17.3f;
  // The finish is reached when the scrolled road brings it under the car. With the road at -100,
  // the car at -300 and the finish at 4000 on the road, that takes 4000 - (-300 + 100) = 4200.
  rules_.finish = finish->position.x - (car->position.x - roadStart_);
  rules_.obstacles.clear();
  // Dropped before the rules' list is built, so that an index in an event names the same obstacle
  // here, and later loops can use each reference unchecked.
  std::erase_if(obstacles, [](const Ref<Object>& obstacle) { return !obstacle; });
  for (const Ref<Object>& obstacle : obstacles) {
    rules_.obstacles.push_back({.x = obstacle->position.x - (car->position.x - roadStart_),
                                .y = obstacle->position.y - (carY_ - road->position.y),
                                .kind = DriveRules::KindOf(obstacle->name)});
  }
  rules_.Reset();
  LayOut(near_, scenery, 1);
  LayOut(far_, farScenery, farPace);
  sceneryAt_ = 0;
  Hold(up, nullptr, 1);
  Hold(down, nullptr, -1);
  Hold(accelerator, &DriveRules::Controls::accelerate, 0);
  Hold(brake, &DriveRules::Controls::brake, 0);
}

// Serves both sorts of button: a pedal passes the control it sets and lane 0, an arrow passes no
// control and its direction. Presses count only during play, but releases are always heard, so a
// control does not stick when play stops under the finger.
void EscapeDrive::Hold(const Ref<Object>& button, bool DriveRules::Controls::*pedal, int lane) {
  auto* events = button->Get<PointerEvents>();
  events->onDown.Add(this, [this, pedal, lane](const PointerEvent&) {
    if (!CanPlay()) return;
    if (pedal) held_.*pedal = true;
    if (lane != 0) {
      held_.lane = lane;
      rules_.PressLane(lane);
    }
  });
  events->onUp.Add(this, [this, pedal, lane](const PointerEvent&) {
    if (pedal) held_.*pedal = false;
    // If down was pressed while up was still held, releasing up must not cancel down.
    if (lane != 0 && held_.lane == lane) held_.lane = 0;
  });
}

void EscapeDrive::ResetBoard() {
  rules_.Reset();
  held_ = {};
  taken_[0] = taken_[1] = false;
  owed_ = 0;
  if (whyCard) whyCard->SetActive(false);
  if (why) why->Self().SetActive(false);
  for (const Ref<Object>& obstacle : obstacles) {
    obstacle->SetActive(true);
    for (const auto& [part, shown] : {std::pair{"body", true}, {"lamp", true}, {"crater", false}}) {
      if (Object* piece = obstacle->Find(part)) piece->SetActive(shown);
    }
  }
  car->angle = carAngle_;
  blinkClock_ = 0;
  Reset(near_);
  Reset(far_);
  // Must return to 0 together with the distance driven, or Place would shift the scenery by the
  // length of the last run.
  sceneryAt_ = 0;
  Place();
}

void EscapeDrive::ShowSolution() {
  rules_.x = rules_.finish;
  // Set before Place, which then leaves the scenery alone instead of advancing it by the whole
  // road.
  rules_.won = true;
  Place();
}

void EscapeDrive::OnUpdate() {
  // Goes on after a win so that the car can coast. Otherwise the time owed is dropped, and a pause
  // is not made up for in a burst of steps.
  if (!IsRunning() && !(IsGameWin() && rules_.won)) {
    owed_ = 0;
    return;
  }
  TakeHeldPedals();
  // At most a quarter of a second is made up, about 30 steps at the default length, however long
  // the frame took. What is left below one step carries over to the next frame.
  owed_ = std::min(owed_ + Time::Delta(), 0.25f);
  for (; owed_ >= fixedStep; owed_ -= fixedStep) {
    // Asked afresh for each step, because a crash in one step cuts off the controls for the rest
    // of the frame.
    const bool playing = IsRunning() && !rules_.Crashed();
    const DriveRules::Events events = rules_.Step(fixedStep, playing ? held_ : DriveRules::Controls{});
    if (events.jumped) Play("whoosh");
    ShowImpact(events);
    Explain(events.impact);
    switch (events.impact) {
      case DriveRules::Impact::kNone: break;
      case DriveRules::Impact::kDig:
        Play("dig");
        // Lets go of all controls; TakeHeldPedals will not take a pedal up again while the car is
        // crashed.
        held_ = {};
        taken_[0] = taken_[1] = false;
        Lose(lossDelay);
        break;
      case DriveRules::Impact::kRamp:
      case DriveRules::Impact::kBlast:
        Play("crash");
        held_ = {};
        taken_[0] = taken_[1] = false;
        Lose(lossDelay);
        break;
    }
    if (events.finished) Win();
  }
  Blink();
  Place();
}

void EscapeDrive::Explain(DriveRules::Impact impact) {
  if (!why) return;
  const TextKey* line = nullptr;
  switch (impact) {
    case DriveRules::Impact::kNone: return;
    case DriveRules::Impact::kRamp: line = &wallLine; break;
    case DriveRules::Impact::kBlast: line = &mineLine; break;
    case DriveRules::Impact::kDig: line = &holeLine; break;
  }
  // A missing text leaves both the label and its card hidden.
  if (line->empty()) return;
  why->SetKey(*line);
  why->Self().SetActive(true);
  if (whyCard) whyCard->SetActive(true);
}

// Asks where the fingers are now instead of waiting for a press. `taken_` marks the pedals
// switched on this way, and those are switched off here as well; a pedal held through its own
// press is left to its handlers.
void EscapeDrive::TakeHeldPedals() {
  const engine::Pointer& pointer = engine::Pointer::Get();
  const Object* cover = frame ? frame->FullBlockCanvas.Get() : nullptr;
  std::optional<engine::HitTest> scene;
  const auto over = [&](const Ref<Object>& pedal) {
    for (int i = 0; i < pointer.TouchCount(); ++i) {
      // Built at the first touch looked at and reused for the rest of the call, so a frame without
      // touches does not need it.
      if (!scene) scene.emplace();
      // Seen through the hands-off cover, which lies over everything while the run comes back.
      const Object* top = scene->TopAt(pointer.TouchPosition(i), cover);
      if (top && top->IsUnder(*pedal)) return true;
    }
    return false;
  };
  const std::pair<const Ref<Object>*, bool DriveRules::Controls::*> pedals[] = {
      {&accelerator, &DriveRules::Controls::accelerate}, {&brake, &DriveRules::Controls::brake}};
  for (size_t i = 0; i < std::size(pedals); ++i) {
    const auto [button, pedal] = pedals[i];
    if (taken_[i]) {
      // Its release went to whatever lay over it at the press, so it is let go once no finger is on it.
      if (!over(*button)) held_.*pedal = taken_[i] = false;
    } else if (!(held_.*pedal) && IsRunning() && !rules_.Crashed() && over(*button)) {
      held_.*pedal = taken_[i] = true;
    }
  }
}

void EscapeDrive::Blink() {
  if (blinkInterval <= 0) return;
  blinkClock_ += Time::Delta();
  // At 0.5 the lamp is lit for the first half of each second and dark for the other.
  const bool lit = std::fmod(blinkClock_, 2 * blinkInterval) < blinkInterval;
  for (const Ref<Object>& obstacle : obstacles) {
    Object* body = obstacle->Find("body");
    Object* lamp = obstacle->Find("lamp");
    // A mine that has gone off blinks no more.
    if (lamp && body && body->IsActive()) lamp->SetActive(lit);
  }
}

void EscapeDrive::ShowImpact(const DriveRules::Events& events) {
  switch (events.impact) {
    case DriveRules::Impact::kNone: return;
    case DriveRules::Impact::kRamp: car->angle = carAngle_ + crashTilt; return;
    // Place recognises a car in a hole by an angle below its resting one, so this must run before
    // it and relies on a positive `crashTilt`.
    case DriveRules::Impact::kDig: car->angle = carAngle_ - crashTilt; return;
    case DriveRules::Impact::kBlast: break;
  }
  if (events.obstacle < 0 || static_cast<size_t>(events.obstacle) >= obstacles.size()) return;
  const Ref<Object>& mine = obstacles[static_cast<size_t>(events.obstacle)];
  for (const auto& [part, shown] : {std::pair{"body", false}, {"lamp", false}, {"crater", true}}) {
    if (Object* piece = mine->Find(part)) piece->SetActive(shown);
  }
}

// Draws the state of the rules without changing it. The car keeps its horizontal place while the
// road slides left under it; scenery and wheels move by the distance gained since the last call.
void EscapeDrive::Place() {
  road->position.x = roadStart_ - rules_.x;
  // The scenery stops once the drive is won.
  if (!rules_.won) {
    for (Layer* layer : {&near_, &far_}) {
      layer->rules.Advance((rules_.x - sceneryAt_) * layer->pace);
      for (size_t i = 0; i < layer->objects.size(); ++i) layer->objects[i]->position.x = layer->rules.pieces[i].x;
    }
  }
  for (const Ref<Object>& wheel : wheels) {
    if (wheel) wheel->angle = std::fmod(wheel->angle - (rules_.x - sceneryAt_) * wheelTurn, 360.f);
  }
  // Updated after both the scenery and the wheels have used the old value, and after a win too, as
  // the wheels still turn.
  sceneryAt_ = rules_.x;
  // A car in a hole has sunk into it.
  const bool sunk = rules_.Crashed() && car->angle < carAngle_;
  const std::optional<float> air = rules_.Crashed() ? std::nullopt : rules_.Airborne(jumpSpan);
  // A parabola: no lift at -1 and 1, the full 70 over the wall, and 70 * (1 - 0.25) = 52.5 halfway
  // down.
  const float lift = air ? jumpHeight * (1 - *air * *air) : 0;
  // Skipped after a crash, to keep the tilt that ShowImpact gave.
  if (!rules_.Crashed()) car->angle = carAngle_ - (air ? jumpTilt * *air : 0);
  car->position.y = carY_ + rules_.y - (sunk ? 18.f : 0.f) + lift;
  if (shadow) {
    shadow->SetActive(air.has_value());
    shadow->position = Vec2(car->position.x, carY_ + rules_.y) + shadowOffset_;
    // The shadow stays at road height and shrinks to 0.6 at the top of the jump. The lower bound
    // of 1 prevents a division by zero when there is no jump height.
    const float shrink = 1 - 0.4f * lift / std::max(jumpHeight, 1.f);
    shadow->scale = {shrink, shrink};
  }
  // The hand lies along the needle's left; it sweeps a gauge's arc, from half past seven at a standstill round to half
  // past four at top speed.
  if (needle) needle->angle = kNeedleRest - kNeedleSweep * rules_.speed / std::max(rules_.maxSpeed, 1.f);
  if (lens) {
    // The view widens from 5 to 7, so the scale falls from 1 to about 0.71 at top speed.
    const float zoom = 5 / DriveRules::ViewSize(rules_.speed, rules_.maxSpeed);
    lens->scale = {zoom, zoom};
    // The road trembles under a moving car: two slow waves a side, so that it never repeats plainly.
    const float t = static_cast<float>(Time::Now()) * 25 / 6;
    const auto wave = [t](float seed) { return 0.6f * std::sin(t + seed) + 0.4f * std::sin(2.3f * t + 1.7f * seed); };
    const float amount = rules_.speed > 0 ? shake : 0;
    // The second seed is shifted by 40 so that the sideways and vertical movements differ.
    lens->position = lensAt_ + Vec2(wave(shakeSeed_), wave(shakeSeed_ + 40)) * amount;
  }
  if (progress) progress->SetFillAmount(std::clamp(rules_.x / std::max(rules_.finish, 1.f), 0.f, 1.f));
}

TOLV_COMPONENT(EscapeDrive);

}  // namespace tolv::puzzles
