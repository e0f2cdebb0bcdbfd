/*
 * Changes values over time. Each function in the tween namespace has Begin store a TweenState in
 * the Tweens service and returns a Tween handle that adjusts it. The service advances the running
 * states every frame and is the only place that removes them. A tween's start value is read when
 * it first shows, not when it is made, so tweens set one after another by delays pick up where the
 * last one left off.
 */
#include "engine/anim/tween.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace tolv::engine {

// The state of one tween. It stops without completing when its owner or its target dies, which
// also protects the references held in `apply`.
struct TweenState : Lifetime {
  using Apply = std::function<void(float)>;

  Owner owner;
  Owner target;
  std::function<Apply()> begin;  // Reads the start value.
  Apply apply;
  Event<> completed;
  Ease ease = Ease::kOutQuad;
  Tween::Repeat repeat = Tween::kRestart;
  float seconds = 0;
  float delay = 0;
  double elapsed = 0;
  int loops = 1;
  std::int64_t beganFrame = 0;
  bool real = false;
  bool paused = false;
  bool over = false;
  bool returns = false;  // A punch or a shake.

  bool IsRunning() const { return !over && owner.IsAlive() && target.IsAlive(); }
  bool Involves(const Owner& who) const {
    return IsRunning() && (owner.Target() == who.Target() || target.Target() == who.Target());
  }

  void Show(int loop, float t) {
    // This comes after any delay, so changes made to the value while waiting are taken into
    // account.
    if (!apply) apply = begin();
    // In a yoyo the odd loops run backwards: loop 1 at 0.25 shows 0.75.
    apply(Eased(ease, repeat == Tween::kYoyo && loop % 2 == 1 ? 1 - t : t));
  }

  void Finish() {
    // Set first, so that a listener which kills or finishes this tween finds it no longer running.
    over = true;
    // Shows the end of the last loop: two loops of a yoyo end back at the start value. An endless
    // tween ends as its first loop would.
    Show(std::max(loops, 1) - 1, 1);
    completed.Raise();
  }

  void Advance() {
    // The time of the frame in which it began had passed before it did.
    if (paused || beganFrame == Time::Frame()) return;
    const float delta = real ? Time::RealDelta() : Time::Delta();
    if (delta == 0) return;
    elapsed += delta;
    const double played = elapsed - delay;
    if (played < 0) return;
    // A negative count of loops never gets here by time. A duration of zero finishes at once,
    // before the division below.
    if (seconds <= 0 || (loops >= 0 && played + Time::kTolerance >= double{seconds} * loops)) return Finish();
    // With 0.5 seconds a loop, 1.2 seconds played is loop 2 at 0.4.
    Show(static_cast<int>(played / seconds), static_cast<float>(std::fmod(played, seconds) / seconds));
  }
};

namespace {

class Tweens : public Service {
 public:
  static Tweens& Get() { return World::Get().GetService<Tweens>(); }

  void OnUpdate() override {
    // Goes by index and asks the size anew, since a callback may start a tween and make the vector
    // move its contents. The states themselves stay put behind their pointers.
    for (size_t i = 0; i < all.size(); ++i) {
      if (all[i]->IsRunning()) Guarded([&] { all[i]->Advance(); });
    }
    std::erase_if(all, [](const auto& state) { return !state->IsRunning(); });
  }

  std::vector<std::unique_ptr<TweenState>> all;
};

// Throws if there is no living target. Tweens already on the same field are not stopped; while
// both run, the one begun later writes last.
TweenState& Begin(Owner owner, Owner target, float seconds, std::function<TweenState::Apply()> begin) {
  if (!target.IsAlive()) throw std::logic_error("a tween has no target");
  TweenState& state = *Tweens::Get().all.emplace_back(std::make_unique<TweenState>());
  state.owner = std::move(owner);
  state.target = std::move(target);
  state.seconds = seconds;
  state.begin = std::move(begin);
  state.beganFrame = Time::Frame();
  return state;
}

// Ends exactly on `to`, which Lerp need not.
template <class T>
T Between(T from, T to, float t) {
  return t == 1 ? to : Lerp(from, to, t);
}

Object& Checked(Object* object) { return *Ref<Object>(object); }

// Adds a dying wave to `field`, as an offset, so that other motion of it goes on undisturbed.
Tween Wobble(Owner owner, Object& object, Vec2& field, Vec2 strength, Vec2 waves, float seconds) {
  auto& all = Tweens::Get().all;
  // Brings an earlier punch or shake of the object to its end first, which takes its offset out,
  // so that the two do not add up.
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i]->returns && all[i]->Involves(&object)) all[i]->Finish();
  }
  TweenState& state = Begin(std::move(owner), &object, seconds, [&field, strength, waves] {
    return [&field, strength, waves, added = Vec2{}](float t) mutable {
      const Vec2 offset = strength * Vec2{std::sin(t * waves.x * 2 * kPi), std::sin(t * waves.y * 2 * kPi)} * (1 - t);
      // Only the difference is added: if the offset goes from 3 to 5, the field grows by 2. At t =
      // 1 the fading factor is 0, so all that was added comes out again.
      field += offset - std::exchange(added, offset);
    };
  });
  // The fading is in the formula already, and an ease would stretch the waves unevenly.
  state.ease = Ease::kLinear;
  state.returns = true;
  return Tween(state);
}

}  // namespace

Tween::Tween(TweenState& state) : state_(&state) {}

// Like the setters below, it does nothing on an empty handle and returns the handle for chaining.
Tween Tween::SetEase(Ease ease) const {
  if (state_) state_->ease = ease;
  return *this;
}

