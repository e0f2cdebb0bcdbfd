#pragma once

#include "engine/ui/control.h"
#include "engine/ui/keys.h"

namespace tolv::engine {

// A line of text that the player types. A tap gives it the keyboard; Return, Escape or a press elsewhere ends that.
class InputField : public Control, public TapHandler, public KeyHandler {
 public:
  enum class Accepts { kAnything, kDigits, kLettersAndDigits };

  InputField() { pressScale = 1; }
  void Describe(Description& d) override;
  void OnTap(const PointerEvent& event) override;
  void OnKey(const std::string& name) override;
  void OnText(const std::string& text) override;
  void OnComposition(const std::string& text) override;

  const std::string& Text() const { return text_; }
  // Both leave out what could not be typed.
  void SetText(std::string_view text);
  void SetTextSilently(std::string_view text);
  void Focus();
  void Blur();
  bool IsFocused() const { return focused_; }

  // In code points; 0 is no limit.
  int maxLength = 0;
  Accepts accepts = Accepts::kAnything;
  // Characters that are left out besides, such as a separator of the records that the text goes into.
  std::string refuses;
  // Turns the letters a to z into capitals as they come.
  bool upperCase = false;
  // Shows a dot for each character, as for a password.
  bool masked = false;
  // Has the Label that shows the text.
  Ref<Object> label;
  // Optional: shown while it is empty, and while it has the keyboard.
  Ref<Object> placeholder;
  Ref<Object> whenFocused;
  Event<const std::string&> onChange;
  // Return only.
  Event<const std::string&> onSubmit;
  // Whenever it loses the keyboard.
  Event<const std::string&> onEndEdit;

 protected:
  void OnLoad(Problems& problems) override;
  void OnLateUpdate() override;
  void OnDisable() override;

 private:
  void ShowText();

  std::string text_;
  // An input method's unfinished word, shown after the text until it comes as text.
  std::string composition_;
  bool focused_ = false;
};
TOLV_ENUM_WORDS(InputField::Accepts, "anything digits letters_and_digits")

}  // namespace tolv::engine
