/*
 * Runs a bubble shooter in two modes: a levelled one with fixed balls and shots, and an endless
 * one that draws from a pool. Letting the pointer go starts Flying, which walks the ball along its
 * traced path, lands it in field_ and starts Landed, where pops, drops, wins and losses play out.
 * The field's logic changes at once on landing, while the scene objects in visuals_, keyed by ball
 * id, catch up through routines. A restart therefore has to stop the running routines before it
 * touches the balls they animate.
 */
#include "minigames/bubble_shooters/bubble_shooter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/image.h"
#include "engine/render/label.h"
#include "minigames/core/bridge.h"

namespace tolv::minigames {
namespace {

// Degrees counted from the right, so 90 is straight up and the cannon turns 60 to either side.
constexpr float kMinAngle = 30, kMaxAngle = 150;
constexpr float kLoadSeconds = 0.7f;  // Levelled: from a shot to the next ball in the cannon.
constexpr float kPopSeconds = 0.2f;   // From a landing to its pop.
constexpr float kFadeSeconds = 0.5f;  // Of a popped or dropped ball.
constexpr float kSinkSeconds = 1;
constexpr float kStartSeconds = 0.5f;
constexpr float kExchangeLimit = 0.6f;  // Above the cannon, where a release may shoot.
constexpr int kMaxConsecutiveBalls = 3;
constexpr int kMinBallInRow = 10;

}  // namespace

TOLV_COMPONENT(BubbleShooter);
TOLV_COMPONENT(BubbleAimArea);
TOLV_COMPONENT(BubbleSwapSlot);

void BubbleShooter::Describe(Description& d) {
  MiniGame::Describe(d);
  TOLV_FIELDS(endless, levels, columns, limitRow, unit, moveSpeed, colours, amountToPool, startRows, ballColors, ball,
              particle, cannon, holder, swapSlot, startButton, limitLine, currentLevelNumText, ballLeftNumtext,
              coinCountText);
  TOLV_OPERATIONS(Swap, StartButton, LoadNextLevel, StageReset, RestartBalls, SkipBalls, RestartBallShooter);
  // The switch that the meta game turns: in the endless shooter the cannon's own, in the levelled one the levels'.
  d.Operation("CanPlay", [this](bool can) { CanPlay = can; });
}

void BubbleAimArea::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(shooter);
}

void BubbleSwapSlot::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(shooter);
}

void BubbleShooter::OnLoad(Problems& problems) {
  MiniGame::OnLoad(problems);
  if (!endless && levels.size() != kLevels) problems.Add(Self().where, "the levelled shooter has ten levels");
  // The bound for each colour index below. Levelled, it allows 0 to 7: a layout cell '7' passes,
  // '8' is reported, and '.' carries no colour.
  const int kinds = endless ? colours : 8;
  if (std::ssize(ballColors) < kinds) problems.Add(Self().where, "a bubble shooter needs a colour for each ball");
  for (size_t i = 0; i < levels.size(); ++i) {
    const ShooterLevel& level = levels[i];
    // An empty ball list is refused because LoadHolder takes ballIndex modulo its size.
    bool bad = level.balls.empty() || level.maxBall < 1 || level.startingBall < 0 || level.startingBall >= kinds ||
               level.spareBall < 0 || level.spareBall >= kinds;
    for (const int colour : level.balls) bad = bad || colour < 0 || colour >= kinds;
    for (const std::string& row : level.layout) {
      for (const char cell : row) bad = bad || (cell != '.' && (cell < '0' || cell >= '0' + kinds));
    }
    if (bad) problems.Add(Self().where, fmt::format("level {} of the shooter has a colour it lacks", i + 1));
  }
}

void BubbleShooter::OnStart() {
  fieldObject_ = &Self().AddChild("field");
  if (cannon) cannon->SetWorldPosition(ToWorld(Cannon()));
  if (holder) holder->SetWorldPosition(ToWorld(Cannon()));
  // With limitRow 12 the line lies 11.5 row heights below the field's origin and the cannon 15.5,
  // so four row heights part them.
  if (limitLine)
    limitLine->SetWorldPosition(
        ToWorld({BubbleField::kSpacing * (columns - 1) / 2, -(limitRow - 0.5f) * BubbleField::kRowHeight}));
  if (endless) {
    pool_ = BallPool(colours, amountToPool);
    RestartBallShooter();
    // Has to follow the restart, which sets isPlayable and hides the button; the first game waits
    // for StartButton.
    isPlayable = false;
    if (startButton) startButton->Show();
    return;
  }
  // A stored level outside the ten starts from the first.
  const int stored = Bridge().GetCurrentEarnedCoinsPuzzleState();
  levelIndex = stored >= 0 && stored < std::ssize(levels) ? stored : 0;
  BuildLevel();
}

