/*
 * Moves an item's picture between the scene and its slot with a single tween, flight_, which Hide
 * or a new FlyTo first brings to its end.
 */
#include "level/interaction/inventory/inventory_item.h"

#include "engine/render/image.h"

namespace tolv::level {

TOLV_COMPONENT(InventoryItem);

void InventoryItem::ShowAt(Vec2 worldPoint, Vec2 size) {
  Self().SetWorldPosition(worldPoint);
  Self().size = size;
  Self().Show();
}

void InventoryItem::FlyTo(Object& goal, float seconds, std::function<void()> then) {
  flight_.Finish();
  Self().Show();
  // The goal is followed, as the bar may move meanwhile.
  const auto fly = [this, goal = Ref<Object>(&goal), from = Self().WorldPosition(), size = Self().size](float t) {
    Self().SetWorldPosition(Lerp(from, goal->WorldPosition(), t));
    Self().size = Lerp(size, goal->Size(), t);
  };
  flight_ = tween::Run(this, seconds, fly).SetEase(Ease::kInQuad).Then([this, then = std::move(then)] {
    // Cleared before `then` runs, so that the item no longer counts as flying and a flight started
    // by `then` is kept.
    flight_ = {};
    Self().Hide();
    then();
  });
}

void InventoryItem::Hide() {
  flight_.Finish();
  Self().Hide();
}

void ShowItemPicture(Object& object, const PictureName& picture, const InventoryObjects& kind) {
  Image& image = object.GetOrAdd<Image>();
  image.keepAspect = true;
  // The kind's colours go with its own sprite only; another picture gets the default palette.
  image.colors = picture == kind.sprite ? kind.colors : Palette{};
  image.SetPicture(picture);
}

}  // namespace tolv::level
