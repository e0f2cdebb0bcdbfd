// BaseHintManager: completing hints, and saving and restoring what is completed and shown.

#include "level/core/base_level_manager.h"
#include "level/core/save/save_manager.h"
#include "level/interaction/hints/base_hint_manager.h"

namespace tolv::level {

// The whole group is completed in memory, but only the given id is saved; LoadFromSaveData expands
// it again. If hint 4 has `OrderIDs` {4, 5}, both are marked and 4 is saved. A changed group
// therefore also changes what an existing save completes.
void BaseHintManager::CompleteGivenHints(int hintUniqueID) {
  const HintClueObjects* hint = GetHintClueObject(hintUniqueID);
  if (!hint) return Log::Error("there is no hint {} to complete", hintUniqueID);
  MarkCompleted(*hint);
  AddCompletedHints(hintUniqueID);
}

// A hint that cannot be clicked leaves even the marker and the cursor alone. Otherwise the cursor
// moves whether or not the hint is completed, and completion comes before the level is told, so
// its handler sees the new state.
void BaseHintManager::OnHintObjectClicked(HintClueObjects& hint) {
  if (!hint.CanClick) return;
  HideHintGameObject();
  SelectedHint = &hint;
  if (hint.IsLast) CompleteGivenHints(hint.UniqueID);
  Ask(Question::kUsed, &hint, [] {});
}

void BaseHintManager::OnHintObjectAnimation(int hintUniqueID) {
  // Has to come before Report, which hides the marker: afterwards nothing would count as shown,
  // and the hint would not be answered again.
  if (hintUniqueID != kNoHint) SetAsideShownHint();
  Report(hintUniqueID);
}

void BaseHintManager::Report(int hintUniqueID) {
  if (hintUniqueID == kNoHint) return;
  HintClueObjects* hint = GetHintClueObject(hintUniqueID);
  if (!hint) return Log::Error("a step reports hint {}, which the level lacks", hintUniqueID);
  OnHintObjectClicked(*hint);
}

// The hint's own flag is set only through its id in `OrderIDs`. Ids that name no hint are passed
// over.
void BaseHintManager::MarkCompleted(const HintClueObjects& hint) {
  for (const int id : hint.OrderIDs) {
    if (HintClueObjects* member = GetHintClueObject(id)) member->IsCompleted = true;
  }
}

void BaseHintManager::MarkShown(HintClueObjects& hint) {
  hint.IsShown = true;
  AddShownHints(hint.UniqueID);
}

void BaseHintManager::AddCompletedHints(int hintID) {
  if (AddOnce(Hub().Record().completedHints, hintID)) Hub().SaveLevelData();
}

// Changes the saved list only; `IsCompleted` in memory stays as it is.
void BaseHintManager::RemoveCompletedHints(int removeID) {
  if (std::erase(Hub().Record().completedHints, removeID) > 0) Hub().SaveLevelData();
}

// Shown hints are kept by level name in the hint data, apart from the level record that holds the
// completed ones.
void BaseHintManager::AddShownHints(int hintID) {
  SaveManager& saves = SaveManager::Get();
  JSONHint& entry = EntryFor(saves.levelHintData.JSONShownHint, Hub().CurrentLevelName);
  if (AddOnce(entry.values, hintID)) saves.SaveHintData(Hub().GetFolderName());
}

void BaseHintManager::AddSolvinCustomHintHints(int hintID, int views) {
  JSONIntKeyListValue& entry = EntryFor(Hub().Record().JSONIntKeyIntValuesSolvingHintInterChange, hintID);
  if (AddOnce(entry.values, views)) Hub().SaveLevelData();
}

// The key is the position in `dynamicOrderList`, so reordering that list would give saved counts
// to other configurations.
void BaseHintManager::AddHintInterCustomHintHints(int position, int views) {
  JSONIntKeyListValue& entry = EntryFor(Hub().Record().JSONIntKeyIntValueHintInterChange, position);
  if (AddOnce(entry.values, views)) Hub().SaveLevelData();
}

// One value per element of a hint, overwritten and saved on every call.
void BaseHintManager::AddHintInterchangeHints(int hintID, int elementID, int value) {
  EntryFor(EntryFor(Hub().Record().JSONIntHintInterChangeID, hintID).listValues, elementID).value = value;
  Hub().SaveLevelData();
}

// Saved ids and positions may be left over from another version of the level; those that name nothing are passed over.

void BaseHintManager::LoadShownHints() {
  const JSONHint* entry = FindEntry(SaveManager::Get().levelHintData.JSONShownHint, Hub().CurrentLevelName);
  if (!entry) return;
  for (const int id : entry->values) {
    // Keeps ShowPopUpHint from counting another use for a hint that was shown in an earlier
    // session.
    if (HintClueObjects* hint = GetHintClueObject(id)) hint->IsShown = true;
  }
}

void BaseHintManager::LoadFromSaveData() {
  for (const int id : Hub().Record().completedHints) {
    if (const HintClueObjects* hint = GetHintClueObject(id)) MarkCompleted(*hint);
  }
  LoadSolvingCustomHintHints();
}

void BaseHintManager::LoadSolvingCustomHintHints() {
  const LevelData& record = Hub().Record();
  for (const auto& [id, counts] : record.JSONIntKeyIntValuesSolvingHintInterChange) {
    HintClueObjects* hint = GetHintClueObject(id);
    if (!hint || counts.empty()) continue;
    // The larger value wins, so a save cannot lower the level's own setting: -1 with saved counts
    // 0 and 1 becomes 1.
    hint->CustomSolvingHintInterChnageId = std::max(hint->CustomSolvingHintInterChnageId, std::ranges::max(counts));
  }
  for (const auto& [position, counts] : record.JSONIntKeyIntValueHintInterChange) {
    if (position < 0 || position >= std::ssize(dynamicOrderList) || counts.empty()) continue;
    // Counts are added as they rise, 0 and then 1, so the last one is the latest state.
    dynamicOrderList[position].HintInterchangeId = counts.back();
  }
}

}  // namespace tolv::level
