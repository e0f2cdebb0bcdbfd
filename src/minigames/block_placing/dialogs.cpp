/*
 * Keeps the puzzle's dialogs on a stack and runs the gift box that pays out hints. Opening a
 * dialog hides, removes or leaves in view the one on top, as the option says, and closing the top
 * one brings back the dialog below if it was marked for that. The gift dialog is reset whenever it
 * is enabled, and its hints reach the game a moment after the press that opens the box.
 */
#include "minigames/block_placing/dialogs.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/render/label.h"
#include "minigames/block_placing/block_placing.h"

namespace tolv::minigames {

TOLV_COMPONENT(DialogController);
TOLV_COMPONENT(GiftDialog);

namespace {
constexpr float kOpenSeconds = 1;
}  // namespace

void DialogController::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(dialogs);
  d.Operation("ShowDialog", [this](int type, int option) {
    ShowDialog(static_cast<DialogType>(type), static_cast<DialogShow>(option));
  });
  TOLV_OPERATIONS(CloseCurrent);
}

void DialogController::OnStart() {
  for (const Entry& entry : dialogs) {
    if (entry.dialog) entry.dialog->Hide();
  }
}

// The first entry of the kind with a dialog set wins; entries with an empty reference are passed
// over.
Object* DialogController::Find(DialogType type) const {
  for (const Entry& entry : dialogs) {
    if (entry.type == static_cast<int>(type) && entry.dialog) return entry.dialog.Get();
  }
  return nullptr;
}

bool DialogController::IsShowing(DialogType type) const {
  return std::ranges::any_of(stack_, [type](const Shown& shown) { return shown.type == type; });
}

void DialogController::ShowDialog(DialogType type, DialogShow option) {
  Object* dialog = Find(type);
  if (!dialog) return Log::Error("the block puzzle has no dialog of kind {}", static_cast<int>(type));
  // Dialogs that stepped aside count too, so a kind is on the stack at most once.
  if (IsShowing(type)) return;
  if (option == DialogShow::DONT_SHOW_IF_OTHERS_SHOWING && !stack_.empty()) return;
  if (!stack_.empty()) {
    Shown& current = stack_.back();
    if (Object* under = Find(current.type); under && option != DialogShow::OVER_CURRENT) under->Hide();
    // The mark of the dialog beneath a replaced one stays: Pause, then Settings with STACK, then
    // Shop with REPLACE_CURRENT leaves Pause and Shop, and closing Shop shows Pause again.
    if (option == DialogShow::REPLACE_CURRENT)
      stack_.pop_back();
    else
      current.comesBack = option != DialogShow::OVER_CURRENT;
  }
  stack_.push_back({type});
  dialog->Show();
}

void DialogController::CloseCurrent() {
  if (stack_.empty()) return;
  if (Object* dialog = Find(stack_.back().type)) dialog->Hide();
  stack_.pop_back();
  if (!stack_.empty() && stack_.back().comesBack) {
    // On top again, so unmarked until another dialog makes it step aside.
    stack_.back().comesBack = false;
    if (Object* dialog = Find(stack_.back().type)) dialog->Show();
  }
}

}  // namespace tolv::minigames

namespace tolv::minigames {

void GiftDialog::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(game, minimum, maximum, box, empty, full, text, countText, okButton, doneButton);
  TOLV_OPERATIONS(Open);
}

// Each time it comes, the box is shut again.
void GiftDialog::OnEnable() {
  opening_ = false;
  count_ = 0;
  if (Animator* animator = box ? box->Get<Animator>() : nullptr) {
    animator->Play("open", 0);
    animator->Stop();
  }
  if (empty) empty->Hide();
  if (full) full->Hide();
  if (text) text->SetKey("Hexa_GiftClosed");
  if (countText) countText->SetText("");
  if (okButton) okButton->Show();
  if (doneButton) doneButton->Hide();
}

// The hints the box shows are the player's: a box that told of hints and gave none would tell a lie.
void GiftDialog::Open() {
  // Stays set until OnEnable clears it, so further presses cannot draw or pay again.
  if (opening_) return;
  opening_ = true;
  if (okButton) okButton->Hide();
  if (Animator* animator = box ? box->Get<Animator>() : nullptr) animator->SetTrigger("open");
  Audio::Get().Play("unlock");
  After(kOpenSeconds, [this] {
    count_ = Random::Get().Range(minimum, maximum + 1);
    // With the default range a draw of 1 means an empty box, for which Count() gives 0, while 2, 3
    // or 4 are paid out.
    if (count_ < 2) {
      if (empty) empty->Show();
      if (text) text->SetKey("Hexa_GiftEmpty");
      count_ = 0;
    } else {
      if (full) full->Show();
      if (text) {
        text->arguments = {std::to_string(count_)};
        text->SetKey("Hexa_GiftGot");
      }
      if (countText) countText->SetText(fmt::format(" x{}", count_));
      if (game) game->addCoin(count_);
      Audio::Get().Play("star");
    }
    if (doneButton) doneButton->Show();
  });
}

}  // namespace tolv::minigames
