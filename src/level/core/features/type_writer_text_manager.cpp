/*
 * Reveals a label's text one character at a time and then raises OnCompleted. OnEnable picks the
 * label and its text before it starts the routine, because Typing reads the character ends once,
 * at its beginning.
 */
#include "level/core/features/type_writer_text_manager.h"

#include <vector>

#include "engine/render/label.h"
#include "level/core/audio_manager.h"

namespace tolv::level {
namespace {

constexpr float kCharacterSeconds = 0.1f;
constexpr float kEndSeconds = 0.15f;

}  // namespace

TOLV_COMPONENT(TypeWriterTextManager);

void TypeWriterTextManager::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(LocalizationKey, TextValue, Text, audioManager, OnCompleted);
  d.Shorthand("LocalizationKey");
}

void TypeWriterTextManager::OnEnable() {
  if (!Text) Text = &Self().GetOrAdd<Label>();
  LocalizationKey.empty() ? Text->SetText(TextValue) : Text->SetKey(LocalizationKey);
  // Enabling again starts the sentence over, with the old routine stopped so that two do not both
  // set visibleCount.
  StopRoutines();
  StartRoutine(Typing());
}

Routine TypeWriterTextManager::Typing() {
  // Whole characters, so that a letter never shows without its accent.
  const std::vector<int> ends = Text->CharacterEnds();
  Text->visibleCount = 0;
  for (size_t typed = 0; typed < ends.size(); ++typed) {
    // Counting from 0, the sound starts on the first character, the third and so on.
    if (audioManager && typed % 2 == 0) audioManager->StartPlayingAudio(0);
    co_await WaitSeconds(kCharacterSeconds);
    Text->visibleCount = ends[typed];
  }
  Text->visibleCount = -1;
  if (audioManager) audioManager->StopPlayingAudio();
  co_await WaitSeconds(kEndSeconds);
  OnCompleted.Raise();
}

}  // namespace tolv::level
