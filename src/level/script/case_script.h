#pragma once

#include <deque>
#include <map>

#include "level/script/hint_router.h"
#include "level/script/level_script.h"

namespace tolv::level {

class CaseBookView;

// The frame of a detective's level, whose story moves on by numbered remarks (the handlers "SwitchDia<step>") that
// grant clue words for the case book (docs/level-scripts.md).
class CaseScript : public LevelScript {
 protected:
  enum Guard { kEveryTime, kOnce };
  // A remark of the story, by the name that the script gives it and its number, which its handler "SwitchDia<n>" and
  // its flag "Text<n>Played" carry; then the clue words of the level's `words:`, and a flag ("Letter<n>") that it
  // records besides. Its line is "Tolv_L<N>_Dia_<n>", unless `line` gives another number.
  struct StoryLine {
    std::string name;
    int number;
    Guard guard;
    std::string speaker;
    Ids words = {};
    std::string flag = {};
    int line = 0;
  };

  explicit CaseScript(int level) : level_(level) {}

  void Story(const std::vector<StoryLine>& remarks);
  // Remarks by their names in Story, or by their numbers.
  Condition Heard(const Ids& remarks);
  Effect Tell(Id remark);
  // The book takes words from now on, and its button glows; and locked again.
  Effect UnlockBook();
  Effect LockBook();
  // The clue word "Tolv_L<level>_TObj_<word>" grows and flies to the book.
  Effect ShowWord(Id word);
  // While the book is locked, a tap on it says what the case still waits for: the text of the last stage that holds,
  // or else `first`.
  struct BookStage {
    Condition reached;
    std::string text;
  };
  void BookWaits(std::string first, std::vector<BookStage> stages);
  // The same, said once as this runs: what the book waits for from now on.
  Effect BookSays(std::string text);
  // For a scene whose steps are not counted: the bar, held at 99 % while the case is open, fills for the case's last
  // step. Where the steps are counted, the bar is full at the last of them and this does nothing.
  Effect FillProgress();

  // The rest of the frame, each a set of rows that a level declares if its scene calls them.
  //
  // The phone: ShowFirstTask() shows the first task once ("firsttaskshown"). task1() to task3() record
  // "ShowTaskOneCompleted" to "ShowTaskThreeCompleted" and, `delay` seconds later, call ShowTaskOneCompleted() and so
  // on, which show that task done and then the next. The replay shows them done at once. AllTaskShownFun(), which the
  // phone calls once all were shown, records "AllTaskShown" and does `allShown`, which the replay does again.
  // A task whose `next` is kNoTask may still name, in `turnTo`, the one that the phone holds from then on: it shows
  // that one when it is next raised, and the level announces it with ShowTask() when its time comes.
  struct TaskChain {
    Ids next;  // For each task, the one after it, by name; kNoTask after the last.
    float delay = 1;
    Effect allShown = {};
    // Where the tasks wait for other times than `delay` before they show as done: one a task, in order.
    std::vector<float> delays = {};
    Ids turnTo = {};
  };
  void Tasks(const TaskChain& chain);
  // letter1fun() to letter<count>fun(): each collects its word once ("Letter1"...). A word in `followUps` brings the
  // word it names with it ({"heart", "pacemaker"}), and the two come up together, unless that one was collected
  // before, which ends the chain.
  void Words(int count, const std::vector<std::pair<Id, Id>>& followUps = {});
  // Where a level records the collecting of a word of its `words:` under another flag than "Letter<N>" (the default,
  // which Words() follows), or by a remark's "Text<n>Played" (which the remarks note themselves).
  void WordFlags(const std::vector<std::pair<Id, std::string>>& flags);
  // BookActivate(), BookDeActivate() and BooKSolvingCompleted(); the book records `solvedFlag`, whose replay locks it.
  void Book(const std::string& solvedFlag);
  // LevelComplete() records "L<level>_LevelComplete" and ends the level, whose replay ends it again; gameend() only
  // ends it.
  void LevelEnd();

  void OnUpdate() override;

 protected:
  // Where the steps are not counted, remarks that a player may leave unheard still count, so only the case's end
  // fills the bar: its solved book, or the level's end.
  void OnStart() override;

 private:
  struct Told {
    int step;
    Guard guard;
    std::string speaker;
    int line;
    std::string flag;
    Ids words;
  };
  void AddRemark(Told told);
  void SwitchDia(const Told& remark);
  // Every word that the book offers is seen arriving: one that is still uncollected when the book opens to words
  // comes now, and is recorded as collected.
  void BringMissingWords(CaseBookView& book);
  std::string Find(const Id& id) const override;
  std::string Key(std::string_view role, int number) const {
    return fmt::format("Tolv_L{}_{}_{}", level_, role, number);
  }

  int level_;
  std::deque<Told> waiting_;
  std::map<std::string, int> remarkNumbers_;
  // Found again once it is gone: a handle to the book's own life, and the book as seen through it.
  CaseBookView* Book();
  Owner bookLife_;
  CaseBookView* book_ = nullptr;
  std::string bookFirst_;
  std::vector<BookStage> bookStages_;
  bool closed_ = false;
  bool broughtWords_ = false;
  // The flags that record words collected, by word, and the remarks that bring words, with their flags.
  std::vector<std::pair<Id, std::string>> wordFlags_;
  std::vector<std::pair<Ids, std::string>> remarkWords_;
};

// The base of their hint tables.
class CaseHints : public HintRouter {
 protected:
  // Once the book is unlocked the hints lead to its button, its cover, and then the first blank that is not right.
  // These have consecutive ids; the blanks' hints have consecutive `SolvingHintID`s from `firstSolvingHint`, and show
  // the solving-hint pictures from `firstPicture` on.
  void LeadThroughBook(Id buttonHint, int blanks, int firstSolvingHint = 1, int firstPicture = 0);
};

}  // namespace tolv::level
