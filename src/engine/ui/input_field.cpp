/*
 * Edits a line of text with the keyboard and shows it in a Label. Focus takes the keyboard and
 * watches for presses elsewhere; Keys then delivers keys, text and compositions until Blur undoes
 * both and raises onEndEdit. Changes to the text pass through SetTextSilently, which filters,
 * capitalises and shortens it before ShowText rebuilds the display. Typing uses SetText, which
 * also raises onChange if something is different afterwards.
 */
#include "engine/ui/input_field.h"

#include <algorithm>
#include <cctype>

#include "engine/core/strings.h"
#include "engine/render/label.h"
#include "engine/ui/pointer.h"

namespace tolv::engine {
namespace {

constexpr double kBlinkSeconds = 0.5;

// Judges single bytes of UTF-8. Those from 0x80 up are parts of longer characters and pass unless
// only digits are wanted, so a letter with an accent is not torn apart.
bool Allows(InputField::Accepts accepts, unsigned char byte) {
  if (accepts == InputField::Accepts::kDigits) return std::isdigit(byte);
  if (accepts == InputField::Accepts::kLettersAndDigits) return byte >= 0x80 || std::isalnum(byte);
  return byte >= 0x80 || std::isprint(byte);
}

}  // namespace

TOLV_COMPONENT(InputField);

void InputField::Describe(Description& d) {
  Control::Describe(d);
  TOLV_FIELDS(text_, maxLength, accepts, refuses, upperCase, masked, label, placeholder, whenFocused, onChange,
              onSubmit, onEndEdit);
  TOLV_OPERATIONS(SetText, SetTextSilently, Focus, Blur);
}

void InputField::OnLoad(Problems& problems) {
  if (!label || !label->Get<Label>()) return problems.Add(Self().where, "an input field needs a Label");
  label->Get<Label>()->markup = false;
  SetTextSilently(text_);
}

void InputField::OnTap(const PointerEvent&) {
  if (!clickable || focused_) return;
  PlaySound();
  Focus();
}

void InputField::OnKey(const std::string& name) {
  // Removes a whole code point: "aé" is three bytes but two code points, and becomes "a".
  if (name == "Backspace" && !text_.empty()) SetText(FirstCodePoints(text_, CountCodePoints(text_) - 1));
  if (name == "Return" || name == "Escape") Blur();
  // Blur has run by now, so onEndEdit comes before onSubmit.
  if (name == "Return") onSubmit.Raise(std::string(text_));
}

void InputField::OnText(const std::string& text) {
  // SetText redraws, and would show the finished word and its composition side by side.
  composition_.clear();
  SetText(text_ + text);
}

void InputField::OnComposition(const std::string& text) {
  composition_ = masked ? "" : text;
  ShowText();
}

void InputField::SetText(std::string_view text) {
  const std::string before = text_;
  SetTextSilently(text);
  // Listeners get a copy, since one of them may set the text again while the event is being
  // raised.
  if (text_ != before) onChange.Raise(std::string(text_));
}

void InputField::SetTextSilently(std::string_view text) {
  std::string kept(text);
  std::erase_if(kept, [this](char byte) {
    return !Allows(accepts, static_cast<unsigned char>(byte)) || refuses.find(byte) != std::string::npos;
  });
  if (upperCase) std::ranges::transform(kept, kept.begin(), [](char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; });
  // Cutting comes after filtering, so refused characters use up no room: with digits only and a
  // limit of 3, "1a23" gives "123".
  text_ = maxLength > 0 ? FirstCodePoints(kept, maxLength) : kept;
  ShowText();
}

void InputField::Focus() {
  if (!IsLive() || std::exchange(focused_, true)) return;
  Keys::Get().SetFocus(this);
  Pointer::Get().anyDown.Set(this, [this](const PointerEvent& event) {
    if (!event.pressed || !event.pressed->IsUnder(Self())) Blur();
  });
  ShowText();
}

void InputField::Blur() {
  // The flag falls first, so a listener of onEndEdit that calls Blur again does nothing.
  if (!std::exchange(focused_, false)) return;
  composition_.clear();
  // If another live component has taken the keyboard meanwhile, it keeps it.
  if (Keys::Get().Focus() == this || !Keys::Get().Focus()) Keys::Get().SetFocus(nullptr);
  Pointer::Get().anyDown.Remove(this);
  ShowText();
  onEndEdit.Raise(std::string(text_));
}

void InputField::OnLateUpdate() {
  Control::OnLateUpdate();
  if (!focused_) return;
  // Keys does not tell a field that it has lost the focus, so the field looks each frame.
  if (!clickable || Keys::Get().Focus() != this) Blur();
  ShowText();
}

void InputField::OnDisable() {
  Control::OnDisable();
  Blur();
}

void InputField::ShowText() {
  if (placeholder) placeholder->SetActive(text_.empty() && !focused_);
  if (whenFocused) whenFocused->SetActive(focused_);
  if (!label) return;
  // The caret is always laid out and only drawn half the time, so that the text stands still.
  Label& shown = *label->Get<Label>();
  std::string text = text_;
  if (masked) {
    text.clear();
    for (int i = CountCodePoints(text_); i > 0; --i) text += "\u2022";
  }
  if (focused_) text += composition_;
  shown.SetText(focused_ ? text + "_" : text);
  // The caret shows for the first half of each second: at 12.3 it is on, at 12.7 the count stops
  // just before it.
  const bool caretOff = focused_ && std::fmod(Time::RealNow(), 2 * kBlinkSeconds) >= kBlinkSeconds;
  shown.visibleCount = caretOff ? CountCodePoints(text) : -1;
}

}  // namespace tolv::engine
