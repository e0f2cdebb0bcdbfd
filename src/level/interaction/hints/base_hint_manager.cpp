/*
 * Loads and checks a level's hint records, wires the buttons that use them, and answers which hint
 * is next. OnLoad completes the records before checking them, since the checks and the later
 * lookups go through the same list. OnStart then connects targets, close buttons, the pointer and
 * the explanation to the choice and completion methods. Hints are found by id or by list position,
 * where HintBGStartIndex divides the list into rooms. Ask lets a level's own routing answer a
 * question before the standard answer is used.
 */
#include "level/interaction/hints/base_hint_manager.h"

#include <algorithm>

#include "engine/ui/button.h"
#include "engine/ui/pointer.h"
#include "level/core/base_level_manager.h"
#include "level/core/save/save_manager.h"
#include "level/core/tolv_audio_manager.h"
#include "level/interaction/closeups/inner_panel_manager.h"
#include "level/interaction/closeups/zoom_shot_manager.h"
#include "level/interaction/hints/hint_explanation.h"
#include "level/interaction/hints/hint_pointer.h"
#include "level/interaction/inventory/inventory_object_manager.h"

namespace tolv::level {
namespace {

// Every hint id that a record names.
std::vector<int> NamedHints(const HintClueObjects& hint) {
  // The result may hold kNoHint and repeated ids; checkId passes over kNoHint.
  std::vector<int> ids = hint.OrderIDs;
  ids.insert(ids.end(), {hint.RedirectHintID, hint.NextHintID, hint.BackHintID});
  for (const HintRedirectID& redirect : hint.RedirectHints) ids.push_back(redirect.HintID);
  for (const CustomHintRedirectID& redirect : hint.CustomRedirectHints) {
    ids.insert(ids.end(), {redirect.CheckHintID, redirect.RedirectHintID});
  }
  return ids;
}

bool NeedsTarget(HintType type) {
  return type == HintType::BG || type == HintType::ZoomShot || type == HintType::DirectCollect;
}

bool NeedsItem(HintType type) { return type == HintType::Inventory || type == HintType::InnerPanel; }

}  // namespace

TOLV_COMPONENT(BaseHintManager);

void BaseHintManager::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(HintButton, pointer, explanation, freeTag, ExtraButtons, HideHintButtons, hintClueObjects,
              HintBGStartIndex, dynamicOrderList, ImageDynamicOrderList);
  TOLV_OPERATIONS(OnClickHintButton, OnCloseButtonClicked, SelectHint, HideHintGameObject, CompleteGivenHints,
                  OnHintObjectSolved, OnHint);
}

void BaseHintManager::OnLoad(Problems& problems) {
  for (HintClueObjects& hint : hintClueObjects) {
    // A hint without a group becomes a group of one, so code that walks OrderIDs reaches the hint
    // itself without a special case.
    if (hint.OrderIDs.empty()) hint.OrderIDs = {hint.UniqueID};
  }
  CheckHints(problems);
  CheckRooms(problems);
  // HintRouting is an interface beside Component, so the cast goes across to what router_ can
  // hold; Ask casts back the same way.
  if (auto* routing = Hub().Self().FindBelow<HintRouting>()) router_ = dynamic_cast<Component*>(routing);
}

void BaseHintManager::CheckHints(Problems& problems) {
  const auto checkId = [&](const std::string& who, int id) {
    if (id == kNoHint || GetHintClueObject(id)) return;
    problems.Add(Self().where, fmt::format("{} names hint {}, which the level lacks", who, id));
  };
  InventoryObjectManager* items = Hub().inventoryObjectManager;
  for (HintClueObjects& hint : hintClueObjects) {
    const std::string who = fmt::format("hint {} '{}'", hint.UniqueID, hint.Name);
    const auto refuse = [&](std::string_view fault) { problems.Add(Self().where, fmt::format("{} {}", who, fault)); };
    // The lookup returns the first record with an id. For a second record with the same id it
    // yields the earlier one, so the addresses differ.
    if (GetHintClueObject(hint.UniqueID) != &hint) refuse("has the id of an earlier hint");
    if (NeedsTarget(hint.hintType) && !hint.button) refuse("has nothing to point at");
    if (NeedsItem(hint.hintType) && !(items && items->FindInventoryObject(hint.InventoryObjectUniqueID))) {
      refuse(fmt::format("names item {}, which the level lacks", hint.InventoryObjectUniqueID));
    }
    for (const int id : NamedHints(hint)) checkId(who, id);
  }
  const auto checkConfigurations = [&](const auto& configurations) {
    for (const auto& configuration : configurations) {
      checkId("an explanation", configuration.CheckHintID);
      checkId("an explanation", configuration.RedirectID);
    }
  };
  checkConfigurations(dynamicOrderList);
  checkConfigurations(ImageDynamicOrderList);
}

void BaseHintManager::CheckRooms(Problems& problems) const {
  if (HintBGStartIndex.empty()) return;
  // There must be one entry more than there are rooms, and a level without BGs counts as one room.
  // Three rooms could have {0, 4, 9, 12} with at least 12 hints in the list. Equal neighbours are
  // accepted and make a room with no hints of its own.
  const bool fits = HintBGStartIndex.size() == std::max<size_t>(Hub().BGs.size(), 1) + 1 &&
                    std::ranges::is_sorted(HintBGStartIndex) && HintBGStartIndex.front() >= 0 &&
                    HintBGStartIndex.back() <= std::ssize(hintClueObjects);
  if (!fits) problems.Add(Self().where, "HintBGStartIndex needs a rising list position for each room, and an end");
}

