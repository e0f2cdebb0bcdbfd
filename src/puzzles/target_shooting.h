#pragma once

#include <vector>

#include "level/core/level_component.h"

namespace tolv::engine {
class Label;
}  // namespace tolv::engine

namespace tolv::puzzles {

// A quiver of arrows shot at a target that swings across a sight. A shot while the target is in line hits at once and
// costs no arrow; a miss costs one, and the arrow that comes back after the tenth miss brings a full quiver. So the
// game cannot be lost, unless a shot can go wrong: then it is lost, and takes no more shots. An arrow can also be
// loosed first and its shot decided where it reaches the target's line (Loose, then Arrive).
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
    ++misses;
    return Shot::kMiss;
  }
  // An arrow leaves the quiver, its shot still to be decided; false when none can be shot.
  bool Loose() {
    if (hit || lost || inFlight) return false;
    inFlight = true;
    loosed = true;
    return true;
  }
  // The loosed arrow has reached the target's line: a hit there costs no arrow, a miss flies on and comes back.
  Shot Arrive(bool inLine, bool wrong = false) {
    if (!loosed) return Shot::kIgnored;
    loosed = false;
    if (inLine) {
      hit = true;
      inFlight = false;
      return Shot::kHit;
    }
    if (wrong) {
      lost = true;
      return Shot::kWrong;
    }
    --count;
    ++misses;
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
  // Every miss so far, refills or not.
  int misses = 0;
  bool inFlight = false;
  // Loosed and not yet at the target's line.
  bool loosed = false;
  bool hit = false;
  bool lost = false;
};

// The sight's target swings from side to side; in line while within `window` of the middle.
struct SwingRules {
  float Offset() const;
  bool InLine() const;
  // Whether it will be in line that many seconds from now.
  bool InLineAfter(float seconds) const;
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
// seconds on a miss; as the miss is decided the icon of `arrows` whose index is the count left hides, and `count`
// shows the number. A hit
// records `flag` and raises onHit; a level that opens with the flag raises nothing and shoots no more. With
// `wrongFrom`, a shot while the target has swung out beyond it flies as a miss and raises onWrong.
// With a `sight`, every shot flies, and is decided where the arrow's point reaches the sight, by where the target is
// drawn then: what is seen is what counts. A hit sticks in the target, which stops, and counts `hitPause` seconds
// later; a miss flies on to the wall at `miss` and glances off it, and the first misses show `missLines` in turn on
// `note` for `lineSeconds`; every miss after them shows `laterLine`, and the one that spends the last arrow shows
// `lastLine` instead, so that no miss goes by unsaid and the player knows the quiver comes back.
class TargetShooting : public level::LevelComponent {
 public:
  void Describe(Description& d) override;

  void Fire();
  const QuiverRules& Quiver() const { return quiver_; }
  bool InLine() const { return swing_.InLine(); }
  bool Wrong() const { return swing_.Wrong(); }
  // Whether a shot fired now would hit: with a sight, by where the target will be as the arrow reaches it.
  bool WouldHit() const;

  Ref<Object> target;
  Ref<Object> arrow;
  Ref<Object> miss;
  Ref<Object> sight;
  std::vector<Ref<Object>> arrows;
  Ref<engine::Label> count;
  Ref<engine::Label> note;
  // The fire button, when given, is drawn faded while no shot can be taken (a dart still on its way or falling back).
  Ref<Object> button;
  std::vector<TextKey> missLines;
  TextKey laterLine;
  TextKey lastLine;
  float span = 300;
  float window = 40;
  float period = 2.4f;
  float wrongFrom = 0;
  float hitPause = 0.6f;
  float lineSeconds = 2.5f;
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
  void OnDisable() override;

 private:
  void ShowButton();
  // The count and the tray as the player sees them: a dart on its way, or stuck in the target, is out of the quiver
  // though the rules charge only a miss.
  void ShowCount();
  // Seconds from the arrow's start until its point reaches the sight.
  float ArrivalSeconds() const;
  float PointReach() const;
  void Arrive();
  void Counted();
  // A missed dart is gone from the quiver: its icon and the count say so.
  void Spent();
  void Back();

  QuiverRules quiver_;
  SwingRules swing_;
  Vec2 arrowStart_;
  Vec2 targetStart_;
  float flight_ = -1;
  float arrowAngle_ = 0;
  // Until the hit counts; below 0 when none is waiting.
  float counting_ = -1;
  float noteLeft_ = 0;
  // The dart that hit is stuck in the target, not back in the quiver.
  bool stuck_ = false;
};

}  // namespace tolv::puzzles
