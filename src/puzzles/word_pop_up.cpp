#include "puzzles/word_pop_up.h"

#include <algorithm>

#include "level/cutscenes/cutscene.h"
#include "level/cutscenes/dialogue/dialogue_box.h"
#include "puzzles/case_book.h"

namespace tolv::puzzles {

TOLV_COMPONENT(WordPopUp);

void WordPopUp::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(textcanvas, chips, shine, chip, targetObject, spacing, growDuration, frontWaitTime, moveSpeed,
              smallScale);
}

void WordPopUp::OnLateUpdate() {
  if (standing_ && textcanvas->IsActive() && IsCovered()) textcanvas->Hide();
}

void WordPopUp::OnStart() {
  if (!shine) return;
  shineSize_ = shine->Size();
  shineAt_ = shine->position;
}

std::vector<TextKey> WordPopUp::Shown() const {
  std::vector<TextKey> keys;
  for (const Standing& each : shown_) keys.push_back(each.key);
  return keys;
}

void WordPopUp::StartText(TextKey key) {
  // Those that come with the first of a banner grow with it.
  if (standing_) return Join(key, Time::Frame() != openedFrame_);
  waiting_.push_back(std::move(key));
  if (!currentRoutine_.IsRunning()) currentRoutine_ = StartRoutine(ShowRoutine());
}

void WordPopUp::Join(const TextKey& key, bool grows) {
  Object& made = chip.Make(*chips, Value::Map({{"text", std::string(key)}}));
  shown_.push_back({key, &made});
  Stack();
  // One that joins a standing banner brings its own moment to be read, and stands at least as long as a lone one.
  const double alone = Time::Now() + growDuration + frontWaitTime;
  standUntil_ = grows ? std::max(standUntil_ + frontWaitTime, alone) : alone;
  if (!grows) return;
  Audio::Get().Play("hint");
  made.scale = {smallScale, smallScale};
  tween::Scale(this, &made, 1, growDuration).SetEase(Ease::kOutBack);
}

void WordPopUp::Stack() {
  const float pitch = shown_.front().chip->Size().y + spacing;
  const float above = static_cast<float>(shown_.size() - 1) * pitch;
  for (size_t i = 0; i < shown_.size(); ++i) shown_[i].chip->position = {0, above - static_cast<float>(i) * pitch};
  if (!shine) return;
  shine->SetSize(shineSize_ + Vec2{0, above});
  shine->position = shineAt_ + Vec2{0, above / 2};
}

bool WordPopUp::IsCovered() const {
  const Object& scene = World::Get().Scene();
  const auto live = [](const auto* each) { return each->IsLive(); };
  // The open book shows every word already, and the banner would stand over its sentences.
  const auto open = [](const CaseBook* book) { return book->IsLive() && book->IsOpen(); };
  return std::ranges::any_of(scene.FindAllBelow<level::DialogueBox>(), live) ||
         std::ranges::any_of(scene.FindAllBelow<level::Cutscene>(), live) ||
         std::ranges::any_of(scene.FindAllBelow<CaseBook>(), open);
}

Routine WordPopUp::ShowRoutine() {
  const Vec2 startPos = textcanvas->position;
  while (!waiting_.empty()) {
    // A word that comes with a dialogue or a scene waits until they are over, so that it is seen arriving; one that
    // opens in the same frame is seen in the next.
    co_await WaitFrame();
    co_await WaitUntil([this] { return !IsCovered(); });
    textcanvas->scale = {smallScale, smallScale};
    textcanvas->Show();
    standing_ = true;
    openedFrame_ = Time::Frame();
    for (; !waiting_.empty(); waiting_.pop_front()) Join(waiting_.front(), false);
    Audio::Get().Play("hint");
    co_await tween::Scale(this, textcanvas, 1, growDuration).SetEase(Ease::kOutBack);
    // The banner stands once grown for as long as its words take to read, a lone word's time for each, and each
    // newcomer puts the end off.
    standUntil_ = std::max(standUntil_, Time::Now() + frontWaitTime * static_cast<double>(shown_.size()));
    // A dialogue that opens meanwhile puts the banner away until it is over, and the banner then stands its time.
    while (IsCovered() || Time::Now() + Time::kTolerance < standUntil_) {
      if (IsCovered()) standUntil_ = std::max(standUntil_, Time::Now() + frontWaitTime);
      textcanvas->SetActive(!IsCovered());
      co_await WaitFrame();
    }
    standing_ = false;

    Audio::Get().Play("whoosh");
    const Vec2 target = targetObject->WorldPosition();
    const float seconds = Distance(textcanvas->WorldPosition(), target) / moveSpeed;
    tween::Scale(this, textcanvas, smallScale, seconds);
    co_await tween::MoveInWorld(this, textcanvas, target, seconds).SetEase(Ease::kInQuad);
    tween::Kill(textcanvas);
    tween::Punch(this, targetObject, 0.25f, 0.4f);
    textcanvas->Hide();
    textcanvas->position = startPos;
    for (const Standing& each : shown_) {
      if (!each.chip) continue;
      tween::Kill(each.chip.Get());
      each.chip->Hide();
      each.chip->Destroy();
    }
    shown_.clear();
  }
}

}  // namespace tolv::puzzles