Vec2 BubbleShooter::Cannon() const {
  return {BubbleField::kSpacing * (columns - 1) / 2, -(limitRow + 3.5f) * BubbleField::kRowHeight};
}

Vec2 BubbleShooter::ToWorld(Vec2 place) const { return Self().WorldPosition() + place * unit; }

Vec2 BubbleShooter::FromWorld(Vec2 world) const { return (world - Self().WorldPosition()) * (1 / unit); }

// CanPlay is the meta game's switch, isPlayable the shooter's own, isballSpawned says that a ball
// is loaded, and over_ that the level has ended.
bool BubbleShooter::IsPlayable() const { return CanPlay && isPlayable && isballSpawned && !over_; }

// Reuses the object of an id seen before. Endless ids come back from the pool after Pop has faded
// and hidden their objects, hence the reset of activity, alpha and scale.
Object& BubbleShooter::MakeBall(int id, int colour) {
  Visual& visual = visuals_[id];
  if (!visual.object) {
    visual.object = &ball.Make(*fieldObject_);
    visual.object->name = fmt::format("ball{}", id);
  }
  visual.colour = colour;
  Object& made = *visual.object;
  made.SetActive(true);
  made.alpha = 1;
  made.scale = {1, 1};
  if (Image* image = made.Get<Image>()) image->SetColor(ballColors[colour]);
  return made;
}

void BubbleShooter::ShowBall(int id, BubbleField::Cell cell) {
  const auto found = visuals_.find(id);
  if (found == visuals_.end() || !found->second.object) return;
  found->second.object->position = field_.Place(cell) * unit;
}

// The cannon's ball and the spare beside it, in their colours.
void BubbleShooter::ShowHeld() {
  const auto tint = [&](Ref<Object>& object, int colour, bool shown) {
    if (!object) return;
    Object* shownBall = object->Find("ball");
    if (!shownBall) return;
    // A colour of -1 means no ball, so it hides the object and must not index ballColors.
    shownBall->SetActive(shown && colour >= 0);
    if (colour >= 0) shownBall->Get<Image>()->SetColor(ballColors[colour]);
  };
  tint(holder, loaded_, isballSpawned);
  tint(swapSlot, spare_, true);
  if (ballLeftNumtext) ballLeftNumtext->SetText(std::to_string(std::max(0, ballCount)));
  if (coinCountText) coinCountText->SetText(std::to_string(damagedBallCount));
}

void BubbleShooter::BuildLevel() {
  // Routines hold references to ball objects across frames, so they stop before those objects are
  // destroyed.
  StopRoutines();
  // A load still pending from the last shot would overwrite the starting ball and move ballIndex
  // on.
  loading_.Stop();
  for (auto& [id, visual] : visuals_) {
    if (visual.object) visual.object->Destroy();
  }
  visuals_.clear();
  fieldObject_->position = {};
  field_ = LayOut(levels[levelIndex], columns);
  for (const BubbleField::Cell cell : field_.Balls()) {
    const int id = nextId_++;
    // The same colour and link are put back, now with an id that ties the cell to its entry in
    // visuals_. nextId_ runs on from level to level, so no id is used twice.
    field_.Put(cell, field_.At(cell).colour, field_.At(cell).topConnected, id);
    MakeBall(id, field_.At(cell).colour);
    ShowBall(id, cell);
  }
  const ShooterLevel& level = levels[levelIndex];
  loaded_ = level.startingBall;
  spare_ = level.spareBall;
  ballIndex = 0;
  ballCount = level.maxBall;
  inFlight_ = 0;
  isballSpawned = true;
  isPlayable = true;
  over_ = false;
  if (currentLevelNumText) currentLevelNumText->arguments = {std::to_string(levelIndex + 1)};
  ShowHeld();
}

// A pool ball has its colour by its id, so both are handed out together: the colour as the result,
// the id through the parameter.
int BubbleShooter::DrawColour(int& id) {
  id = pool_.Draw(Random::Get());
  return pool_.ColourOf(id);
}

