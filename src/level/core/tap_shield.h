#pragma once

#include <vector>

#include "engine/engine.h"
#include "engine/ui/pointer_handlers.h"

namespace tolv::level {

class KeptTaps;

// A cover that is up while the level moves (a step's clip, a close-up opening or closing, a room changing, an item
// flying to the bar, a frame rearranging its board). Nothing under it hears the pointer, as with a Blocker beside it,
// but each tap or drag that lands on it is kept by the KeptTaps above, and played again at the same places once the
// cover is gone: on whatever is under the finger then.
class TapShield : public Component, public PressHandler, public DropHandler {
 public:
  void Describe(Description& d) override;

  // It takes the pointer only to keep it, so it is nothing that the player could use.
  bool IsResponsive() const override { return false; }
  void OnPointerUp(const PointerEvent& event) override;
  void OnDrop(const PointerEvent& event) override;

  // Off: what lands on it is left to `onTapped` alone.
  bool keeps = true;
  // At the end of each tap or drag that landed on it.
  Event<> onTapped;

 protected:
  void OnLoad(Problems& problems) override;

 private:
  void Keep(const PointerEvent& event);

  Ref<KeptTaps> keeper_;
};

// On a level's root: plays back, oldest first, the taps and drags that its shields kept, each once no shield has
// covered the place where it began for a moment and no finger is down. A drag is played as a straight one from where
// it was pressed to where it was let go, which carries an item from the bar as the first did.
class KeptTaps : public Component {
 public:
  // Beyond so many waiting, more are not kept: no hand taps that often while something moves.
  static constexpr size_t kMostKept = 16;
  // So long uncovered before the next is played.
  static constexpr float kQuietSeconds = 0.15f;

  struct Gesture {
    Vec2 press;
    Vec2 release;
  };

  void Describe(Description& d) override;
  void Keep(Gesture gesture);
  bool IsKeeping() const { return !kept_.empty(); }
  // The tap that ends in this frame is answered by someone else, who heard it go up: it is not kept.
  void Waive() { waivedFrame_ = Time::Frame(); }

 protected:
  void OnUpdate() override;
  void OnDisable() override;

 public:
  // Drawn where the next kept tap landed until it is played, so that a tap made while the level moves is seen to be
  // heard rather than lost.
  Blueprint mark;

 private:
  void ShowMark();

  std::vector<Gesture> kept_;
  Ref<Object> shown_;
  Vec2 shownAt_;
  float quiet_ = 0;
  std::int64_t waivedFrame_ = -1;
};

}  // namespace tolv::level
