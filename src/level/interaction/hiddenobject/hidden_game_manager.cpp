/*
 * Runs a hidden-object game: finds are sought group by group, fly to a list when tapped, and
 * complete the game when none is missing. A find's index, its place among the children at load,
 * links its record, its button, its slot and its group. A tap marks and saves the find at once,
 * while the list, the next group and the end wait for the last flight to land. Once all are found,
 * a panel is shown, and one of its two ways out completes the game.
 */
#include "level/interaction/hiddenobject/hidden_game_manager.h"

#include "data/analytics/analytics.h"
#include "engine/render/image.h"
#include "engine/ui/button.h"
#include "level/core/base_level_manager.h"
#include "level/core/tolv_scroll_view.h"
#include "level/interaction/hiddenobject/base_hidden_game_hint_manager.h"

namespace tolv::level {
namespace {

constexpr Vec2 kShowPlace{0, 96};
constexpr float kFlightLegSeconds = 0.5f;
// Counted from the start of the flight: two legs of 0.5 s take 1 s, which leaves 0.1 s between
// landing and the check.
constexpr float kCheckDelay = 1.1f;
// After its tick shows, a find's spot still forgives a second tap for so long.
constexpr float kTakenSeconds = 1;

}  // namespace

TOLV_COMPONENT(HiddenGameManager);

void HiddenGameManager::Describe(Description& d) {
  GameFrame::Describe(d);
  TOLV_FIELDS(HiddenGameUniqueID, finds, findFlags, groupSize, HiddenObjectPanel, slotTemplate, controls,
              CollectObjectPanel, HiddenGameScrollView);
  TOLV_FIELDS(OnOpened, OnCompleted, OnClosed, OnHiddenReset, OnHiddenOutOfMovesUseHint, OnHiddenOutOfMoves,
              OnHiddenGameStop, OnHiddenGameContinue, onFound);
  TOLV_OPERATIONS(HiddenGameOpen, HiddenGameClose, OnHiddenObjectCollected, CheckAllHiddenGameObjectCollected,
                  ShowAllObjectMoveAnimation, ShowDirectCollect);
}

void HiddenGameManager::OnLoad(Problems& problems) {
  GameFrame::OnLoad(problems);
  baseHiddenGameHintManager = Self().Get<BaseHiddenGameHintManager>();
  if (!finds || !baseHiddenGameHintManager) return problems.Add(Self().where, "the game needs its finds and hints");
  // Flags are matched to finds by index, so the list is either empty or exactly as long as the
  // finds.
  if (!findFlags.empty() && std::ssize(findFlags) != finds->ChildCount()) {
    return problems.Add(Self().where, "the game needs one flag for each find");
  }
  for (int index = 0; index < finds->ChildCount(); ++index) {
    Object& thing = finds->Child(index);
    if (!thing.FindBelow<Image>()) problems.Add(thing.where, "a thing to find needs a picture");
    HiddenGameObjects& record = hiddenGameObjects.emplace_back();
    record.HiddenGameObject = &thing;
    record.StartPos = thing.position;
    record.StartSize = thing.scale;
    if (!findFlags.empty()) record.flag = findFlags[index];
    Button& button = thing.GetOrAdd<Button>();
    // The button is silent because the game plays its own pickup sound, and only for a tap that
    // counts.
    button.sound.clear();
    // Holds the index, not the record, whose address may change while the list still grows.
    button.onClick.Add(this, [this, index] { OnHiddenObjectCollected(index); });
  }
  // By default all finds form one group. The least value is 1, since IsSought and others divide by
  // it.
  if (groupSize <= 0) groupSize = std::max(finds->ChildCount(), 1);
  onReset.Add(this, [this] { HiddenGameReset(); });
  if (HiddenGameScrollView) HiddenGameScrollView->OnPinchZoom.Add(this, [this] { HideLevelHint(); });
}

void HiddenGameManager::Restore() {
  for (int index = 0; index < std::ssize(hiddenGameObjects); ++index) {
    HiddenGameObjects& record = hiddenGameObjects[index];
    const PictureName& picture = record.HiddenGameObject->FindBelow<Image>()->picture;
    Object& slot = slotTemplate.Make(*HiddenObjectPanel, Value::Map({{"picture", std::string(picture)}}));
    record.AlphaSlotObject = &slot;
    record.SlotGameObject = &slot.At("found");
    // A game with flag "attic" and a find named "key" gives "attic_key". Finds without flags of
    // their own therefore need different names.
    if (record.flag.empty() && !flag.empty()) record.flag = flag + "_" + record.HiddenGameObject->name;
    // This refreshes the list while later records have no slots yet, which is why ShowList checks
    // for them and runs once more after the loop.
    if (!record.flag.empty() && Hub().HasFlag(record.flag)) LoadOnObjectCollected(index);
  }
  ShowList();
  GameFrame::Restore();
}

// The check for completion follows GameFrame::Open because it asks for isOpen. An empty game is
// left out, as 0 found of 0 would count as complete.
void HiddenGameManager::Open() {
  if (isOpen || IsDecided()) return;
  RevertTolvScrollViewScale();
  GameFrame::Open();
  // The last find is saved a moment before the game is seen to be complete.
  if (!hiddenGameObjects.empty()) CheckAllHiddenGameObjectCollected();
}

void HiddenGameManager::HiddenGameReset() {
  if (IsDecided()) return;
  // Must come first, or a flight still running would go on moving a find that has been put back,
  // and then hide it.
  CancelFlight();
  for (HiddenGameObjects& record : hiddenGameObjects) {
    record.found = false;
    record.HiddenGameObject->position = record.StartPos;
    record.HiddenGameObject->scale = record.StartSize;
    // The flight had switched this off.
    record.HiddenGameObject->Get<Button>()->catchesPointer = true;
    record.HiddenGameObject->Show();
  }
  CurrentSplit = 0;
  ShowList();
  // Comes after the finds are shown, because only hints with an active target are reopened.
  baseHiddenGameHintManager->OnHiddenGameHintReset();
}

bool HiddenGameManager::IsSought(int index) const {
  // With groups of 3, finds 0 to 2 are group 0 and 3 to 5 are group 1, so find 4 counts only while
  // CurrentSplit is 1.
  return index >= 0 && index < std::ssize(hiddenGameObjects) && !hiddenGameObjects[index].found &&
         index / groupSize == CurrentSplit;
}

int HiddenGameManager::CurrentCount() const {
  return static_cast<int>(std::ranges::count(hiddenGameObjects, true, &HiddenGameObjects::found));
}

void HiddenGameManager::OnHiddenObjectCollected(int index) {
  if (!IsSought(index) || IsDecided()) return;
  HiddenGameObjects& record = hiddenGameObjects[index];
  // Set before the flight, so a second tap on the same find is turned away by IsSought.
  record.found = true;
  // Taken before the find moves: WasJustTakenAt compares later taps with the place it left.
  record.takenFrom = record.HiddenGameObject->WorldBounds();
  record.justTaken = true;
  // Saved at the tap, so a find is not lost if the game is left while it is still flying.
  if (!record.flag.empty()) Hub().AddCustomStringToSaveData(record.flag);
  baseHiddenGameHintManager->OnFound(*record.HiddenGameObject);
  Audio::Get().Play("pickup");
  // Each find flies on its own, so a quick next tap on another counts as well.
  ++flying_;
  flights_.push_back(StartRoutine(Flying(index)));
  onFound.Raise(index);
}

Routine HiddenGameManager::Flying(int index) {
  const Ref<Object> thing = hiddenGameObjects[index].HiddenGameObject;
  const Ref<Object> slot = hiddenGameObjects[index].SlotGameObject;
  thing->BringToFront();
  // Taps go through it to the finds it passes over.
  thing->Get<Button>()->catchesPointer = false;
  // Not awaited, so the find grows to one and a half times its size during the first leg.
  tween::Scale(this, thing, thing->scale * 1.5f, kFlightLegSeconds);
  co_await tween::MoveInWorld(this, thing, kShowPlace, kFlightLegSeconds).SetEase(Ease::kInQuad);
  // The slot's place is read when the second leg starts, not at the tap.
  co_await tween::MoveInWorld(this, thing, slot->WorldPosition(), kFlightLegSeconds).SetEase(Ease::kInQuad);
  Land(index);
  // For a tap at 0 s, the find lands at 1 s, is counted as landed at 1.1 s, and its old spot stops
  // forgiving taps at 2.1 s.
  co_await WaitSeconds(kCheckDelay - 2 * kFlightLegSeconds);
  Landed();
  co_await WaitSeconds(kTakenSeconds);
  hiddenGameObjects[index].justTaken = false;
}

bool HiddenGameManager::WasJustTakenAt(Vec2 worldPoint) const {
  // The click blocker asks this before it counts a miss.
  return std::ranges::any_of(hiddenGameObjects, [worldPoint](const HiddenGameObjects& record) {
    return record.justTaken && record.takenFrom.Contains(worldPoint);
  });
}

void HiddenGameManager::Land(int index) {
  hiddenGameObjects[index].HiddenGameObject->Hide();
  if (hiddenGameObjects[index].SlotGameObject) hiddenGameObjects[index].SlotGameObject->Show();
}

// With two finds in the air, the first to land brings the count from 2 to 1 and stops here; the
// second brings it to 0 and moves the game on.
void HiddenGameManager::Landed() {
  // The next group, and the end, wait until the last of the finds in the air is in the list.
  if (flying_ > 0 && --flying_ > 0) return;
  // Flights in their last wait are still running and keep their handles, so that CancelFlight can
  // stop them.
  std::erase_if(flights_, [](const TaskHandle& flight) { return !flight.IsRunning(); });
  AdvanceSplit();
  CheckAllHiddenGameObjectCollected();
}

// Leaves the finds wherever they were in the air. The caller must then place them: a reset puts
// them back, OnDisable moves them into the list.
void HiddenGameManager::CancelFlight() {
  for (TaskHandle& flight : flights_) flight.Stop();
  flights_.clear();
  for (HiddenGameObjects& record : hiddenGameObjects) record.justTaken = false;
  flying_ = 0;
  tween::Kill(this);
}

void HiddenGameManager::OnDisable() {
  GameFrame::OnDisable();
  for (HiddenGameObjects& record : hiddenGameObjects) record.justTaken = false;
  if (flying_ == 0) return;
  // Put away with finds still in the air: they are in the list when it opens again.
  CancelFlight();
  for (int index = 0; index < std::ssize(hiddenGameObjects); ++index) {
    // Found but still active means that the flight was cut short before Land.
    if (hiddenGameObjects[index].found && hiddenGameObjects[index].HiddenGameObject->IsActive()) Land(index);
  }
  // Completion is not checked here; the next Open does that.
  AdvanceSplit();
}

// Takes a find from the save with no flight, sound, event or new saving.
void HiddenGameManager::LoadOnObjectCollected(int index) {
  HiddenGameObjects& record = hiddenGameObjects.at(index);
  record.found = true;
  record.HiddenGameObject->Hide();
  baseHiddenGameHintManager->OnFound(*record.HiddenGameObject);
  AdvanceSplit();
}

void HiddenGameManager::AdvanceSplit() {
  const auto firstMissing = std::ranges::find(hiddenGameObjects, false, &HiddenGameObjects::found);
  if (firstMissing != hiddenGameObjects.end()) {
    // With groups of 3 and find 4 the first missing, this gives 4 / 3 = 1. When nothing is missing
    // the number stays, so the last group remains in view.
    CurrentSplit = static_cast<int>(firstMissing - hiddenGameObjects.begin()) / groupSize;
  }
  ShowList();
}

void HiddenGameManager::ShowList() {
  for (int index = 0; index < std::ssize(hiddenGameObjects); ++index) {
    const HiddenGameObjects& record = hiddenGameObjects[index];
    // Finds of other groups stay in the picture but cannot be tapped yet.
    record.HiddenGameObject->Get<Button>()->SetEnabled(IsSought(index));
    if (record.AlphaSlotObject) record.AlphaSlotObject->SetActive(index / groupSize == CurrentSplit);
    // Callers come here with no find in the air; otherwise its mark would show before it arrives.
    if (record.SlotGameObject) record.SlotGameObject->SetActive(record.found);
  }
}

void HiddenGameManager::CheckAllHiddenGameObjectCollected() {
  if (isOpen && !IsDecided() && CurrentCount() == std::ssize(hiddenGameObjects)) ShowAllFound();
}

void HiddenGameManager::ShowAllFound() {
  // Comes first, because taps, resets and the completion check all turn back once the game is
  // decided.
  Decide();
  ClearPauses();
  HideLevelHint();
  ShowOutOfMovesPanel(false);
  for (Object* control : controls) control->Hide();
  Audio::Get().Play("success");
  CollectObjectPanel->Show();
}

void HiddenGameManager::ShowAllObjectMoveAnimation() {
  CollectObjectPanel->Hide();
  // Completion waits 2 s after the panel is gone; ShowDirectCollect does without the wait.
  After(2, [this] { Complete(); });
}

void HiddenGameManager::ShowDirectCollect() {
  CollectObjectPanel->Hide();
  Complete();
}

void HiddenGameManager::RevertTolvScrollViewScale() {
  if (HiddenGameScrollView) HiddenGameScrollView->RevertPinchZoom();
}

// Shows the hint chosen last. The charge is made in OnClickHintButton, not here.
void HiddenGameManager::HiddenGameHint() { baseHiddenGameHintManager->OnHint(); }

void HiddenGameManager::HiddenGameSkip() {
  // A skip that goes through ends on the same panel as a win, even with finds still missing.
  if (Skip()) ShowAllFound();
}

void HiddenGameManager::HiddenOutOfMovesReset() {
  ClearPauses();
  // Reaches HiddenGameReset through the listener added in OnLoad, along with any other listeners
  // of the event.
  onReset.Raise();
  PlayOn();
}

void HiddenGameManager::HiddenOutOfMovesUnlimited() {
  MakeUnlimited();
  PlayOn();
}

void HiddenGameManager::HiddenOutOfMovesUseHint() {
  onMoreMoves.Raise();
  PlayOn();
  data::analytics::AnalyticsPuzzleMovesBuyMovesUseCoins(Hub().CurrentLevelName, id);
}

}  // namespace tolv::level