void BubbleShooter::FillRows(int rows) {
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < field_.ColumnsOf(row); ++column) {
      int id = 0;
      const int colour = DrawColour(id);
      // A ball from the pool starts afresh: whatever it hung from before is nothing to it now.
      field_.Put({row, column}, colour, false, id);
      MakeBall(id, colour);
      ShowBall(id, {row, column});
    }
  }
  field_.MarkTop(2);
}

void BubbleShooter::LoadHolder() {
  if (endless) {
    loaded_ = DrawColour(loadedId_);
  } else {
    const ShooterLevel& level = levels[levelIndex];
    loaded_ = level.balls[ballIndex];
    // The list repeats when it runs out: with three balls the indices go 0, 1, 2, 0. It can thus
    // be shorter than the level's number of shots.
    ballIndex = (ballIndex + 1) % level.balls.size();
  }
  isballSpawned = true;
  ShowHeld();
}

void BubbleShooter::Aim(Vec2 point) {
  // Unlike IsPlayable this doesn't ask for a loaded ball, so the cannon can turn between shots.
  if (!CanPlay || !isPlayable || over_) return;
  const Vec2 from = ToWorld(Cannon());
  Vec2 way = point - from;
  if (way.Length() <= 1e-5f) way = {};
  const float degrees = std::atan2(way.y, way.x) * 180 / std::numbers::pi_v<float>;
  // Straight above the cannon gives 90. A point on the cannon gives 0 and one below it a negative
  // angle, and both end at 30.
  angle_ = std::clamp(degrees, kMinAngle, kMaxAngle);
  if (cannon) cannon->angle = angle_ - 90;
}

void BubbleShooter::Release(Vec2 point) {
  const Vec2 at = FromWorld(point);
  const bool overField = at.x > field_.LeftWall() && at.x < field_.RightWall() && at.y > Cannon().y + kExchangeLimit;
  if (!overField || !IsPlayable()) return;
  // Aims once more, so that the shot goes to the point of release and not to that of the last
  // drag.
  Aim(point);
  const int colour = loaded_;
  // An endless ball keeps its pool id from the cannon to the field; a levelled one gets a new id
  // with each shot.
  int id = loadedId_;
  if (!endless) id = nextId_++;
  Audio::Get().Play("whoosh");
  isballSpawned = false;
  ++inFlight_;
  if (!endless) {
    --ballCount;
    // Only the levelled cannon loads by the clock. The endless one waits until Landed has
    // finished, so it has one ball in the air at most.
    loading_ = After(kLoadSeconds, [this] { LoadHolder(); });
  }
  ShowHeld();
  StartRoutine(Flying(id, colour, field_.Trace(Cannon(), angle_)));
}

// The flight is taken by value because the routine outlives the call that starts it. The path is
// fixed at release, but the cell is chosen on arrival, from the field as it then is.
Routine BubbleShooter::Flying(int id, int colour, BubbleField::Flight flight) {
  Object& made = MakeBall(id, colour);
  made.position = flight.path.front() * unit;
  for (size_t leg = 1; leg < flight.path.size(); ++leg) {
    const Vec2 to = flight.path[leg] * unit;
    while (true) {
      const Vec2 way = to - made.position;
      const float step = moveSpeed * unit * Time::Delta();
      // The rest of a leg that is shorter than one step is covered at once, so the ball touches
      // each corner exactly and never overshoots it.
      if (way.Length() <= step) break;
      made.position += way * (step / way.Length());
      co_await WaitFrame();
    }
    made.position = to;
  }
  --inFlight_;
  const BubbleField::Cell cell = field_.Snap(flight.path.back());
  ShowBall(id, cell);
  Audio::Get().Play("thud");
  // The levelled shooter joins a ball that touched the top to it; the endless one leaves that to its markers.
  const BubbleField::Landing landing = field_.Land(cell, colour, !endless && flight.touchedTop, id);
  if (!endless) {
    if (AtLimit()) {
      isPlayable = false;
      Lose();
    }
  } else {
    // In endless mode ballCount counts landings since the last pop, whereas in a level it is the
    // number of shots left.
    ++ballCount;
  }
  StartRoutine(Landed(landing));
}

// With limitRow 12, a ball in row 11 is still allowed and one in row 12 ends the game.
bool BubbleShooter::AtLimit() const { return field_.LowestRow() >= limitRow; }

