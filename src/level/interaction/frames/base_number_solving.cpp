/*
 * Runs a lock of symbol wheels, from the taps that turn them to the events that its opening sets
 * off. OnLoad wires the buttons and the optional SolvingManager, and Restore takes up the recorded
 * flags. The handlers change the state and then call Refresh, which works out what is visible from
 * that state alone. The lock button and a skip both end in Unlock, which records the win and runs
 * FinishOpening a second later. If the game stops within that second, Restore runs FinishOpening
 * instead.
 */
#include "level/interaction/frames/base_number_solving.h"

#include "engine/render/label.h"
#include "engine/ui/button.h"
#include "level/core/base_level_manager.h"
#include "level/interaction/frames/solving_manager.h"
#include "level/interaction/hints/base_hint_manager.h"

namespace tolv::level {
namespace {

constexpr std::string_view kSideClue = "_SideClue";
// Recorded with the opening and cleared once it is done: a game dropped in between owes what the opening sets off.
constexpr std::string_view kOpening = "_Opening";

// With SaveCompleteString "Safe", clue 0 is recorded as "Safe_Clue0". Saved games hold these
// names, so changing a suffix loses what they recorded.
std::string ClueSuffix(int index) { return fmt::format("_Clue{}", index); }

void SetShown(Object* object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void EachNumbers::Show(int index) {
  const int count = static_cast<int>(objectsToChange.size());
  // Adding count first lets a step back from 0 wrap: with 5 symbols, -1 gives (-1 + 5) % 5 = 4.
  // The index must not be below -count, and the wheel needs at least one symbol.
  currentIndex = (index + count) % count;
  for (int i = 0; i < count; ++i) objectsToChange[i]->SetActive(i == currentIndex);
}

TOLV_COMPONENT(ClickingButton);
TOLV_COMPONENT(BaseNumberSolving);

void ClickingButton::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(upButton, downButton, windowButton, thisObjects);
}

void BaseNumberSolving::Describe(Description& d) {
  LevelComponent::Describe(d);
  TOLV_FIELDS(SaveCompleteString, ObjButtons, KeyClueNotViewed, KeyLockButtonPress, LockButton, LockImage, UnlockImage,
              AutoSolveButton, SideHint, SideSolvingManager, readout, NumberOfClues, DimsLockedWheels, HintUniqueID,
              OnClueViewed, OnSideClueViewed, OnCompleted, onRestored);
  TOLV_OPERATIONS(ClueViewed, ShowSideHintClue, SetCanClick, OnClickLockButton, AutoSolveSolving, ShowAlphaText);
}

void BaseNumberSolving::OnLoad(Problems& problems) {
  if (ObjButtons.empty()) std::ranges::copy(Self().FindAllBelow<ClickingButton>(), std::back_inserter(ObjButtons));
  for (size_t i = 0; i < ObjButtons.size(); ++i) {
    const EachNumbers& wheel = ObjButtons[i]->thisObjects;
    // Also catches a wheel without symbols, as no winIndex is below a size of 0.
    if (wheel.winIndex < 0 || wheel.winIndex >= std::ssize(wheel.objectsToChange)) {
      problems.Add(Self().where, fmt::format("wheel {} lacks the symbol that its code asks for", i + 1));
    }
    for (const auto& [button, by] :
         {std::pair{ObjButtons[i]->upButton, 1}, {ObjButtons[i]->downButton, -1}, {ObjButtons[i]->windowButton, 1}}) {
      if (button) button->onClick.Add(this, [this, i, button = button, by = by] { Turn(i, by, button->Self()); });
    }
  }
  if (!SideSolvingManager) SideSolvingManager = Self().FindAbove<SolvingManager>();
  if (!SideSolvingManager) return;
  // Closed until Refresh finds all the clues seen.
  SideSolvingManager->CanShowSolvingCanvas = false;
  SideSolvingManager->onSkipped.Add(this, [this] { AutoSolveSolving(); });
  SideSolvingManager->onReset.Add(this, [this] { ShowFirstSymbols(); });
  SideSolvingManager->OnSolvingSideHint.Add(this, [this] { ShowSideHintClue(); });
}

void BaseNumberSolving::Restore() {
  for (int clue = 0; clue < NumberOfClues; ++clue) {
    if (IsRecorded(ClueSuffix(clue))) cluesSeen_.insert(clue);
  }
  // A lock with NumberOfClues 0 passes here, as 0 == 0, so its wheels turn from the start. The |=
  // keeps a value that was already true.
  IsAllCluesViewed |= std::ssize(cluesSeen_) == NumberOfClues;
  IsSideHintViewed |= IsRecorded(kSideClue);
  // Both flags together mean that the game stopped after Unlock and before FinishOpening was done,
  // so OnCompleted is still owed and onRestored is not raised.
  if (IsRecorded("") && IsRecorded(kOpening)) {
    IsCompleted = true;
    RestoreHint(Hub(), HintUniqueID);
    After(0, [this] { FinishOpening(); });
  } else if (IsRecorded("")) {
    IsCompleted = clearedAway_ = true;
    RestoreHint(Hub(), HintUniqueID);
    onRestored.Raise();
  }
  Refresh();
}

// A half-dialled code is not kept: whenever the lock is enabled its wheels return to symbol 0, or
// to the code if it is open.
void BaseNumberSolving::OnEnable() {
  ShowFirstSymbols();
  Refresh();
}

void BaseNumberSolving::ShowFirstSymbols() {
  for (ClickingButton* wheel : ObjButtons) wheel->thisObjects.Show(IsCompleted ? wheel->thisObjects.winIndex : 0);
}

void BaseNumberSolving::ShowReadout() {
  Object* shown = readout.empty() ? nullptr : World::Get().Scene().Find(readout);
  if (!shown) return;
  const std::vector<Label*> labels = shown->FindAllBelow<Label>();
  // Labels and wheels are paired by their order, and a surplus on either side is left alone.
  for (size_t wheel = 0; wheel < ObjButtons.size() && wheel < labels.size(); ++wheel) {
    const EachNumbers& symbols = ObjButtons[wheel]->thisObjects;
    // A negative winIndex turns into a huge number here and so fails the bounds test below.
    const size_t index = IsCompleted ? static_cast<size_t>(symbols.winIndex) : 0;
    const Object* symbol = index < symbols.objectsToChange.size() ? symbols.objectsToChange[index].Get() : nullptr;
    if (const Label* text = symbol ? symbol->FindBelow<Label>() : nullptr) labels[wheel]->SetText(text->PlainText());
  }
}

void BaseNumberSolving::Refresh() {
  ShowReadout();
  // While the opening runs, IsCompleted is set but clearedAway_ is not: the button stays and
  // UnlockImage replaces LockImage. FinishOpening then hides both.
  SetShown(LockButton, !clearedAway_);
  SetShown(LockImage, !IsCompleted);
  SetShown(UnlockImage, IsCompleted && !clearedAway_);
  SetShown(SideHint, IsSideHintViewed && !clearedAway_);
  SetShown(AutoSolveButton, IsSideHintViewed && !IsCompleted);
  if (SideSolvingManager) SideSolvingManager->SetCanShowSolvingCanvas(IsAllCluesViewed && !IsCompleted);
  if (!DimsLockedWheels) return;
  const float alpha = IsAllCluesViewed || IsCompleted ? 1 : 0.4f;
  for (ClickingButton* wheel : ObjButtons) {
    for (const Ref<Button>& button : {wheel->upButton, wheel->downButton}) {
      if (button) button->Self().alpha = alpha;
    }
  }
}

void BaseNumberSolving::ClueViewed(int index) {
  if (index < 0 || index >= NumberOfClues) return;
  cluesSeen_.insert(index);
  Record(ClueSuffix(index));
  // Counts distinct clues: with NumberOfClues 3, calls for 0, 0 and 2 leave two seen. Once all are
  // seen, every further valid call raises OnClueViewed again and undoes a SetCanClick(false).
  if (std::ssize(cluesSeen_) < NumberOfClues) return;
  IsAllCluesViewed = canClick_ = true;
  Refresh();
  OnClueViewed.Raise();
}

void BaseNumberSolving::ShowSideHintClue() {
  IsSideHintViewed = true;
  Record(kSideClue);
  Refresh();
  OnSideClueViewed.Raise();
}

void BaseNumberSolving::ShowAlphaText() {
  if (!IsAllCluesViewed && !IsCompleted) Hub().ShowAlphaText(KeyClueNotViewed);
}

void BaseNumberSolving::Turn(size_t wheel, int by, Object& button) {
  Hub().HideHintGameObject();
  ShowAlphaText();
  // A tap during the shake must not start another: it would take a tilted angle for `rest` and
  // leave the button crooked.
  if (!tween::IsRunning(&button)) {
    // Ten swings of five degrees, dying away.
    tween::Run(&button, 0.5f, [&button, rest = button.angle](float t) {
      // At t = 0.05 the sine is 1 and the offset 5 * 0.95 = 4.75 degrees. At t = 1 the factor 1 -
      // t is 0, so the button ends at `rest`.
      button.angle = rest + 5 * (1 - t) * std::sin(t * 10 * kPi);
    }).SetEase(Ease::kLinear);
  }
  // Comes after the shake and the text, so that a locked wheel still answers a tap.
  if (!IsAllCluesViewed || IsCompleted || !canClick_) return;
  Audio::Get().Play("wheel_tick");
  EachNumbers& numbers = ObjButtons[wheel]->thisObjects;
  numbers.Show(numbers.currentIndex + by);
}

bool BaseNumberSolving::CheckShowLock() const {
  return std::ranges::all_of(ObjButtons, [](const ClickingButton* wheel) { return wheel->thisObjects.CheckCorrect(); });
}

void BaseNumberSolving::OnClickLockButton() {
  if (IsCompleted) return;
  Hub().HideHintGameObject();
  if (IsAllCluesViewed && CheckShowLock()) return Unlock();
  Audio::Get().Play("locked");
  Hub().ShowAlphaText(IsAllCluesViewed ? KeyLockButtonPress : KeyClueNotViewed);
}

// Needs no clues. The wheels are set to the code first, so that the open lock shows it.
void BaseNumberSolving::AutoSolveSolving() {
  if (IsCompleted) return;
  Hub().HideHintGameObject();
  for (ClickingButton* wheel : ObjButtons) wheel->thisObjects.Show(wheel->thisObjects.winIndex);
  Unlock();
}

void BaseNumberSolving::Unlock() {
  // Set before anything else is called, because both callers return on it and a nested call must
  // not unlock twice.
  IsCompleted = true;
  Audio::Get().Play("unlock");
  Hub().SetFullScreenCanvasState(true);
  if (SideSolvingManager) SideSolvingManager->Decide();
  Refresh();
  if (Hub().baseHintManager) Hub().baseHintManager->OnHintObjectSolved(HintUniqueID);
  // Recorded ahead of the win: a stop between the two leaves only this mark, which Restore
  // ignores. The other way round, the lock would count as finished and OnCompleted would be lost.
  Record(kOpening);
  Record("");
  After(1, [this] {
    Hub().SetFullScreenCanvasState(false);
    FinishOpening();
  });
}

void BaseNumberSolving::FinishOpening() {
  OnCompleted.Raise();
  if (SideSolvingManager) SideSolvingManager->Complete();
  clearedAway_ = true;
  Refresh();
  // Cleared last, so a game that stops while OnCompleted is handled raises it again at the next
  // start. Listeners must bear a repeat.
  if (IsRecorded(kOpening)) Hub().RemoveCustomStringFromSaveData(SaveCompleteString + std::string(kOpening));
}

void BaseNumberSolving::Record(std::string_view suffix) const {
  // A lock without a SaveCompleteString records nothing and starts closed each time the level
  // loads.
  if (!SaveCompleteString.empty()) Hub().AddCustomStringToSaveData(SaveCompleteString + std::string(suffix));
}

bool BaseNumberSolving::IsRecorded(std::string_view suffix) const {
  return !SaveCompleteString.empty() && Hub().HasFlag(SaveCompleteString + std::string(suffix));
}

}  // namespace tolv::level
