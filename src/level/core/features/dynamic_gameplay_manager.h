#pragma once

#include "engine/engine.h"

namespace tolv::engine {
class Button;
}

namespace tolv::level {

// A pop-up with two options, of which the player chooses one, once. The level's script records the choice.
class DynamicGameplayManager : public Component {
 public:
  void Describe(Description& d) override;
  void ShowDynamicGameplayPopUp() { DynamicGameplayPopUp->Show(); }
  void HideDynamicGameplayPopUp() { DynamicGameplayPopUp->Hide(); }

  Ref<Object> DynamicGameplayPopUp;
  Ref<Button> OptionAButton;
  Ref<Button> OptionBButton;
  Event<> OnOptionA;
  Event<> OnOptionB;

 protected:
  void OnLoad(Problems& problems) override;

 private:
  void OnOptionSelected(const Event<>& option);
};

}  // namespace tolv::level