void BubbleShooter::Lose() {
  // Several paths can find the same loss; over_ lets just the first of them ask for a panel.
  if (over_) return;
  over_ = true;
  Audio::Get().Play("failure");
  if (endless) return Bridge().ShowCurrentPuzzleRestartPanel();
  Bridge().ShowCurrentPuzzleResetPanel();
}

// The flag chooses more than sound: true fades balls where they are, false also lets them fall, at
// six field units a second or about three in the whole fade.
Routine BubbleShooter::Pop(std::vector<int> ids, bool sound) {
  std::vector<Ref<Object>> fading;
  for (const int id : ids) {
    const auto found = visuals_.find(id);
    if (found == visuals_.end() || !found->second.object) continue;
    Object& made = *found->second.object;
    fading.emplace_back(&made);
    if (sound) Audio::Get().Play("magic");
    if (!particle.IsEmpty()) {
      Object& effect = particle.Make(*fieldObject_);
      effect.position = made.position;
      if (Image* image = effect.Get<Image>()) image->SetColor(ballColors[found->second.colour]);
      tween::Scale(this, &effect, 1.8f, kFadeSeconds);
      tween::Fade(this, &effect, 0, kFadeSeconds);
      After(kFadeSeconds, [gone = Ref<Object>(&effect)] {
        if (gone) gone->Destroy();
      });
    }
  }
  for (float elapsed = 0; elapsed < kFadeSeconds; elapsed += Time::Delta()) {
    for (Ref<Object>& made : fading) {
      if (!made) continue;
      made->alpha = 1 - elapsed / kFadeSeconds;
      if (!sound) made->position.y -= unit * 6 * Time::Delta();  // A dropped ball falls away.
    }
    co_await WaitFrame();
  }
  // Ids go back to the pool only after the fade. Released earlier, one could be drawn again while
  // its object was still vanishing.
  for (const int id : ids) {
    if (auto found = visuals_.find(id); found != visuals_.end() && found->second.object) found->second.object->Hide();
    if (endless && id >= 0) pool_.Release(id);
  }
}

Routine BubbleShooter::Landed(BubbleField::Landing landing) {
  if (endless) isballSpawned = false;
  co_await WaitSeconds(kPopSeconds);
  if (landing.Popped()) {
    Ref<Object> first;
    if (auto found = visuals_.find(landing.poppedIds.front()); found != visuals_.end()) first = found->second.object;
    if (endless) {
      ++damagedBallCount;
      Bridge().GiveCoinsRuntime(1, first);
      ballCount = 0;
      ShowHeld();
    }
    // Dropped balls wait for the popped ones to fade. A landing with both takes about 0.2 + 0.5 +
    // 0.5 = 1.2 seconds before play is judged.
    co_await Pop(landing.poppedIds, true);
    if (!landing.droppedIds.empty()) {
      if (endless) {
        Ref<Object> loose;
        if (auto found = visuals_.find(landing.droppedIds.front()); found != visuals_.end())
          loose = found->second.object;
        ++damagedBallCount;
        Bridge().GiveCoinsRuntime(1, loose);
        ShowHeld();
      }
      co_await Pop(landing.droppedIds, false);
    }
  }
  if (endless) {
    // Three landings without a pop count 1, 2, 3, and the third brings the field down; a pop has
    // already set the count to 0.
    if (ballCount >= kMaxConsecutiveBalls) {
      ballCount = 0;
      co_await MoveField();
    }
    co_await EndTest();
    if (!over_) LoadHolder();
    co_return;
  }
  if (over_) co_return;
  if (field_.BallCount() == 0) {
    // The won layout comes back behind the award panel, whatever the cannon was doing.
    CanPlay = false;
    Bridge().ShowCoinCollectEffect(2.0f);
    RestartBalls();
    // Set after RestartBalls, because BuildLevel clears over_. It leaves CanPlay alone, so the
    // rebuilt level stays locked until the meta game answers.
    over_ = true;
    Audio::Get().Play("success");
    co_return;
  }
  // Out of shots only once the last one has had its say.
  if (ballCount <= 0 && inFlight_ == 0) {
    CanPlay = false;
    Lose();
  }
}

Routine BubbleShooter::MoveField() {
  isPlayable = false;
  Audio::Get().Play("slide");
  for (float elapsed = 0; elapsed < kSinkSeconds; elapsed += Time::Delta()) {
    fieldObject_->position = {0, -unit * 2 * BubbleField::kRowHeight * elapsed / kSinkSeconds};
    co_await WaitFrame();
  }
  // The object's offset goes back to zero in the same frame as the balls move two rows down inside
  // it. The two cancel out on screen; one without the other would show as a jump.
  fieldObject_->position = {};
  field_.SinkTwoRows();
  for (const BubbleField::Cell cell : field_.Balls()) ShowBall(field_.At(cell).id, cell);
  FillRows(2);
  isPlayable = true;
}

