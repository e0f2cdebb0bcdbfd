#pragma once

#include "engine/engine.h"

namespace tolv::engine {
class Label;
}

namespace tolv::level {

class AudioManager;

// Types a sentence into a label, character by character, each time it is enabled.
class TypeWriterTextManager : public Component {
 public:
  void Describe(Description& d) override;

  TextKey LocalizationKey;
  std::string TextValue;  // If there is no key.
  Ref<Label> Text;        // That of its own object, if left out.
  Ref<AudioManager> audioManager;
  Event<> OnCompleted;

 protected:
  void OnEnable() override;

 private:
  Routine Typing();
};

}  // namespace tolv::level
