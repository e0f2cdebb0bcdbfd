#pragma once

#include <map>

#include "level/interaction/interaction_state.h"

namespace tolv::engine {
class Button;
}

namespace tolv::level {

class InventoryItem;
class InventorySlot;

// One thing that can be picked up. Its picture and name, left out, are those of its kind.
struct InventoryObjectCollectable : Lifetime {
  void Describe(Description& d);

  PictureName sprite;
  std::string Name;
  // Unique within the kind. Left out, it is its place in the list.
  int UniqueID = -1;
  int InventoryObjectUniqueID = -1;
  TextKey LocalizationText;
  // The thing in the scene, which is hidden once collected. Without one, only a script or a step can hand it over.
  Ref<Button> TriggerButton;
  // The uses that it has left.
  int ObjectLifeTime = 1;
  // The id of the close-up that counts it, if any.
  int ZoomShotIndex = -1;
  int InnerPanelIndex = -1;
  bool CanClick = true;
  // It lies in a room, and travels to the middle of the screen before it is shown.
  bool FromBG = false;
  // Set in the scene, the player starts with it.
  bool IsCollected = false;
  // Collecting applies `interactionState`.
  bool IsChangeVisual = true;
  InteractionState interactionState;
  // During play only.
  Event<> OnCollected;
  // During play, and again each time the saved collection is restored.
  Event<> OnSettled;

  Ref<InventoryItem> inventoryItem;
};

// One kind of item, which has one slot in the bar.
struct InventoryObjects : Lifetime {
  void Describe(Description& d);

  PictureName sprite;
  // New colours for the picture, by the names that it gives them.
  std::map<std::string, Color> colors;
  std::string Name;
  // Left out, it is its place in the list.
  int UniqueID = -1;
  TextKey LocalizationText;
  // Collections so far; using an item does not lower it.
  int CurrentCount = 0;
  // Left out, the number of collectables.
  int TotalCount = 0;
  bool IsAllCollected = false;
  std::vector<InventoryObjectCollectable> Collectables;
  // A tap on the slot opens the panel, and the items cannot be dragged out, unless they are also carried to a use.
  bool HasInnerPanel = false;
  bool CarriedToo = false;
  int InnerPanelIDToOpen = -1;
  bool ShowInnerPanelIcon = true;
  // During play only.
  Event<> OnAllCollected;

  Ref<InventorySlot> inventorySlot;
};

}  // namespace tolv::level