// A ball at the limit line ends the run; a thin top row brings the field down, and then the limit is looked at again.
Routine BubbleShooter::EndTest() {
  while (true) {
    co_await WaitSeconds(0.1f);
    if (AtLimit()) {
      isPlayable = false;
      Lose();
      co_return;
    }
    // A top row of 10 balls stays and one of 9 sinks the field, after which the loop tests the
    // limit again with the lower balls.
    if (field_.CountInRow(0) >= kMinBallInRow) co_return;
    co_await MoveField();
  }
}

void BubbleShooter::Swap() {
  if (!IsPlayable() || spare_ < 0) return;
  Audio::Get().Play("slide");
  std::swap(loaded_, spare_);
  // The ids change places with the colours, or a landed ball would carry the pool id of the other
  // one.
  std::swap(loadedId_, spareId_);
  ShowHeld();
}

void BubbleShooter::StartButton() {
  if (startButton) startButton->Hide();
  After(kStartSeconds, [this] { isPlayable = true; });
}

void BubbleShooter::LoadNextLevel() {
  // After the last level comes the first: of ten, index 9 leads to 0. The saved index is what
  // OnStart reads back.
  levelIndex = levelIndex + 1 < std::ssize(levels) ? levelIndex + 1 : 0;
  Bridge().SaveCurrentEarnedCoinsPuzzleState(levelIndex);
  BuildLevel();
  CanPlay = true;
}

void BubbleShooter::StageReset() {
  RestartBalls();
  CanPlay = true;
}

void BubbleShooter::RestartBalls() {
  if (endless) return RestartBallShooter();
  BuildLevel();
}

// The level's own skip: the field empties, and the next level comes without an award.
void BubbleShooter::SkipBalls() {
  // Refused between a shot and the next load. Setting over_ also stops a second press from
  // skipping two levels.
  if (endless || over_ || !isballSpawned) return;
  over_ = true;
  isPlayable = false;
  for (auto& [id, visual] : visuals_) {
    if (visual.object) visual.object->Hide();
  }
  ballCount = 0;
  ShowHeld();
  After(0.5f, [this] { LoadNextLevel(); });
}

void BubbleShooter::RestartBallShooter() {
  if (!endless) return;
  // Stopped before ReleaseAll, since a Pop left running would later hide and release ids that the
  // new field has already drawn.
  StopRoutines();
  pool_.ReleaseAll();
  for (auto& [id, visual] : visuals_) {
    if (visual.object) visual.object->Hide();
  }
  fieldObject_->position = {};
  field_ = BubbleField(columns);
  damagedBallCount = 0;
  ballCount = 0;
  inFlight_ = 0;
  FillRows(startRows);
  spare_ = DrawColour(spareId_);
  LoadHolder();
  if (startButton) startButton->Hide();
  over_ = false;
  isPlayable = true;
}

void BubbleAimArea::OnPointerDown(const PointerEvent& event) {
  if (shooter && event.primary) shooter->Aim(event.position);
}

void BubbleAimArea::OnDrag(const PointerEvent& event) {
  if (shooter) shooter->Aim(event.position);
}

void BubbleAimArea::OnPointerUp(const PointerEvent& event) {
  // A cancelled press ends without a shot, and so does one by a pointer that isn't the primary.
  if (shooter && event.primary && !event.cancelled) shooter->Release(event.position);
}

void BubbleSwapSlot::OnPointerDown(const PointerEvent& event) {
  if (shooter && event.primary) shooter->Swap();
}

// ---- What the meta game says

unsigned BubbleShooter::Answers() const {
  // Matches the handlers below: OnPlay acts only in endless mode and OnContinue only in the
  // levelled one.
  return endless ? Answer::kReset | Answer::kPlay : Answer::kReset | Answer::kContinue;
}

void BubbleShooter::OnReset() { endless ? RestartBallShooter() : StageReset(); }

void BubbleShooter::OnContinue() {
  if (!endless) LoadNextLevel();
}

void BubbleShooter::OnPlay() {
  if (endless) CanPlay = true;  // only the endless shooter waits for it
}

}  // namespace tolv::minigames
