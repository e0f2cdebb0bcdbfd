/*
 * Carries a thing along with the player's pointer and puts it back afterwards. Beginning a drag
 * records its place and scale and sets away_, and PutDown undoes that, either at the end of the
 * flight home or at once when a target calls OnDropped. HiddenObjectItem shows its text on top of
 * the same drag.
 */
#include "level/interaction/hiddenobject/hidden_object_item.h"

#include "level/core/base_level_manager.h"

namespace tolv::level {
namespace {

constexpr Vec2 kLift{0, 100};
constexpr int kHeldOrder = 550;

}  // namespace

TOLV_COMPONENT(HiddenObjectItemDrag);
TOLV_COMPONENT(HiddenObjectItem);

void HiddenObjectItemDrag::Describe(Description& d) {
  LevelComponent::Describe(d);
  TOLV_FIELDS(CanDrag, dragScale, hitPadding);
}

void HiddenObjectItemDrag::OnBeginDrag(const PointerEvent&) {
  away_ = true;
  home_ = Self().position;
  restScale_ = Self().scale;
  Self().scale *= dragScale;
  Canvas& canvas = Self().GetOrAdd<Canvas>();
  canvas.order = kHeldOrder;
  canvas.SetEnabled(true);
  Hub().HideHintGameObject();
}

void HiddenObjectItemDrag::OnDrag(const PointerEvent& event) { Self().SetWorldPosition(event.position + kLift); }

void HiddenObjectItemDrag::OnEndDrag(const PointerEvent&) {
  if (!IsDropped) tween::Move(this, &Self(), home_, 0.25f).SetEase(Ease::kInQuad).Then([this] { PutDown(); });
}

void HiddenObjectItemDrag::OnDropped() {
  IsDropped = true;
  Self().Hide();
  PutDown();
}

void HiddenObjectItemDrag::PutDown() {
  // OnDropped also comes without a drag, when a target is restored; home_ and restScale_ are then
  // not recorded and must not be applied.
  if (!std::exchange(away_, false)) return;
  Self().position = home_;
  Self().scale = restScale_;
  Self().Get<Canvas>()->SetEnabled(false);
}

void HiddenObjectItem::OnTap(const PointerEvent&) {
  if (!LocalizationText.empty()) Hub().ShowAlphaText(LocalizationText);
}

void HiddenObjectItem::OnBeginDrag(const PointerEvent& event) {
  HiddenObjectItemDrag::OnBeginDrag(event);
  OnTap(event);
}

}  // namespace tolv::level