Tween Tween::Delay(float seconds) const {
  if (state_) state_->delay = seconds;
  return *this;
}

Tween Tween::Loops(int count, Repeat repeat) const {
  if (state_) {
    state_->loops = count;
    state_->repeat = repeat;
  }
  return *this;
}

Tween Tween::InRealTime() const {
  if (state_) state_->real = true;
  return *this;
}

Tween Tween::Then(std::function<void()> call) const {
  // Called when the tween finishes, by time or through Finish, but not when it is killed.
  if (state_) state_->completed.Add(state_->owner, std::move(call));
  return *this;
}

bool Tween::IsRunning() const { return state_ && state_->IsRunning(); }

void Tween::SetPaused(bool paused) const {
  if (state_) state_->paused = paused;
}

// Leaves the value where it is and raises nothing, except that a punch or a shake first takes its
// offset out.
void Tween::Kill() const {
  if (!IsRunning()) return;
  state_->over = true;
  if (state_->returns) state_->Show(0, 1);
}

void Tween::Finish() const {
  if (IsRunning()) state_->Finish();
}

namespace tween {

// There is no object to watch here, so the owner is the target as well.
Tween Run(Owner owner, float seconds, std::function<void(float)> apply) {
  return Tween(Begin(owner, owner, seconds, [apply = std::move(apply)] { return apply; }));
}

// Keeps a reference to the field, so `holder` must be what the field lives in: its death is what
// stops the writing.
template <class T>
Tween To(Owner owner, Owner holder, T& field, std::type_identity_t<T> to, float seconds) {
  return Tween(Begin(std::move(owner), std::move(holder), seconds,
                     [&field, to] { return [&field, from = field, to](float t) { field = Between(from, to, t); }; }));
}
// The template is defined here, so a further type of field needs a line of its own.
template Tween To<float>(Owner, Owner, float&, float, float);
template Tween To<Vec2>(Owner, Owner, Vec2&, Vec2, float);
template Tween To<Color>(Owner, Owner, Color&, Color, float);

Tween Move(Owner owner, Object* object, Vec2 to, float seconds) {
  return To(owner, object, Checked(object).position, to, seconds);
}

Tween MoveX(Owner owner, Object* object, float to, float seconds) {
  return To(owner, object, Checked(object).position.x, to, seconds);
}

Tween MoveY(Owner owner, Object* object, float to, float seconds) {
  return To(owner, object, Checked(object).position.y, to, seconds);
}

Tween MoveInWorld(Owner owner, Object* object, Vec2 to, float seconds) {
  // The world position is set anew each time, so a parent that moves meanwhile does not shift the
  // goal.
  return Tween(Begin(std::move(owner), object, seconds, [object, to] {
    return [object, from = object->WorldPosition(), to](float t) { object->SetWorldPosition(Between(from, to, t)); };
  }));
}

Tween Scale(Owner owner, Object* object, Vec2 to, float seconds) {
  return To(owner, object, Checked(object).scale, to, seconds);
}

Tween Scale(Owner owner, Object* object, float to, float seconds) {
  return Scale(owner, object, Vec2{to, to}, seconds);
}

Tween Rotate(Owner owner, Object* object, float degrees, float seconds) {
  return Tween(Begin(std::move(owner), object, seconds, [object, degrees] {
    // Starts from an equal angle on the near side of the goal. From 350 to 10 the difference is
    // 20, so it runs from -10 to 10 instead of back through 340 degrees.
    const float from = degrees - DeltaAngle(object->angle, degrees);
    return [object, from, degrees](float t) { object->angle = Between(from, degrees, t); };
  }));
}

Tween RotateBy(Owner owner, Object* object, float degrees, float seconds) {
  return Tween(Begin(std::move(owner), object, seconds, [object, degrees] {
    // Takes the angle as given, so 720 makes two full turns.
    return [object, from = object->angle, degrees](float t) { object->angle = from + degrees * t; };
  }));
}

Tween Fade(Owner owner, Object* object, float alpha, float seconds) {
  return To(owner, object, Checked(object).alpha, alpha, seconds);
}

Tween Punch(Owner owner, Object* object, float extraScale, float seconds) {
  // One and a half waves swing out, in and out again. An extra scale of 0.3 stands at 0.25 a sixth
  // of the way through, as the wave is full and five sixths of the strength remain.
  return Wobble(owner, Checked(object), object->scale, {extraScale, extraScale}, {1.5f, 1.5f}, seconds);
}

Tween Shake(Owner owner, Object* object, Vec2 strength, float seconds) {
  constexpr Vec2 kWavesPerSecond{12, 9};
  // Multiplied by the duration so that long and short shakes tremble equally fast: half a second
  // has 6 waves across and 4.5 down.
  return Wobble(owner, Checked(object), object->position, strength, kWavesPerSecond * seconds, seconds);
}

void Kill(const Owner& ownerOrTarget) {
  for (const auto& state : Tweens::Get().all) {
    if (state->Involves(ownerOrTarget)) Tween(*state).Kill();
  }
}

void Finish(const Owner& ownerOrTarget) {
  auto& all = Tweens::Get().all;
  // The count is taken beforehand, so tweens that a completion callback starts are left running.
  // Otherwise a tween that restarts itself would keep this loop going for ever.
  for (size_t i = 0, count = all.size(); i < count; ++i) {
    if (all[i]->Involves(ownerOrTarget)) all[i]->Finish();
  }
}

// A tween that is paused or still in its delay counts as running.
bool IsRunning(const Owner& ownerOrTarget) {
  return std::ranges::any_of(Tweens::Get().all, [&](const auto& state) { return state->Involves(ownerOrTarget); });
}

}  // namespace tween
}  // namespace tolv::engine
