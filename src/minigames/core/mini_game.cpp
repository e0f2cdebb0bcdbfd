#include "minigames/core/mini_game.h"

#include <fmt/format.h>

#include "minigames/core/bridge.h"
#include "minigames/core/states.h"

namespace tolv::minigames {

std::string AnswerNames(unsigned answers) {
  constexpr std::pair<unsigned, const char*> kNames[] = {{Answer::kReset, "reset"}, {Answer::kContinue, "continue"},
                                                         {Answer::kNext, "next"},   {Answer::kPlay, "play"},
                                                         {Answer::kPause, "pause"}, {Answer::kHints, "hints"}};
  std::string names;
  for (const auto& [answer, name] : kNames) {
    if (!Has(answers, answer)) continue;
    if (!names.empty()) names += ", ";
    names += name;
  }
  return names;
}

void MiniGame::Describe(Description& d) { Component::Describe(d); }

EarnedCoinsPuzzleManager& MiniGame::Bridge() const { return *bridge_; }

bool MiniGame::HasBridge() const { return static_cast<bool>(bridge_); }

// The bridge stands on the scene's root, above the game. Its row in the table of states says what the game must
// answer; a game that answers less would leave the player before a panel that never goes.
void MiniGame::OnLoad(Problems& problems) {
  bridge_ = Self().FindAbove<EarnedCoinsPuzzleManager>();
  if (!bridge_) return problems.Add(Self().where, "a mini game needs the bridge of its scene above it");
  bridge_->SetGame(*this);
  const MiniGameState* row = FindRecord(bridge_->CurrentPuzzleName);
  if (!row) return;
  if (const unsigned missing = row->answers & ~Answers()) {
    problems.Add(Self().where, fmt::format("the game of {} must answer {}, and does not answer {}", row->record,
                                           AnswerNames(row->answers), AnswerNames(missing)));
  }
}

}  // namespace tolv::minigames
