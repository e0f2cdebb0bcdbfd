/*
 * Takes a frame from its decision, by win or skip, to its completion. Decide records the outcome
 * and blocks the board, CompleteAfter keeps it in view for a while, and Complete raises
 * onCompleted, solves the hint and may offer a reward. The timer, a tap on the shield and direct
 * calls can all lead to Complete, and decided_, waiting_ and completing_ keep its steps from
 * running twice. Restore puts a finished frame into its end state, or completes one that was
 * dropped midway.
 */
#include "level/interaction/frames/frame.h"

#include "data/data_manager.h"
#include "engine/render/label.h"
#include "level/core/base_level_manager.h"
#include "level/core/base_tolv_common_class.h"
#include "level/core/economy/tolv_game_manager.h"
#include "level/core/main_container_level_manager.h"
#include "level/core/tap_shield.h"
#include "level/interaction/hints/base_hint_manager.h"

namespace tolv::level {
namespace {

constexpr float kCongratulationSeconds = 4;
constexpr float kRearrangeSeconds = 1.5f;
// The least time for which a skipped board stays in view before its frame completes, and a won one: long enough for
// its solved mark to be read.
constexpr float kDecidedSeconds = 1;
constexpr float kSolvedSeconds = 1.6f;
constexpr Color kSolvedColor{1, 0.86f, 0.45f};

// Recorded with a win or skip and cleared as the frame completes: a game dropped in between owes the completion.
std::string OwedFlag(const std::string& flag) { return "Completing:" + flag; }
// Recorded by a completion that leaves the frame's hint open, which would otherwise read as a save from before the
// mark above that was dropped in between: such a save holds the flag and an open hint, since the completion and every
// opening of the level complete it.
std::string CompletedFlag(const std::string& flag) { return "Completed:" + flag; }

// Without a hint manager or a matching hint the answer is no, so a frame that has no hint is never
// taken for an unfinished one on that ground.
bool IsHintOpen(const BaseLevelManager& hub, int hintID) {
  const HintClueObjects* hint = hub.baseHintManager ? hub.baseHintManager->GetHintClueObject(hintID) : nullptr;
  return hint && !hint->IsCompleted;
}

struct PauseEvents {
  Event<>& stop;
  Event<>& resume;
};

PauseEvents PauseEventsOf(TolvGameManager& economy, FrameKind kind) {
  switch (kind) {
    case FrameKind::kSolving: return {economy.OnSolvingStop, economy.OnSolvingContinue};
    case FrameKind::kMiniGame: return {economy.OnMiniGameStop, economy.OnMiniGameContinue};
    case FrameKind::kHiddenGame: return {economy.OnHiddenGameStop, economy.OnHiddenGameContinue};
    default: return {economy.OnPuzzleStop, economy.OnPuzzleContinue};
  }
}

const Event<int, int>& RewardOfferOf(FrameKind kind) {
  const data::DataManager& store = data::DataManager::Get();
  switch (kind) {
    case FrameKind::kSolving: return store.OnShowInSolvingAd;
    case FrameKind::kMiniGame: return store.OnShowInMinigameAd;
    case FrameKind::kHiddenGame: return store.OnShowInHiddenAd;
    default: return store.OnShowInPuzzleAd;
  }
}

}  // namespace

void Frame::Describe(Description& d) {
  LevelComponent::Describe(d);
  TOLV_FIELDS(HintUniqueID, flag, FullBlockCanvas, instruction, rulesFirstTime, completionAnimation, solvedMark,
              onRestored);
  TOLV_OPERATIONS(Ask, Stop, Continue);
  d.Operation("Complete", [this] { Complete(); });
  d.Operation("Restore", [this] { Restore(); });
}

void Frame::OnLoad(Problems& problems) {
  if (!instruction || (instruction->key.empty() && instruction->text.empty())) {
    problems.Add(Self().where, "a frame needs an instruction: the key of a line that says what to do");
  }
  if (TapShield* shield = FullBlockCanvas ? FullBlockCanvas->Get<TapShield>() : nullptr) {
    shield->onTapped.Add(this, [this] {
      // Outside the wait a tap does nothing here. Within it, the tap completes the frame early,
      // with the choice given to CompleteAfter.
      if (waiting_) Complete(congratulateAfter_);
    });
  }
  if (!FindHub()) return;
  std::vector<Frame*> others = Hub().Self().FindAllBelow<Frame>();
  // IDs need to differ only within a kind, so a puzzle and a hidden game may both have 1.
  std::erase_if(others, [this](const Frame* other) { return other == this || other->GetKind() != GetKind(); });
  const auto isTaken = [&] { return std::ranges::count(others, id, &Frame::id) > 0; };
  if (id == -1) {
    // Takes the lowest free number: with 1, 2 and 4 in use it stops at 3. isTaken reads `id`
    // itself, so each step tests the new value.
    for (id = 1; isTaken();) ++id;
  } else if (isTaken()) {
    problems.Add(Self().where, fmt::format("two frames of this kind have the id {}", id));
  }
}

void Frame::Restore() {
  if (flag.empty() || !Hub().HasFlag(flag)) return;
  if (Hub().HasFlag(OwedFlag(flag)) || (IsHintOpen(Hub(), HintUniqueID) && !Hub().HasFlag(CompletedFlag(flag)))) {
    // Won, but dropped before its completion: it completes as the level goes on, so that what follows is offered.
    decided_ = true;
    // With decided_ already set, the Decide inside Complete returns at once: nothing is recorded
    // again and the board is not blocked.
    After(0, [this] { Complete(); });
    return;
  }
  // With all three set, later calls to Skip, CompleteAfter and Complete do nothing, so neither
  // onCompleted nor the reward offer comes a second time.
  decided_ = completing_ = isCompleted = true;
  RestoreHint(Hub(), HintUniqueID);
  onRestored.Raise();
}

void Frame::Decide() {
  if (std::exchange(decided_, true)) return;
  if (!flag.empty()) {
    // The owed mark goes in first. A stop between the two leaves it without the flag, and Restore
    // then treats the frame as not played. In reverse order, a frame without an open hint would
    // pass for completed.
    Hub().AddCustomStringToSaveData(OwedFlag(flag));
    Hub().AddCustomStringToSaveData(flag);
  }
  Block(true);
  // Skip has to set IsSkipped before it calls Decide, or a skipped board would be shown as solved.
  if (!IsSkipped) ShowSolved();
}

void Frame::ShowSolved() {
  if (solvedMark) solvedMark->Show();
  if (!instruction) return;
  instruction->SetKey("Frame_Solved");
  instruction->color = kSolvedColor;
  instruction->bold = true;
  // Multiplies the current size, so a second run would enlarge it again. Decide gets this far only
  // once.
  instruction->size *= 1.2f;
  if (Object* line = instruction->Self().Parent()) {
    // Grows for 0.25 seconds and shrinks back for 0.25, ending at the scale it had.
    tween::Scale(this, line, line->scale * 1.06f, kDecidedSeconds / 4).Loops(2, Tween::kYoyo);
  }
}

void Frame::CompleteAfter(float seconds, bool congratulate) {
  // completing_ is tested first, so that a late call cannot set waiting_ on a frame that is
  // already completing.
  if (completing_ || std::exchange(waiting_, true)) return;
  congratulateAfter_ = congratulate;
  // `seconds` can only lengthen the wait: 0.5 becomes 1.6 after a win and 1 after a skip, while 3
  // stays 3.
  After(std::max(seconds, IsSkipped ? kDecidedSeconds : kSolvedSeconds), [this] {
    // Complete clears waiting_, so the timer finds nothing to do if a tap came first.
    if (waiting_) Complete(congratulateAfter_);
  });
}

void Frame::Complete(bool congratulate) {
  waiting_ = false;
  if (std::exchange(completing_, true)) return;
  // For callers that complete a frame nobody has decided yet; otherwise it returns at once.
  Decide();
  const auto complete = [this] {
    isCompleted = true;
    if (solvedMark) solvedMark->Hide();
    onCompleted.Raise();
    Finish();
    Block(false);
    if (Hub().baseHintManager) Hub().baseHintManager->OnHintObjectSolved(HintUniqueID);
    if (!flag.empty()) {
      // Must follow OnHintObjectSolved, since only a hint that is still open after that call needs
      // this mark.
      if (IsHintOpen(Hub(), HintUniqueID)) Hub().AddCustomStringToSaveData(CompletedFlag(flag));
      // Removed only after onCompleted and Finish, so a game dropped during either completes the
      // frame again at the next start.
      if (Hub().HasFlag(OwedFlag(flag))) Hub().RemoveCustomStringFromSaveData(OwedFlag(flag));
    }
    if (BaseTolvCommonClass::GiveRewardOnComplete())
      RewardOfferOf(GetKind()).Raise(Hub().mainContainerLevelManager->LevelID, 0);
  };
  if (!congratulate || IsSkipped || !completionAnimation) return complete();
  completionAnimation->Show();
  // waiting_ is already false, so a tap does not cut the animation short. `complete` is copied
  // because this call returns before the timer fires.
  After(kCongratulationSeconds, [this, complete] {
    completionAnimation->Hide();
    complete();
  });
}

bool Frame::Skip() {
  // A skip cannot overturn a win. When it succeeds it only decides the frame, and completing it is
  // a separate step.
  if (decided_) return false;
  IsSkipped = true;
  Decide();
  onSkipped.Raise();
  return true;
}

void Frame::ShowRulesFirstTime() {
  if (rulesFirstTime.empty() || decided_ || Hub().HasFlag(rulesFirstTime)) return;
  Hub().AddCustomStringToSaveData(rulesFirstTime);
  ShowRules();
}

void Frame::Stop() {
  // Pauses nest: after two stops the first Continue raises nothing and the second raises
  // onContinue. A surplus Continue raises it too, but the count stays at 0.
  ++pauses_;
  onStop.Raise();
}

void Frame::Continue() {
  if (pauses_ > 0) --pauses_;
  if (pauses_ == 0) onContinue.Raise();
}

void Frame::Ask(Help help) {
  HideLevelHint();
  if (!decided_) Hub().mainContainerLevelManager->RequestHelp(help, id);
}

TolvGameManager& Frame::Economy() const { return *Hub().mainContainerLevelManager->GameManager; }

void Frame::FollowEconomy(bool follow) {
  const PauseEvents events = PauseEventsOf(Economy(), GetKind());
  // Removed even when about to be added, so that following twice does not count each pause double.
  events.stop.Remove(this);
  events.resume.Remove(this);
  if (!follow) return;
  events.stop.Add(this, [this] { Stop(); });
  events.resume.Add(this, [this] { Continue(); });
}

void Frame::Rearrange(const Event<>& change) {
  if (decided_) return;
  change.Raise();
  Block(true);
  After(kRearrangeSeconds, [this] {
    // If the frame was decided in the meantime, the block belongs to its completion, which lifts
    // it itself.
    if (!decided_) Block(false);
  });
}

void Frame::Block(bool block) {
  if (!FullBlockCanvas) return;
  FullBlockCanvas->SetActive(block);
  // While the board rearranges itself taps wait for it; once the game is decided a tap hurries the completion.
  if (TapShield* shield = FullBlockCanvas->Get<TapShield>()) shield->keeps = !decided_;
}

void Frame::HideLevelHint() const { Hub().HideHintGameObject(); }

void RestoreHint(BaseLevelManager& hub, int hintID) {
  const HintClueObjects* hint = hub.baseHintManager ? hub.baseHintManager->GetHintClueObject(hintID) : nullptr;
  // Hints already complete are passed over, so loading the level again does not complete them
  // anew.
  if (hint && !hint->IsCompleted) hub.baseHintManager->CompleteGivenHints(hintID);
}

}  // namespace tolv::level
