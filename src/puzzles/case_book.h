#pragma once

#include <optional>

#include "level/core/level_component.h"
#include "level/interaction/interaction_state.h"
#include "level/script/case_book_view.h"

namespace tolv::engine {
class Animator;
}

namespace tolv::puzzles {

// Which word lies in which blank.
class BlankRules {
 public:
  explicit BlankRules(std::vector<std::string> answers = {}) : answers_(std::move(answers)), held_(answers_.size()) {}

  // Takes the word out of its blank, if it is in one, and puts it in this one. False if that holds another word.
  bool Put(const std::string& word, size_t blank);
  void Remove(const std::string& word);
  bool IsFull() const;
  bool IsSolved() const { return held_ == answers_; }
  bool IsAllWrong() const;
  // The first blank that is empty or wrong; the last if there is none.
  int FirstOpen() const;

 private:
  std::vector<std::string> answers_;
  std::vector<std::string> held_;
};

// The case book: a report with blanks, into which the player drags the clue words. Its contents are not saved, only
// that it is solved (kit/templates/level/case_book).
class CaseBook : public level::LevelComponent, public level::CaseBookView {
 public:
  struct Blank {
    TextKey text;  // What leads up to the blank.
    TextKey answer;
    TOLV_RECORD(text, answer)
  };

  void Describe(Description& d) override;

  // The book button, the cover and the close button.
  void OpenCloseBook();
  void BookOpenAnimation();
  // Unlocks the book and makes its button glow, unless it is solved.
  void ActivatetheGlowingObject();
  // Locks it again.
  void DeactivatetheGlowingObject();
  // Cover the book button, so that it takes no taps, and uncover it.
  void blobkenable() {
    if (bookblockbtn) bookblockbtn->Show();
  }
  void blobkdisable() {
    if (bookblockbtn) bookblockbtn->Hide();
  }
  // A word has been let go at this place in the world.
  void Drop(Object& word, Vec2 point);

  bool CanDrag() const { return !solved_ && !returning_.IsRunning(); }
  bool CanOpenClose() const override { return unlocked_ && !solved_; }
  bool IsOpen() const override { return isOpen_; }
  bool IsOpened() const override { return isOpened_; }
  int BookAnsCount() const override { return rules_.FirstOpen(); }
  bool IsSolved() const override { return solved_; }
  const std::vector<TextKey>& Words() const override { return words; }
  void SetLockedText(const std::string& text) override {
    if (lockedText != text) lockedText = text;
  }

  std::vector<TextKey> words;
  std::vector<Blank> blanks;
  TextKey lockedText;
  std::string flag;
  int progressSteps = 4;               // That solving it adds to the bar.
  bool objectsOnlyIfAllWrong = false;  // A report that is partly right is met with silence.
  bool silentWords = false;
  // Whether unlocking lights the button's glow, or leaves that to BookState.
  bool glows = true;
  // Applied when the book is unlocked, and when it is locked again.
  level::InteractionState BookState;
  level::InteractionState BookEndState;
  Blueprint wordTemplate;
  Blueprint blankTemplate;
  Ref<Object> OpenCloseBookButton;
  Ref<Object> GlowingObject;
  Ref<Object> BookMainPanel;
  Ref<Object> MainBookContentPanel;
  Ref<Animator> BookAnimator;
  Ref<Object> bookblockbtn;
  // As soon as the last word is right, and again whenever the level opens with the flag.
  Event<> onSolved;

 protected:
  void OnLoad(Problems& problems) override;
  void OnStart() override;

 private:
  void ShowOpenBook();
  void Refuse();
  void ShowSolvedPage();
  Routine WaitAndCloseBook(float waitSeconds);
  void WinCheck();

  BlankRules rules_;
  std::vector<Ref<Object>> zones_;
  std::vector<Ref<Object>> chips_;
  // When a tap asked for the locked book while the phone was showing tasks done.
  std::optional<double> askedAt_;
  Tween returning_;
  TaskHandle closing_;
  bool unlocked_ = false;
  bool solved_ = false;
  bool isOpen_ = false;
  bool isOpened_ = false;
};

}  // namespace tolv::puzzles
