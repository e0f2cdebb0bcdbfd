// Solver: one action, as the hint button or solutions.yaml shows it.

#include "engine/ui/button.h"
#include "engine/ui/pointer.h"
#include "level/core/base_level_manager.h"
#include "level/interaction/closeups/inner_panel_manager.h"
#include "level/interaction/closeups/zoom_shot_manager.h"
#include "level/interaction/frames/frame.h"
#include "level/interaction/hints/base_hint_manager.h"
#include "level/interaction/hints/hint_pointer.h"
#include "level/interaction/inventory/inventory_object_manager.h"
#include "level/interaction/inventory/inventory_slot.h"
#include "playtest/solutions.h"
#include "playtest/solver.h"

namespace tolv::playtest {
namespace {

using level::HintPointer;

constexpr float kLookingSeconds = 0.4f;

// The buttons with which a player agrees to a price.
constexpr std::string_view kConsents[] = {"yes", "confirm", "answers.accept"};

void AgreeIfAsked(Driver& driver) {
  driver.Wait(kLookingSeconds);
  for (const std::string_view name : kConsents) {
    if (!driver.PointOn(name)) continue;
    driver.Tap(name);
    return driver.Wait(kLookingSeconds);
  }
}

bool IsWon(const Object& board) {
  const level::Frame* frame = board.FindAbove<level::Frame>();
  return frame && frame->IsDecided();
}

}  // namespace

std::string Solver::FollowHint() {
  const Ref<level::BaseHintManager> hints = Hub().baseHintManager;
  // What was due when the button was seen, such as a cut scene that waited for a close-up to shut, may cover it now.
  std::optional<Vec2> point;
  std::optional<Vec2> before;
  const bool steady = driver_.WaitFor(
      [&] {
        before = std::exchange(point, Pointer::Get().PointOn(hints->HintButton->Self()));
        return point && before;
      },
      kLookingSeconds);
  if (!steady) Settle();
  if (completed_ || !CanPressHint()) return {};
  // Where the button is on top now: a line that comes up in this very frame takes the tap instead, and the solver gets
  // through it before it tries again.
  const auto button = Pointer::Get().PointOn(hints->HintButton->Self());
  if (!button) return {};
  driver_.Tap(*button);
  AgreeIfAsked(driver_);
  if (!hints || completed_) return {};
  if (hints->IsShowingHint) {
    hintFollowed_ = DescribeHint(hints->HintIndex);
    driver_.Note("hint " + hintFollowed_);
  }

  const Ref<HintPointer> pointer = hints->pointer;
  if (pointer->HandGameObject->IsVisible()) return FollowHand();
  // The crescent's spark may be on its way, or a pop-up may explain the hint or show a picture of the answer.
  const bool covered = !CanPressHint();
  const bool refused = covered && !hints->IsShowingHint && !IsBusy();
  if (covered) Settle();
  if (!pointer || completed_) return {};
  if (pointer->HintGameObject->IsVisible()) return TapAt(pointer->HintGameObject->WorldPosition());
  return refused ? DoUnaided() : SolveBoard();
}

// A player who cannot pay for an explanation works the step out alone.
std::string Solver::DoUnaided() {
  level::HintClueObjects* hint = Hub().baseHintManager->GetHintClueObject(Hub().baseHintManager->HintIndex);
  if (auto* guide = Hub().Self().Get<level::HintGuide>(); guide && hint) hint = guide->WayTo(*hint);
  if (!hint) return {};
  driver_.Note("cannot pay for hint " + DescribeHint(hint->UniqueID));

  const level::InventorySlot* slot = Hub().inventoryObjectManager->SlotHolding(hint->InventoryObjectUniqueID);
  const auto item = slot ? Pointer::Get().PointOn(slot->Self()) : std::nullopt;
  const auto target = hint->button ? Pointer::Get().PointOn(*hint->button) : std::nullopt;
  if (item && hint->button && hint->hintType == level::HintType::Inventory) {
    return DragItem(*item, target.value_or(hint->button->WorldBounds().Center()));
  }
  return item || target ? TapAt(item ? *item : *target) : SolveBoard();
}

std::string Solver::FollowHand() {
  const Ref<HintPointer> pointer = Hub().baseHintManager->pointer;
  const Vec2 from = pointer->HintGameObject->WorldPosition();
  Picture("drag");
  driver_.Expect("the hand to arrive", [&] { return !pointer || !pointer->HandGameObject->IsVisible(); });
  if (!pointer || completed_) return {};
  const Vec2 to = pointer->HandGameObject->WorldPosition();
  if (!CanPressHint()) Settle();
  return completed_ ? "" : DragItem(from, to);
}

std::string Solver::DragItem(Vec2 from, Vec2 to) {
  // An item leaves the bar sideways; up or down would scroll it.
  constexpr Vec2 kOutOfTheBar{140, 0};
  PutTaskCardAway();
  driver_.DragAlong({from, from + kOutOfTheBar, to}, 0.15f);
  return fmt::format("drag to {:.0f} {:.0f} after {} steps", to.x, to.y, stepsBefore_);
}

std::string Solver::TapAt(Vec2 place) {
  PutTaskCardAway();
  PutRemarkAwayFrom(place);
  const Object* target = Pointer::Get().HandlerAt(place, PointerKind::kTap);
  if (!target) target = Pointer::Get().TargetAt(place);
  const std::string action = fmt::format("tap {} after {} steps", target ? target->Path() : "nothing", stepsBefore_);
  Picture(target ? target->name : "nothing");
  driver_.Tap(place);
  return action;
}

std::string Solver::SolveBoard() {
  if (Object* skip = options_.skip ? FrameButton("skip") : nullptr) {
    const std::string action = "skip " + skip->Path();
    Picture("skip");
    TapOn(driver_, *skip);
    AgreeIfAsked(driver_);
    return action;
  }

  const Solution solution = FindSolution();
  if (!solution.board) {
    if (CanPressHint() || !FrameButton("skip")) return {};
    driver_.Fail(fmt::format("solutions.yaml has no entry for {}", FrameButton("skip")->Path()));
  }
  const Ref<Object> board = solution.board;
  const std::string action = fmt::format("solve {} after {} steps", board->Path(), stepsBefore_);
  driver_.Note(action);
  Picture(board->name);
  // A solution starts from the board as it is laid out, which an earlier try has upset.
  if (Object* reset = boardsTried_.insert(action).second ? nullptr : FrameButton("reset")) {
    TapOn(driver_, *reset);
    AgreeIfAsked(driver_);
  }

  const auto ready = [&] {
    const auto open = [&] { return !completed_ && board && board->IsVisible() && !IsWon(*board); };
    for (waited_ = 0; open() && (GetThroughStory() || IsBusy());) WaitAMoment();
    return open();
  };
  ActionList(driver_, board, ready).Run(solution.actions);
  if (!completed_) Picture("entered");
  // Wins take a moment to be acted on.
  if (options_.resume != Resume::kAtOnce) driver_.WaitFor([&] { return completed_ || !board || IsBusy(); }, 1.5f);
  return action;
}

std::string Solver::LeaveCloseUp() {
  const level::BaseLevelManager& hub = Hub();
  const Button* close = hub.GetIsInZoomShot()     ? hub.zoomShotManager->zoomShotFramePanel.closeButton.Get()
                        : hub.GetIsInInnerPanel() ? hub.innerPanelManager->innerPanelFrame.closeButton.Get()
                                                  : nullptr;
  const auto point = close ? Pointer::Get().PointOn(close->Self()) : std::nullopt;
  if (!point) return {};
  driver_.Note("the hint button shows nothing in the close-up");
  Picture("no_hint");
  driver_.Tap(*point);
  return "leave a close-up";
}

Solver::Solution Solver::FindSolution() const {
  for (const auto& [name, actions] : solutions_.Members()) {
    for (Object* board : driver_.FindAll(name)) {
      if (!IsWon(*board) && Pointer::Get().PointOn(*board)) return {board, actions};
    }
  }
  return {};
}

Object* Solver::FrameButton(std::string_view name) const {
  for (Object* button : driver_.FindAll(name)) {
    const level::Frame* frame = button->FindAbove<level::Frame>();
    if (frame && frame->IsOpen() && !frame->IsDecided() && Pointer::Get().PointOn(*button)) return button;
  }
  return nullptr;
}

}  // namespace tolv::playtest
