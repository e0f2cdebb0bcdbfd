#pragma once

#include "engine/ui/control.h"

namespace tolv::engine {

class Toggle;

// Keeps at most one of its toggles on: those below it, and those that name it.
class ToggleGroup : public Component {
 public:
  void Describe(Description& d) override;
  // Null if none is on.
  Toggle* Selected() const;

  // A tap on the one that is on switches it off.
  bool allowNone = false;

 private:
  friend class Toggle;
  std::vector<Ref<Toggle>> members_;
};

// A switch, a check box or a tab.
class Toggle : public Control, public TapHandler {
 public:
  Toggle() { sound = "toggle"; }
  void Describe(Description& d) override;
  void OnTap(const PointerEvent& event) override;

  bool IsOn() const { return on_; }
  void SetOn(bool on) { Change(on, true); }
  void SetOnSilently(bool on) { Change(on, false); }

  // Optional: shown in the one state and hidden in the other.
  Ref<Object> whenOn;
  Ref<Object> whenOff;
  Ref<ToggleGroup> group;
  Event<bool> onChange;
  // Only when it changes to on: a tab that opens its page.
  Event<> onTurnedOn;

 protected:
  void OnLoad(Problems&) override { Join(); }
  void OnCreate() override { Join(); }

 private:
  void Join();
  void Change(bool on, bool notify);
  void ShowState();

  bool on_ = false;
};

}  // namespace tolv::engine
