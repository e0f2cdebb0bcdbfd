// The container's dealings with the frames: finding them, and routing the controller's answers to them.

#include "data/data_manager.h"
#include "level/core/base_level_manager.h"
#include "level/core/main_container_level_manager.h"
#include "level/interaction/frames/mini_game_manager.h"
#include "level/interaction/frames/puzzle_manager.h"
#include "level/interaction/frames/solving_manager.h"
#include "level/interaction/hiddenobject/base_hidden_game_hint_manager.h"
#include "level/interaction/hiddenobject/hidden_game_manager.h"
#include "level/interaction/hints/base_hint_manager.h"

namespace tolv::level {
namespace {

// Pairs one help with the frame method that carries it out. The method pointer is bound to
// FrameType, so a table cannot mix in a method of another kind of frame without failing to
// compile.
template <class FrameType>
struct Answer {
  Help help;
  void (FrameType::*act)();
};

// Helps may share a method: kPuzzleTimer, kPuzzleMoves and kPuzzleOutOfMovesUseHint all end in
// PuzzleOutOfMovesUseHint, and both resets in PuzzleOutOfMovesReset.
constexpr Answer<PuzzleManager> kPuzzleAnswers[] = {
    {Help::kPuzzleSkip, &PuzzleManager::PuzzleSkip},
    {Help::kPuzzlePaidHint, &PuzzleManager::PuzzlePaidHint},
    {Help::kPuzzleVideo, &PuzzleManager::PuzzleWalkthrough},
    {Help::kPuzzleEasy, &PuzzleManager::PuzzleEasyMode},
    {Help::kPuzzleMedium, &PuzzleManager::PuzzleMediumMode},
    {Help::kPuzzleOutOfMovesReset, &PuzzleManager::PuzzleOutOfMovesReset},
    {Help::kPuzzleReset, &PuzzleManager::PuzzleOutOfMovesReset},
    {Help::kPuzzleUnlimited, &PuzzleManager::PuzzleOutOfMovesUnlimited},
    {Help::kPuzzleTimer, &PuzzleManager::PuzzleOutOfMovesUseHint},
    {Help::kPuzzleMoves, &PuzzleManager::PuzzleOutOfMovesUseHint},
    {Help::kPuzzleOutOfMovesUseHint, &PuzzleManager::PuzzleOutOfMovesUseHint},
    {Help::kPuzzleOutOfMovesWatchAds, &PuzzleManager::PuzzleOutOfMovesWatchAd},
    {Help::kPuzzleChallengeAccept, &PuzzleManager::OnPuzzleChallengeAccept},
};

constexpr Answer<SolvingManager> kSolvingAnswers[] = {
    {Help::kSolvingSkip, &SolvingManager::SolvingSkip},
};

constexpr Answer<MiniGameManager> kMiniGameAnswers[] = {
    {Help::kMiniGamePaidHint, &MiniGameManager::MiniGamePaidHint},
    {Help::kMiniGameSkip, &MiniGameManager::MiniGameSkip},
    {Help::kMiniGameBuy, &MiniGameManager::MiniGameBuyObject},
    {Help::kMiniGameOutOfMovesReset, &MiniGameManager::MiniGameReset},
    {Help::kMiniGameOutOfMovesUseHint, &MiniGameManager::MiniGameOutOfMovesUseHint},
    {Help::kMiniGameOutOfMovesWatchAds, &MiniGameManager::MiniGameOutOfMovesWatchAd},
};

// kHiddenGameHint has no row, because Route hands it to the game's hint manager before it looks
// here.
constexpr Answer<HiddenGameManager> kHiddenGameAnswers[] = {
    {Help::kHiddenGameSkip, &HiddenGameManager::HiddenGameSkip},
    {Help::kHiddenGameOutOfMovesReset, &HiddenGameManager::HiddenOutOfMovesReset},
    {Help::kHiddenGameReset, &HiddenGameManager::HiddenOutOfMovesReset},
    {Help::kHiddenGameUnlimited, &HiddenGameManager::HiddenOutOfMovesUnlimited},
    {Help::kHiddenGameTimer, &HiddenGameManager::HiddenOutOfMovesUseHint},
};

// Calls the method of the first row that matches and stops there. A null frame, as FindFrame
// returns for an unknown id, or a help without a row ends in no call at all.
template <class FrameType, size_t kCount>
void Deliver(Help help, FrameType* frame, const Answer<FrameType> (&answers)[kCount]) {
  for (const Answer<FrameType>& answer : answers) {
    if (frame && answer.help == help) return (frame->*answer.act)();
  }
}

// Ids are unique only within a kind, so a puzzle and a mini game may share one; the caller picks
// the list that fits. The first frame with the id wins, and null entries are passed over.
template <class FrameType>
FrameType* FindFrame(const std::vector<Ref<FrameType>>& frames, int id) {
  for (FrameType* frame : frames) {
    if (frame && frame->id == id) return frame;
  }
  return nullptr;
}

// Appends without clearing, so gathering twice into the same lists would enter each frame twice.
template <class FrameType>
void Gather(std::vector<Ref<FrameType>>& frames, const Object& level) {
  for (FrameType* frame : level.FindAllBelow<FrameType>()) frames.emplace_back(frame);
}

}  // namespace

void MainContainerLevelManager::GatherFrames() {
  const Object& level = Hub().Self();
  Gather(PuzzleManagers, level);
  Gather(SolvingManagers, level);
  Gather(MiniGameManagers, level);
  Gather(HiddenGameManagers, level);
}

// Links go to puzzles by position in PuzzleManagers, not by id, so GatherFrames must have run
// first. LevelID counts from 1 and the links' index from 0: level 3 asks for entry 2. The shorter
// list sets the end, so with three links and two puzzles the third link is dropped.
void MainContainerLevelManager::GiveWalkthroughLinks() {
  if (PuzzleManagers.empty()) return;
  const std::vector<std::string> links = data::DataManager::Get().GetPuzzleWalkthroughLinks(LevelID - 1);
  for (size_t i = 0; i < links.size() && i < PuzzleManagers.size(); ++i)
    PuzzleManagers[i]->PuzzleWalkthroughLink = links[i];
}

// The id is ignored for level help, where kLevelHint is the one help that acts; kLevelWalkthrough
// passes through without effect.
void MainContainerLevelManager::Route(Help help, int id) {
  switch (KindOf(help)) {
    case FrameKind::kLevel:
      if (help == Help::kLevelHint && Hub().baseHintManager) Hub().baseHintManager->OnHint();
      return;
    case FrameKind::kPuzzle: return Deliver(help, FindPuzzleManager(id), kPuzzleAnswers);
    case FrameKind::kSolving: return Deliver(help, FindSolvingManager(id), kSolvingAnswers);
    case FrameKind::kMiniGame: return Deliver(help, FindMiniGameManager(id), kMiniGameAnswers);
    case FrameKind::kHiddenGame:
      // This declaration can do without braces only while the case is the last one. A case added
      // below it would jump over the initialisation and not compile.
      HiddenGameManager* game = FindHiddenGameManager(id);
      if (game && help == Help::kHiddenGameHint) return game->baseHiddenGameHintManager->OnHint();
      return Deliver(help, game, kHiddenGameAnswers);
  }
}

PuzzleManager* MainContainerLevelManager::FindPuzzleManager(int id) const { return FindFrame(PuzzleManagers, id); }

MiniGameManager* MainContainerLevelManager::FindMiniGameManager(int id) const {
  return FindFrame(MiniGameManagers, id);
}

SolvingManager* MainContainerLevelManager::FindSolvingManager(int id) const { return FindFrame(SolvingManagers, id); }

HiddenGameManager* MainContainerLevelManager::FindHiddenGameManager(int id) const {
  return FindFrame(HiddenGameManagers, id);
}

}  // namespace tolv::level
