#pragma once

#include "engine/core/random.h"
#include "engine/render/graphic.h"

namespace tolv::engine {

// Sends out small pictures from anywhere in its object's rectangle: sparks, dust, confetti, steam. A field that is a
// Vec2 is a range, from which each particle draws its own value.
class Particles : public Graphic {
 public:
  void Describe(Description& d) override;
  void Draw(DrawList& list, const DrawContext& context) const override;

  // Sends out the burst, and `rate` a second for `duration`.
  void Play();
  // Those in the air live on.
  void Stop() { emitting_ = false; }
  void Clear() { particles_.clear(); }
  void Emit(int count);
  bool IsPlaying() const { return emitting_ || !particles_.empty(); }
  int Count() const { return static_cast<int>(particles_.size()); }

  // None: a round dot.
  PictureName picture;
  // Each particle takes one of these, times `color`.
  std::vector<Color> tints;
  bool playOnShow = true;
  int burst = 0;
  float rate = 0;
  // Zero: until stopped.
  float duration = 0;
  Vec2 life{0.6f, 1};
  Vec2 speed{100, 300};
  // Degrees anticlockwise from the right, and the width of the fan around that.
  float direction = 90;
  float spread = 360;
  // Degrees a second.
  Vec2 spin;
  Vec2 size{12, 24};
  // The size at the end of life, as a factor.
  float endScale = 1;
  // Downwards, in units a second squared.
  float gravity = 0;
  bool additive = false;

 protected:
  void OnEnable() override;
  void OnUpdate() override;
  void OnDisable() override;

 private:
  struct Particle {
    Vec2 start;
    Vec2 velocity;
    float angle = 0;
    float spin = 0;
    float size = 0;
    float life = 0;
    float age = 0;
    Color tint;
  };

  static inline std::uint64_t made_ = 0;
  Random random_{++made_};
  std::vector<Particle> particles_;
  bool emitting_ = false;
  float elapsed_ = 0;
  float owed_ = 0;
};

}  // namespace tolv::engine
