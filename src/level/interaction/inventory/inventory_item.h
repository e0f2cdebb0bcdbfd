#pragma once

#include "level/interaction/inventory/inventory_objects.h"

namespace tolv::level {

// The picture of one item while it flies or is dragged. In its slot it is hidden, and the slot's picture stands for it.
class InventoryItem : public Component {
 public:
  void ShowAt(Vec2 worldPoint, Vec2 size);
  // Flies from where it is onto `goal`, takes on its size, and hides.
  void FlyTo(Object& goal, float seconds, std::function<void()> then);
  void Hide();
  bool IsFlying() const { return flight_.IsRunning(); }
  // Ends a flight at once, as if it had arrived.
  void Land() { flight_.Finish(); }

  Ref<InventoryObjectCollectable> collectable;

 private:
  Tween flight_;
};

// Puts the picture of an item of this kind on the object's Image.
void ShowItemPicture(Object& object, const PictureName& picture, const InventoryObjects& kind);

}  // namespace tolv::level
