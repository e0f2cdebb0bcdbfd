/*
 * Copies the line on screen to the clipboard and then, if there is a message object, lets it rise
 * and fade as a sign of success.
 */
#include "level/cutscenes/dialogue/copy_line_button.h"

#include "engine/render/label.h"
#include "platform/device/device.h"
#include "platform/platform.h"

namespace tolv::level {
namespace {

constexpr float kRise = 150;
constexpr float kRiseSeconds = 0.5f;

}  // namespace

TOLV_COMPONENT(CopyLineButton);

void CopyLineButton::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(Dialog, CopiedPopUpText);
  TOLV_OPERATIONS(CopyCurrentDialogueText);
}

void CopyLineButton::CopyCurrentDialogueText() {
  const std::string text = Dialog ? Dialog->PlainText() : "";
  // With no label or no text, the clipboard keeps what it had.
  if (text.empty()) return;
  platform::Platform::Get().GetDevice().SetClipboard(text);
  Log::Info("Copied dialogue text: {}", text);
  if (CopiedPopUpText) PlayCopyButtonTween();
}

void CopyLineButton::PlayCopyButtonTween() {
  Object* message = CopiedPopUpText;
  // A tap during an earlier run starts over; otherwise that run's last step, 0.9 seconds after its
  // own tap, would hide the new message early.
  tween::Kill(message);
  message->position.y = 0;
  message->alpha = 0;
  message->Show();
  tween::Fade(this, message, 1, 0.15f).InRealTime();
  tween::MoveY(this, message, kRise, kRiseSeconds).InRealTime();
  tween::Fade(this, message, 0, 0.4f).Delay(kRiseSeconds).InRealTime().Then([this] { CopiedPopUpText->Hide(); });
  tween::Punch(this, &Self(), 0.15f, 0.25f).InRealTime();
}

}  // namespace tolv::level
