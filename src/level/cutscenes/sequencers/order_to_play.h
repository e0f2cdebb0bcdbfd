#pragma once

#include "level/cutscenes/dialogue/dialogue_line.h"

namespace tolv::level {

// One dialogue.
struct OrderToPlay {
  // Its place in the list, unless given.
  int id = -1;
  std::string Name;
  std::vector<DialogueLine> lines;
  // Progress flags; empty for none.
  std::string StartingSave;
  std::string EndingSave;
  // Plays again when the level opens with the first of its flags and without the second.
  bool resumes = false;
  // At its end, also when it is cut short.
  Event<> OnComplete;

  TOLV_RECORD(id, Name, lines, StartingSave, EndingSave, resumes, OnComplete)
};

}  // namespace tolv::level
