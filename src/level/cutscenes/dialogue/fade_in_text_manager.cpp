/*
 * Types a label's text by raising its visibleCount one character at a time, and raises OnCompleted
 * at the end. Enabling starts this after a short delay and Play at once. Both keep the routine in
 * typing_, so that Play replaces the one under way. Disabling stops it without raising
 * OnCompleted.
 */
#include "level/cutscenes/dialogue/fade_in_text_manager.h"

#include "engine/render/label.h"
#include "level/cutscenes/dialogue/dialogue_line.h"

namespace tolv::level {
namespace {

constexpr float kSecondsBefore = 0.2f;
constexpr float kSecondsAfter = 0.1f;
constexpr int kCharactersPerSound = 4;

}  // namespace

TOLV_COMPONENT(FadeInTextManager);

void FadeInTextManager::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(FadeDurationPerCharacter, shownAfter, Block, sound, OnCompleted);
  d.Operation("Play", [this] { Play(); });
  d.Operation("Play", [this](const std::string& text) { Play(text); });
}

void FadeInTextManager::OnLoad(Problems& problems) {
  textComponent_ = Self().Get<Label>();
  if (!textComponent_) problems.Add(Self().where, "a typewriter needs a Label on its object");
}

void FadeInTextManager::OnEnable() {
  if (Block) Block->Show();
  // Hides the text during the delay too, or it would stand there in full before the typing starts.
  textComponent_->visibleCount = 0;
  typing_ = StartRoutine(WaitAndPlay());
}

void FadeInTextManager::OnDisable() {
  typing_.Stop();
  voice_.Stop();
  if (Block) Block->Hide();
}

void FadeInTextManager::Play(const std::string& text) {
  textComponent_->SetText(text);
  Play();
}

void FadeInTextManager::Play() {
  typing_.Stop();
  typing_ = StartRoutine(Typing());
}

Routine FadeInTextManager::WaitAndPlay() {
  co_await WaitSeconds(kSecondsBefore);
  co_await Typing();
}

Routine FadeInTextManager::Typing() {
  // Whole characters, so that a letter never shows without its accent.
  const std::vector<int> ends = textComponent_->CharacterEnds();
  if (ends.empty()) Log::Warning("[FadeInTextManager] TextValue is empty on {}.", Self().name);
  for (size_t typed = 0; typed < ends.size(); ++typed) {
    // The sound starts anew at characters 0, 4, 8 and so on, and cuts off the one before.
    if (typed % kCharactersPerSound == 0 && !sound.empty()) {
      voice_.Stop();
      voice_ = Audio::Get().Play(sound);
    }
    textComponent_->visibleCount = ends[typed];
    co_await WaitSeconds(FadeDurationPerCharacter);
  }
  textComponent_->visibleCount = -1;
  co_await WaitSeconds(kSecondsAfter);
  voice_.Stop();
  // Counted from the moment it is all out.
  const float left = ReadingSeconds(textComponent_->Text()) - shownAfter - kSecondsAfter;
  // A text of 20 characters takes 1 + 20 * 0.06 = 2.2 s to read. With shownAfter at 0.5 this waits
  // 2.2 - 0.5 - 0.1 = 1.6 s.
  if (shownAfter >= 0 && left > 0) co_await WaitSeconds(left);
  Complete();
}

void FadeInTextManager::Complete() {
  textComponent_->visibleCount = -1;
  voice_.Stop();
  if (Block) Block->Hide();
  OnCompleted.Raise();
}

}  // namespace tolv::level
