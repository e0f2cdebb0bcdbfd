#pragma once

#include <vector>

#include "level/core/level_component.h"

namespace tolv::engine {
class Label;
}  // namespace tolv::engine

namespace tolv::puzzles {

// A quiver of arrows shot at a target that swings across a sight. A shot while the target is in line hits at once and
// costs no arrow; a miss costs one, and the arrow that comes back after the tenth miss brings a full quiver. So the
// game cannot be lost, unless a shot can go wrong: then it is lost, and takes no more shots.
struct QuiverRules {
  static constexpr int kFull = 10;
  enum class Shot { kIgnored, kHit, kMiss, kWrong };

  Shot Fire(bool inLine, bool wrong = false) {
    if (hit || lost || inFlight) return Shot::kIgnored;
    if (inLine) {
      hit = true;
      return Shot::kHit;
    }
    if (wrong) {
      lost = true;
      return Shot::kWrong;
    }
    inFlight = true;
    --count;
    return Shot::kMiss;
  }
  // The missed arrow is back in the quiver; true when that refilled it.
  bool Returned() {
    inFlight = false;
    if (count >= 1) return false;
    count = kFull;
    return true;
  }

  int count = kFull;
  bool inFlight = false;
  bool hit = false;
  bool lost = false;
};

// The sight's target swings from side to side; in line while within `window` of the middle.
struct SwingRules {
  float Offset() const;
  bool InLine() const;
  // Swung out further than `wrongFrom` (when it is above 0).
  bool Wrong() const;
  void Advance(float seconds);

  float span = 300;
  float window = 40;
  float period = 2.4f;
  float wrongFrom = 0;
  float elapsed = 0;
};

// Plays QuiverRules: `target` swings by SwingRules, `Fire` shoots `arrow`, which flies up to `miss` and back in 0.6
// seconds on a miss, hiding the icon of `arrows` whose index is the count left, and `count` shows the number. A hit
// records `flag` and raises onHit; a level that opens with the flag raises nothing and shoots no more. With
// `wrongFrom`, a shot while the target has swung out beyond it flies as a miss and raises onWrong.
class TargetShooting : public level::LevelComponent {
 public:
  void Describe(Description& d) override;

  void Fire();
  const QuiverRules& Quiver() const { return quiver_; }
  bool InLine() const { return swing_.InLine(); }
  bool Wrong() const { return swing_.Wrong(); }

  Ref<Object> target;
  Ref<Object> arrow;
  Ref<Object> miss;
  std::vector<Ref<Object>> arrows;
  Ref<engine::Label> count;
  float span = 300;
  float window = 40;
  float period = 2.4f;
  float wrongFrom = 0;
  std::string flag;
  SoundName shotSound = "whoosh";
  SoundName backSound = "tap";
  SoundName hitSound = "hit";
  Event<> onHit;
  Event<> onWrong;

 protected:
  void OnLoad(Problems& problems) override;
  void OnEnable() override;
  void OnUpdate() override;

 private:
  void ShowCount();

  QuiverRules quiver_;
  SwingRules swing_;
  Vec2 arrowStart_;
  Vec2 targetStart_;
  float flight_ = -1;
};

}  // namespace tolv::puzzles
