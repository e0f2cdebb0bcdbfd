#pragma once

#include <deque>

#include "level/script/hint_router.h"
#include "level/script/level_script.h"

namespace tolv::puzzles {
class CaseBook;
}

namespace tolv::levels {

// The base of the detective's levels, whose story moves on by numbered remarks that grant clue words for the case book.
class CaseScript : public level::LevelScript {
 protected:
  enum Guard { kEveryTime, kOnce };
  // The handler "SwitchDia<step>". It records "Letter<letter>" and "Text<step>Played", and counts once on the progress
  // bar.
  struct StoryRemark {
    int step;
    Guard guard;
    std::string speaker;  // One of the cast, and perhaps an expression.
    int line;
    int letter = 0;
    level::Ids words = {};  // Shown when the remark is first closed.
  };

  explicit CaseScript(int level) : level_(level) {}

  void Remarks(const std::vector<StoryRemark>& remarks);
  level::Condition Heard(const level::Ids& steps);
  level::Effect Tell(int step) { return Run(fmt::format("SwitchDia{}", step)); }
  level::Effect UnlockBook();
  // Looked at whenever a remark has been closed, and when the level opens, so that leaving with a remark on the screen
  // loses nothing. The effect must bear being repeated.
  void Whenever(level::Condition condition, level::Effect effect) {
    rules_.push_back({std::move(condition), std::move(effect)});
  }
  void Restfun();

  void OnStart() override;
  void OnUpdate() override;

 private:
  void SwitchDia(const StoryRemark& remark);
  std::string Key(std::string_view role, int number) const {
    return fmt::format("Tolv_L{}_{}_{}", level_, role, number);
  }

  int level_;
  level::Rules rules_;
  std::deque<StoryRemark> waiting_;
};

// The base of their hint tables.
class CaseHints : public level::HintRouter {
 protected:
  // Once the book is unlocked the hints lead to its button, its cover, and then the first blank that is not right.
  // These have consecutive ids, and the blanks' pictures count from 0.
  void LeadThroughBook(int buttonHint, int blanks);
};

}  // namespace tolv::levels
