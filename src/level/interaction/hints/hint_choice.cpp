// BaseHintManager: from a press of the hint button to the hint that is shown.

#include "data/data_manager.h"
#include "engine/ui/button.h"
#include "level/core/base_level_manager.h"
#include "level/core/economy/tolv_game_manager.h"
#include "level/core/main_container_level_manager.h"
#include "level/interaction/closeups/inner_panel_manager.h"
#include "level/interaction/closeups/zoom_shot_manager.h"
#include "level/interaction/hints/base_hint_manager.h"
#include "level/interaction/hints/hint_pointer.h"
#include "level/interaction/inventory/inventory_object_manager.h"

namespace tolv::level {
namespace {

// How long the tag of a hint that cost nothing stands by the button.
constexpr float kFreeTagSeconds = 2.2f;

// The first configuration at one of these positions that `applies`. Positions outside the list are passed over.
template <class Configuration, class Test>
Configuration* FirstConfiguration(std::vector<Configuration>& all, const std::vector<int>& positions, Test applies) {
  // The order of `positions` decides, not the order of the list: with positions {5, 0} and a list
  // of two, 5 is passed over and 0 is tested. The result points into `all`, so it holds only while
  // that vector is not resized.
  for (const int position : positions) {
    if (position >= 0 && position < std::ssize(all) && applies(all[position])) return &all[position];
  }
  return nullptr;
}

}  // namespace

// Also runs inside a press, when RouteOnFrom passes a completed hint. `newHint_` has to be emptied
// before the choice, or a configuration left from an earlier choice would decide in ShowPopUpHint
// whether this one is priced.
void BaseHintManager::OnClickHintButton() {
  if (!Hub().GetCanShowHint()) return;
  touchedSincePress_ = false;
  HideHintGameObject();
  IsShowingHint = false;
  newHint_ = {};
  ShowHint();
}

// The cursor goes back to the hint named by `BackHintID`. Dropping `IsRedirect` keeps a pending
// room change or close from being carried out by the next display.
void BaseHintManager::OnCloseButtonClicked() {
  HideHintGameObject();
  SelectHint(SelectedHint ? SelectedHint->BackHintID : kNoHint);
  IsShowingHint = false;
  IsRedirect = false;
}

// In a close-up the level is asked about the cursor; without a cursor there is nothing to ask
// about, and the engine goes on by itself.
void BaseHintManager::ShowHint() {
  const bool inZoomShot = Hub().GetIsInZoomShot();
  if (inZoomShot || Hub().GetIsInInnerPanel()) {
    if (!SelectedHint) return ShowCloseUpHint(inZoomShot);
    return Ask(inZoomShot ? Question::kZoomShot : Question::kInnerPanel, SelectedHint,
               [this, inZoomShot] { ShowCloseUpHint(inZoomShot); });
  }
  HintClueObjects* next = GetCurrentHintInOrder();
  // Set before the level is asked, because OnHint looks its hint up by `HintIndex`.
  if (next) HintIndex = next->UniqueID;
  Ask(Question::kRoom, next, [this] { ShowBGHint(); });
}

// With a guide, the hint chosen here can differ from the one that the level was asked about in
// ShowHint.
void BaseHintManager::ShowBGHint() {
  HintClueObjects* next = Guide() ? Guide()->NextHint() : GetCurrentHintInOrder();
  if (next && !ShowDiverted(*next)) ShowPopUpHint(next);
}

// A cursor with a `NextHintID` keeps to its own chain even where there is a guide. The guide takes
// over when there is no cursor or its chain has ended.
void BaseHintManager::ShowCloseUpHint(bool inZoomShot) {
  // Without a cursor only a guide can go on. Past this line an unguided call has a cursor, which
  // the lines below rely on when they dereference it.
  if (SelectedHint ? !SelectedHint->CanClick : !Guide()) return;
  const bool guided = Guide() && (!SelectedHint || SelectedHint->NextHintID == kNoHint);
  if (!guided && (SelectedHint->IsClose || SelectedHint->NextHintID == kNoHint)) return ShowCloseButton();
  HintClueObjects* next = guided ? Guide()->NextHint() : GetHintClueObject(SelectedHint->NextHintID);
  // A null way means that the open close-up must be closed first, so the close button is the hint.
  if (guided && (!next || !Guide()->WayTo(*next))) return ShowCloseButton();
  if (!next || ShowDiverted(*next)) return;

  // Only a zoom shot puts these questions to the level; in an inner panel the engine's own answer
  // runs directly.
  const auto ask = [&](Question question, const std::function<void()>& base) {
    inZoomShot ? Ask(question, next, base) : base();
  };
  switch (next->hintType) {
    case HintType::Nothing: return;
    // Unguided, the target lies behind the close-up, so OnHint is told to close it first. Guided,
    // OnHint asks WayTo for the next step instead.
    case HintType::BG: return ShowPopUpHint(next, !guided);
    case HintType::Inventory: return ask(Question::kZoomShotInventory, [&] { ShowCloseUpItemHint(*next); });
    case HintType::Solving: return ask(Question::kZoomShotSolving, [&] { ShowPopUpHint(next); });
    default: return ShowPopUpHint(next);
  }
}

// An item in hand is pointed at. One with a count of 0 is replaced by the hint that leads to it,
// with a redirect, since that may lie in another room. An item that the inventory does not know
// shows nothing.
void BaseHintManager::ShowCloseUpItemHint(HintClueObjects& next) {
  const InventoryObjects* kind = Hub().inventoryObjectManager->FindInventoryObject(next.InventoryObjectUniqueID);
  if (!kind) return;
  if (kind->CurrentCount > 0) return ShowPopUpHint(&next);
  ShowPopUpHint(next.RedirectHintID == kNoHint ? GetCurrentHintInOrder() : GetHintClueObject(next.RedirectHintID),
                true);
}

// The first list that is not empty wins, so a hint with both `RedirectHints` and text
// configurations uses only the redirects. True means that the display has been dealt with, even if
// it came back to `next` itself; the caller must not show it again.
bool BaseHintManager::ShowDiverted(HintClueObjects& next) {
  if (!next.RedirectHints.empty()) {
    ShowAutoRedirectHint(next);
  } else if (!next.CustomRedirectHints.empty()) {
    ShowAutoCustomRedirectHint(next);
  } else if (!next.HintOrderConfigShowingID.empty()) {
    ShowNewHint(next);
  } else if (!next.ImageHintOrderConfigShowingID.empty()) {
    ShowImageNewHint(next);
  } else {
    return false;
  }
  return true;
}

// The first uncompleted entry wins: with entries 4 and 7 and only 4 completed, 7 is shown. Once
// all are completed, the hint itself is.
void BaseHintManager::ShowAutoRedirectHint(HintClueObjects& next) {
  for (const HintRedirectID& redirect : next.RedirectHints) {
    if (!IsCompleted(redirect.HintID)) return ShowPopUpHint(GetHintClueObject(redirect.HintID), redirect.IsRedirect);
  }
  ShowPopUpHint(&next);
}

void BaseHintManager::ShowAutoCustomRedirectHint(HintClueObjects& next) {
  for (const CustomHintRedirectID& redirect : next.CustomRedirectHints) {
    if (IsCompleted(redirect.CheckHintID)) continue;
    return ShowPopUpHint(GetHintClueObject(redirect.RedirectHintID), redirect.IsRedirect);
  }
  ShowPopUpHint(&next);
}

// The chosen configuration stays in `newHint_` for two later steps: ShowPopUpHint reads its
// counter for the price, and OnHint takes it for the display.
void BaseHintManager::ShowNewHint(HintClueObjects& next) {
  newHint_.text = FirstConfiguration(dynamicOrderList, next.HintOrderConfigShowingID, [this](const auto& candidate) {
    const HintClueObjects* shown = GetHintClueObject(candidate.RedirectID);
    return !IsCompleted(candidate.CheckHintID) && shown && !shown->IsOpenedZS;
  });
  ShowPopUpHint(newHint_.text ? GetHintClueObject(newHint_.text->RedirectID) : &next);
}

void BaseHintManager::ShowImageNewHint(HintClueObjects& next) {
  newHint_.image = FirstConfiguration(ImageDynamicOrderList, next.ImageHintOrderConfigShowingID,
                                      [this](const auto& candidate) { return !IsCompleted(candidate.CheckHintID); });
  ShowPopUpHint(newHint_.image ? GetHintClueObject(newHint_.image->RedirectID) : &next);
}

void BaseHintManager::ShowPopUpHint(HintClueObjects* next, bool redirect) {
  if (next) IsRedirect = redirect;
  ShowPopUpHint(next);
}

void BaseHintManager::ShowPopUpHint(HintClueObjects* next) {
  if (!next) return;
  // A completed hint is not displayed; it becomes the cursor and the choice starts again from
  // there.
  if (next->IsCompleted) return RouteOnFrom(*next);

  HintIndex = next->UniqueID;
  MainContainerLevelManager* container = Hub().mainContainerLevelManager;
  // A use is counted once per hint: OnHint sets `IsShown`, so pressing again for the same hint
  // counts nothing more. Free hints and repeated answers are left out as well.
  if (container && container->GameManager && !next->IsFreeHint && !next->IsShown && !answeringAgain_) {
    container->GameManager->OnHintUsed();
    container->GameManager->OnCoinUsed(data::DataManager::Get().wallet.getLevelHintCount());
  }

  constexpr int kPointedAt = HintOrderConfiguration::kPointedAt;
  const bool priced = (newHint_.text && newHint_.text->HintInterchangeId != kPointedAt) ||
                      (newHint_.image && newHint_.image->HintInterchangeId != kPointedAt);
  // Once it is paid for, the container calls OnHint.
  if (priced && container && answeringAgain_) return;
  // `HintIndex` and `newHint_` stay as they are meanwhile, since OnHint reads both when the
  // container calls it.
  if (priced && container) return container->OnClickHintButton();
  OnHint();
  if (freeTag && !answeringAgain_) {
    freeTag->Hide();
    freeTag->Show();
    After(kFreeTagSeconds, [tag = freeTag] {
      if (tag) tag->Hide();
    });
  }
}

// Recursive through OnClickHintButton and ShowPopUpHint. `passed_` holds the ids met during one
// press. If 3 leads to 5 and 5 back to 3, the second meeting with 3 sets `fellBack_` and starts
// over with {3}; another repeat then ends the press with nothing shown. That bounds the recursion.
void BaseHintManager::RouteOnFrom(HintClueObjects& completed) {
  // Read before the id is added: only the outermost call finds the list empty, and only it may
  // clear the state that the nested calls share.
  const bool outermost = passed_.empty();
  SelectedHint = &completed;
  if (!Contains(passed_, completed.UniqueID)) {
    passed_.push_back(completed.UniqueID);
    OnClickHintButton();
  } else if (!fellBack_) {
    // The route goes in a circle: try once more without the level's tables.
    fellBack_ = true;
    passed_ = {completed.UniqueID};
    OnClickHintButton();
  }
  if (outermost) {
    passed_.clear();
    fellBack_ = false;
  }
}

HintGuide* BaseHintManager::Guide() const { return Hub().Self().Get<HintGuide>(); }

// Meant for an open close-up: whatever is not a zoom shot is taken for an inner panel.
void BaseHintManager::ShowCloseButton() {
  Hub().GetIsInZoomShot() ? ShowZoomShotCloseButton() : ShowInnerPanelCloseButton();
}

void BaseHintManager::ShowZoomShotCloseButton() {
  pointer->ShowMarkerOn(Hub().zoomShotManager->zoomShotFramePanel.closeButton->Self());
}

void BaseHintManager::ShowInnerPanelCloseButton() {
  pointer->ShowMarkerOn(Hub().innerPanelManager->innerPanelFrame.closeButton->Self());
}

}  // namespace tolv::level
