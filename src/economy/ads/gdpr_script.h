#pragma once

#include "engine/engine.h"

namespace tolv::economy {

// Asks for privacy consent each time the main menu opens, until it has been answered. The menu is the first place
// where the player has a language. There is one, kept across scenes.
class GDPRScript : public Component {
 public:
  static GDPRScript& Get() { return *InstanceOf<GDPRScript>(); }

  void Describe(Description& d) override;

  // A failure ends the flow, and the game goes on without a form.
  TaskHandle AskIfRequired() { return Ask(false); }
  // Whether or not it has been answered before.
  void ShowForm() { Ask(true); }
  // While the form is being loaded or shown.
  bool IsAsking() const { return flow_.IsRunning(); }

 protected:
  void OnCreate() override;

 private:
  TaskHandle Ask(bool always);
  static Routine Asking(bool always);

  TaskHandle flow_;
};

}  // namespace tolv::economy
