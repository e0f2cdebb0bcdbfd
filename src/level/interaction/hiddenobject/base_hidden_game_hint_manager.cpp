/*
 * Chooses the first open hint of a hidden-object game, charges for it and has the level's pointer
 * show it. A click on the hint button stores the chosen id in HintIndex, and OnHint looks the hint
 * up again from there, so it can also be shown without a new charge. The game reports finds
 * through OnFound and resets through OnHiddenGameHintReset, which close and reopen the hints.
 */
#include "level/interaction/hiddenobject/base_hidden_game_hint_manager.h"

#include "engine/ui/button.h"
#include "level/core/base_level_manager.h"
#include "level/core/economy/tolv_game_manager.h"
#include "level/core/main_container_level_manager.h"
#include "level/interaction/hiddenobject/hidden_game_manager.h"
#include "level/interaction/hints/base_hint_manager.h"
#include "level/interaction/hints/hint_pointer.h"

namespace tolv::level {
namespace {

// Within the middle three fifths of the screen.
bool IsWellInView(const Object& thing) {
  // Measured from the middle: on a root 1000 wide, x may lie up to 300 to either side, which is
  // 600 of 1000.
  const Vec2 reach = World::Get().Root().Size() * 0.3f;
  const Vec2 place = thing.WorldPosition();
  return std::abs(place.x) < reach.x && std::abs(place.y) < reach.y;
}

}  // namespace

TOLV_COMPONENT(BaseHiddenGameHintManager);

void BaseHiddenGameHintManager::Describe(Description& d) {
  LevelComponent::Describe(d);
  TOLV_FIELDS(hintClueObjects, FinalPos);
  TOLV_OPERATIONS(OnClickHintButton, OnHint);
}

void BaseHiddenGameHintManager::OnLoad(Problems& problems) {
  game_ = Self().Get<HiddenGameManager>();
  if (!game_ || !game_->finds) return problems.Add(Self().where, "these hints belong to a hidden-object game");
  for (HintClueObjects& hint : hintClueObjects) {
    const bool glides = hint.hintType == HintType::Custom;
    // OnHint uses SolvingHintID as an index into FinalPos without a check of its own, so a bad one
    // is reported here.
    if (!hint.button || (glides && (hint.SolvingHintID < 0 || hint.SolvingHintID >= std::ssize(FinalPos)))) {
      problems.Add(Self().where, fmt::format("hint {} has nothing to point at", hint.UniqueID));
    } else if (Button* button = hint.button->Get<Button>(); button && !glides) {
      button->onClick.Add(this, [this, thing = hint.button] { OnFound(*thing); });
    }
  }
  // With no hints listed, each find gets one. No click is added for these, as the game itself
  // calls OnFound when a find is taken.
  if (!hintClueObjects.empty()) return;
  for (Object* thing : game_->finds->Children()) {
    HintClueObjects& hint = hintClueObjects.emplace_back();
    hint.UniqueID = thing->SiblingIndex();
    hint.button = thing;
    hint.hintType = HintType::DirectCollect;
  }
}

HintClueObjects* BaseHiddenGameHintManager::GetHintClueObject(int id) {
  // If two hints share an id, the first in the list is taken.
  const auto found = std::ranges::find(hintClueObjects, id, &HintClueObjects::UniqueID);
  return found == hintClueObjects.end() ? nullptr : &*found;
}

HintClueObjects* BaseHiddenGameHintManager::GetCurrentHintInOrder() {
  // List order is hint order. A hint whose target is hidden is passed over, so it does not hold up
  // those behind it.
  const auto found = std::ranges::find_if(
      hintClueObjects, [](const HintClueObjects& hint) { return !hint.IsCompleted && hint.button->IsActive(); });
  return found == hintClueObjects.end() ? nullptr : &*found;
}

void BaseHiddenGameHintManager::OnClickHintButton() {
  const HintClueObjects* hint = GetCurrentHintInOrder();
  if (!hint) return;
  HintIndex = hint->UniqueID;
  // A hint that is free or already marked as shown costs nothing.
  if (!hint->IsFreeHint && !hint->IsShown) {
    TolvGameManager& economy = *Hub().mainContainerLevelManager->GameManager;
    economy.OnHintUsed();
    economy.OnCoinUsed(BaseTolvCommonClass::LEVEL_MINI_GAME_HINT_GOLD_COIN_COUNT);
  }
  OnHint();
}

void BaseHiddenGameHintManager::OnHint() {
  const HintClueObjects* hint = GetHintClueObject(HintIndex);
  if (!hint || !Hub().baseHintManager) return;
  const bool glides = hint->hintType == HintType::Custom;
  // A zoomed picture may have the target outside the view. A gliding hand needs both its ends in
  // sight, so there the zoom is always taken back.
  if (glides || !IsWellInView(*hint->button)) game_->RevertTolvScrollViewScale();
  HintPointer& pointer = *Hub().baseHintManager->pointer;
  if (glides) {
    pointer.GlideHand(*hint->button, FinalPos[hint->SolvingHintID]);
  } else {
    pointer.ShowMarkerOn(*hint->button);
  }
}

void BaseHiddenGameHintManager::OnFound(const Object& thing) {
  Hub().HideHintGameObject();
  for (HintClueObjects& hint : hintClueObjects) {
    // The search goes on after a match, since several hints may point at one thing.
    if (hint.button.Get() != &thing) continue;
    hint.IsCompleted = true;
    // Goes one step deep: if hint 1 lists 2 and hint 2 lists 3, finding the target of 1 completes
    // 1 and 2, but not 3.
    for (const int id : hint.OrderIDs) {
      if (HintClueObjects* other = GetHintClueObject(id)) other->IsCompleted = true;
    }
  }
}

void BaseHiddenGameHintManager::OnHiddenGameHintReset() {
  Hub().HideHintGameObject();
  for (HintClueObjects& hint : hintClueObjects) {
    // Depends on the finds being shown again first, as HiddenGameReset does; a hint whose target
    // is still hidden keeps its state.
    if (hint.button->IsActive()) hint.IsCompleted = false;
  }
}

}  // namespace tolv::level
