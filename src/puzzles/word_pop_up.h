#pragma once

#include <deque>

#include "engine/engine.h"
#include "level/script/case_book_view.h"

namespace tolv::puzzles {

// Shows the clue words as they are collected: they grow, stay a moment and fly to the case book. Words that come
// together stand together, one chip above another, for a lone word's moment each, and a word that comes while they
// stand joins them, so that every word shows while what gave it is still in sight, long enough to be read. A word
// that comes while they fly waits the moment of the flight.
class WordPopUp : public Component, public level::WordShow {
 public:
  void Describe(Description& d) override;
  void StartText(TextKey key) override;

  // The banner, which flies, and in it the place of the chips: the last word stands at its middle and the ones
  // before it above. The shine behind them grows with the stack.
  Ref<Object> textcanvas;
  Ref<Object> chips;
  Ref<Object> shine;
  // A chip, with the word as `text`.
  Blueprint chip;
  Ref<Object> targetObject;
  float spacing = 8;
  float growDuration = 1;
  float frontWaitTime = 1;
  float moveSpeed = 1152;
  float smallScale = 0.2f;

  // The words standing now, first found first.
  std::vector<TextKey> Shown() const;

 protected:
  void OnStart() override;
  void OnLateUpdate() override;

 private:
  Routine ShowRoutine();
  // A dialogue box, a cut scene or the open case book is up, which the banner would hide or be hidden by.
  bool IsCovered() const;
  // Adds a chip to the banner and keeps the banner up for the whole of its time.
  void Join(const TextKey& key, bool grows);
  void Stack();

  struct Standing {
    TextKey key;
    Ref<Object> chip;
  };

  std::deque<TextKey> waiting_;
  std::vector<Standing> shown_;
  bool standing_ = false;
  std::int64_t openedFrame_ = -1;
  double standUntil_ = 0;
  Vec2 shineSize_;
  Vec2 shineAt_;
  TaskHandle currentRoutine_;
};

}  // namespace tolv::puzzles