void BaseHintManager::OnCreate() { SaveManager::Get().LoadHintData(Hub().GetFolderName()); }

void BaseHintManager::OnEnable() { LoadShownHints(); }

void BaseHintManager::OnStart() {
  const auto onClick = [this](Button* button, std::function<void()> call) {
    if (button) button->onClick.Add(this, std::move(call));
  };
  for (HintClueObjects& hint : hintClueObjects) {
    // Tapping the place where an item belongs must not count as having used the item.
    if (!hint.button || (hint.hintType == HintType::Inventory && hint.IsLast)) continue;
    // The handler keeps a reference into hintClueObjects, so the vector must not grow or be
    // reordered once this has run.
    onClick(hint.button->Get<Button>(), [this, &hint] { OnHintObjectClicked(hint); });
  }

  const auto stepBack = [this] { OnCloseButtonClicked(); };
  if (ZoomShotManager* shots = Hub().zoomShotManager) onClick(shots->zoomShotFramePanel.closeButton, stepBack);
  if (InnerPanelManager* panels = Hub().innerPanelManager) onClick(panels->innerPanelFrame.closeButton, stepBack);
  for (Button* button : ExtraButtons) onClick(button, stepBack);
  for (Button* button : HideHintButtons) onClick(button, [this] { HideHintGameObject(); });
  onClick(HintButton, [this] {
    if (const auto sounds = TolvAudioManager::Instance()) sounds->PlayHintClickSound();
    OnClickHintButton();
  });

  if (pointer) pointer->onBusy.Add(this, [this](bool busy) { Hub().SetInventoryCanvasState(busy); });
  if (pointer) pointer->onLost.Add(this, [this] { AnswerAgain(); });
  // A press anywhere cancels the repeat of a hint that the level had set aside, so that an old
  // answer doesn't appear after the player has moved on.
  Pointer::Get().anyDown.Add(this, [this](const PointerEvent&) {
    touchedSincePress_ = true;
    answerAgain_ = false;
  });
  if (explanation) {
    // Closing the explanation also drops the configuration chosen for it, so that it can't carry
    // over to the next hint.
    explanation->onClosed.Add(this, [this] {
      IsShowingHint = false;
      newHint_ = {};
    });
  }
}

HintClueObjects* BaseHintManager::GetHintClueObject(int id) {
  const auto found = std::ranges::find(hintClueObjects, id, &HintClueObjects::UniqueID);
  return found == hintClueObjects.end() ? nullptr : &*found;
}

HintClueObjects* BaseHintManager::GetCurrentHintInOrder() { return GetCurrentHintInOrder(Hub().CurrentBGIndex); }

HintClueObjects* BaseHintManager::GetCurrentHintInOrder(int room) {
  const bool byRoom = !HintBGStartIndex.empty();
  // The last entry is an end, not a room, but it is let through: the search then starts at the end
  // and finds nothing.
  if (byRoom && (room < 0 || room >= std::ssize(HintBGStartIndex))) return nullptr;
  const int end = byRoom ? HintBGStartIndex.back() : static_cast<int>(hintClueObjects.size());
  // The search runs to the end of the last room, not of the given one. With {0, 4, 9, 12}, room 1
  // looks at positions 4 to 11, so it may return a hint of room 2 but not one left open in room 0.
  // Without room positions the whole list is searched and the room is ignored.
  for (int position = byRoom ? HintBGStartIndex[room] : 0; position < end; ++position) {
    if (!hintClueObjects[position].IsCompleted) return &hintClueObjects[position];
  }
  return nullptr;
}

int BaseHintManager::RoomOf(const HintClueObjects& hint) const {
  // The position comes from the record's address, so the argument must be an element of
  // hintClueObjects and not a copy. With {0, 4, 9, 12}, position 4 belongs to room 1, because each
  // range leaves out its end.
  const auto position = &hint - hintClueObjects.data();
  for (int room = 0; room + 1 < std::ssize(HintBGStartIndex); ++room) {
    if (HintBGStartIndex[room] <= position && position < HintBGStartIndex[room + 1]) return room;
  }
  // A hint outside every room's range belongs where its target is, or else here.
  for (int room = 0; hint.button && room < std::ssize(Hub().BGs); ++room) {
    if (hint.button->IsUnder(*Hub().BGs[room])) return room;
  }
  return Hub().CurrentBGIndex;
}

// An unknown id, kNoHint included if no record bears it, counts as not completed.
bool BaseHintManager::IsCompleted(int id) {
  const HintClueObjects* hint = GetHintClueObject(id);
  return hint && hint->IsCompleted;
}

void BaseHintManager::Ask(Question question, HintClueObjects* hint, const std::function<void()>& base) {
  // These questions choose where the hint leads. Once a press has given up on the router, they go
  // straight to the standard answer, while the other questions still reach the router.
  const bool choosing = question == Question::kRoom || question == Question::kZoomShot ||
                        question == Question::kInnerPanel || question == Question::kZoomShotInventory ||
                        question == Question::kZoomShotSolving;
  auto* routing = dynamic_cast<HintRouting*>(router_.Get());
  if (!routing || (choosing && fellBack_)) return base();
  // The router receives the standard answer as a call, so it can take over the question or pass it
  // back.
  routing->Route(question, hint, base);
}

}  // namespace tolv::level
