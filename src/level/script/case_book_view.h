#pragma once

#include "engine/engine.h"

namespace tolv::level {

// The case book as its level's script and hints see it. The book is a puzzle, which fills these in.
class CaseBookView {
 public:
  virtual bool CanOpenClose() const = 0;
  // Its panel is shown now, and its pages are open now.
  virtual bool IsOpen() const = 0;
  virtual bool IsOpened() const = 0;
  // The first blank that does not hold its answer.
  virtual int BookAnsCount() const = 0;
  // Every blank holds its answer: the case is closed, now or before the level was opened again.
  virtual bool IsSolved() const = 0;
  // What a tap on the book says while it is locked.
  virtual void SetLockedText(const std::string& text) = 0;
  // The clue words that its pages offer.
  virtual const std::vector<TextKey>& Words() const = 0;

 protected:
  ~CaseBookView() = default;
};

// Shows a clue word as it is collected, and sends it to the book.
class WordShow {
 public:
  virtual void StartText(TextKey key) = 0;

 protected:
  ~WordShow() = default;
};

}  // namespace tolv::level
