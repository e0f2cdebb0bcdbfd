/*
 * Simulates short-lived particles and adds one item to the draw list for each. Emit draws a
 * particle's random values once; after that OnUpdate only raises its age, and Draw works out
 * place, angle, size and fade from that age. Play feeds Emit with the burst, and OnUpdate with
 * what the rate has built up since.
 */
#include "engine/render/particles.h"

#include <algorithm>

#include "engine/assets/picture.h"
#include "engine/assets/stroke.h"
#include "engine/render/draw_list.h"
#include "engine/scene/world.h"

namespace tolv::engine {
namespace {

constexpr int kMostParticles = 500;
// Shares of a particle's life.
constexpr float kFadeIn = 0.08f;
constexpr float kFadeOut = 0.4f;

// A stroke between two equal points: its round ends alone make a disc 64 wide, shared by all
// emitters.
const std::shared_ptr<const Stroke>& Dot() {
  static const auto kDot = std::make_shared<const Stroke>(Stroke::Shape{.points = {{}, {}}, .width = 64});
  return kDot;
}

}  // namespace

TOLV_COMPONENT(Particles);

void Particles::Describe(Description& d) {
  Graphic::Describe(d);
  TOLV_FIELDS(picture, tints, playOnShow, burst, rate, duration, life, speed, direction, spread, spin, size, endScale,
              gravity, additive);
  TOLV_OPERATIONS(Play, Stop, Clear, Emit);
}

void Particles::OnEnable() {
  if (playOnShow) Play();
}

void Particles::OnDisable() {
  Stop();
  Clear();
}

void Particles::Play() {
  emitting_ = rate > 0;
  elapsed_ = 0;
  Emit(burst);
}

void Particles::Emit(int count) {
  const auto within = [this](Vec2 range) { return random_.Range(range.x, range.y); };
  const Rect source = Self().LocalRect();
  // What would go beyond the limit is dropped, not sent later.
  for (int i = 0; i < count && Count() < kMostParticles; ++i) {
    Particle& particle = particles_.emplace_back();
    particle.start = source.At({within({0, 1}), within({0, 1})});
    const float heading = direction + within({-spread / 2, spread / 2});
    particle.velocity = Vec2{within(speed), 0}.Rotated(heading);
    particle.spin = within(spin);
    // Without spin the picture stays upright.
    particle.angle = spin == Vec2{} ? 0 : within({0, 360});
    particle.size = within(size);
    particle.life = within(life);
    if (!tints.empty()) particle.tint = tints[random_.Range(0, static_cast<int>(tints.size()))];
  }
}

void Particles::OnUpdate() {
  // Ageing comes before the check of `emitting_`, so that particles still move and die after Stop.
  for (Particle& particle : particles_) particle.age += Time::Delta();
  std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.life; });
  if (!emitting_) return;
  // The fraction is carried over: at a rate of 30 and 0.025 seconds a frame, the first frame owes
  // 0.75 and sends none, the second reaches 1.5, sends one and keeps 0.5.
  owed_ += rate * Time::Delta();
  Emit(static_cast<int>(owed_));
  owed_ -= std::floor(owed_);
  elapsed_ += Time::Delta();
  if (duration > 0 && elapsed_ >= duration) Stop();
}

void Particles::Draw(DrawList& list, const DrawContext& context) const {
  if (particles_.empty()) return;
  const std::shared_ptr<const Picture> found = Picture::Find(picture);
  const std::shared_ptr<const Artwork> artwork = found ? found->Art() : Dot();
  // The artwork's size for a particle of size 1.
  const Vec2 unit = found ? found->Size() / found->Size().x : Dot()->ArtBounds().Size() / Dot()->GetShape().width;
  // One texture, of the largest size, serves them all.
  const Vec2 largest = unit * (std::max(size.x, size.y) * std::max(1.0f, endScale));

  for (const Particle& particle : particles_) {
    const float age = particle.age;
    const float spent = age / particle.life;
    const Vec2 place = particle.start + particle.velocity * age - Vec2{0, gravity * age * age / 2};
    // With a life of one second this rises to 1 by 0.08, holds until 0.6 and is down to 0.5 at
    // 0.8.
    const float fade = Clamp01(std::min(spent / kFadeIn, (1 - spent) / kFadeOut));
    // Places are in the object's space, so particles in the air move along with it.
    list.Add({.transform = context.toWorld * Affine::Compose(place, particle.angle + particle.spin * age, {1, 1}),
              .rect = Rect::Around({}, unit * (particle.size * Lerp(1.0f, endScale, spent))),
              .color = ColorIn(context) * particle.tint * kWhite.WithAlpha(fade),
              .artwork = artwork,
              .artworkSize = largest,
              .additive = additive});
  }
}

}  // namespace tolv::engine
