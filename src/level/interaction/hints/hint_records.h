#pragma once

#include "engine/engine.h"

namespace tolv::level {

inline constexpr int kNoHint = -1;

// What a hint points at, which decides how it is shown.
enum class HintType {
  Nothing,
  BG,             // An object in a room.
  ZoomShot,       // The trigger of a zoom shot.
  Inventory,      // An item to use: a hand glides from its slot to the target.
  InnerPanel,     // An item to open from its slot.
  DirectCollect,  // Something to pick up.
  Solving,        // A lock or solving step, shown as a picture.
  Custom,         // Shown by the level's hint router.
};
TOLV_ENUM_WORDS(HintType, "Nothing BG ZoomShot Inventory InnerPanel DirectCollect Solving Custom")

// While the hint `HintID` is not completed, it is shown instead.
struct HintRedirectID {
  int HintID = kNoHint;
  // Brings the target into view first: closes the close-up or changes rooms.
  bool IsRedirect = false;
  TOLV_RECORD(HintID, IsRedirect)
};

// While the hint `CheckHintID` is not completed, `RedirectHintID` is shown instead.
struct CustomHintRedirectID {
  int CheckHintID = kNoHint;
  int RedirectHintID = kNoHint;
  bool IsRedirect = false;
  TOLV_RECORD(CheckHintID, RedirectHintID, IsRedirect)
};

// One step that the hint button can point at. Hints name each other by `UniqueID`.
struct HintClueObjects {
  std::string Name;
  int UniqueID = 0;
  // Where the marker goes and the hand's glide ends. If it has a Button, its clicks are reported to the hint engine.
  Ref<Object> button;
  HintType hintType = HintType::Nothing;
  int InventoryObjectUniqueID = -1;
  // In a close-up, shown while the item has not been found. Without it, the room's next hint is.
  int RedirectHintID = kNoHint;
  // Which solving hint a Solving or Custom hint opens.
  int SolvingHintID = -1;
  // The views of a hint with `HasNewSolvingHint`, less one.
  int CustomSolvingHintInterChnageId = -1;

  bool CanClick = true;
  // As the cursor: the next hint is the close button.
  bool IsClose = false;
  bool IsCompleted = false;
  bool IsShown = false;
  bool IsFreeHint = false;
  // A zoom shot has opened while this was the cursor.
  bool IsOpenedZS = false;
  bool HasNewSolvingHint = false;
  // A click on the button, or the report of its step, completes it.
  bool IsLast = false;

  // A list is in force when it is not empty; a script empties it to switch it off.
  std::vector<HintRedirectID> RedirectHints;
  std::vector<CustomHintRedirectID> CustomRedirectHints;
  // Positions in the engine's `ImageDynamicOrderList` and `dynamicOrderList`.
  std::vector<int> ImageHintOrderConfigShowingID;
  std::vector<int> HintOrderConfigShowingID;

  // The hints that are completed with this one, its own id included. Left empty, it is its own id alone.
  std::vector<int> OrderIDs;
  // As the cursor: where the hint button goes on. With none, to the close button.
  int NextHintID = kNoHint;
  // The cursor after the close button.
  int BackHintID = kNoHint;
  // Shows a Solving or Custom hint that the level's router leaves alone: `[safe:SolvingManager.ShowSolvingPaidHint]`.
  Event<> onShow;

  TOLV_RECORD(Name, UniqueID, button, hintType, InventoryObjectUniqueID, RedirectHintID, SolvingHintID,
              CustomSolvingHintInterChnageId, CanClick, IsClose, IsCompleted, IsOpenedZS, HasNewSolvingHint, IsLast,
              RedirectHints, CustomRedirectHints, ImageHintOrderConfigShowingID, HintOrderConfigShowingID, OrderIDs,
              NextHintID, BackHintID, onShow)
};

// A step that is explained once in a pop-up and pointed at from then on. It applies while `CheckHintID` is not
// completed and the zoom shot of `RedirectID`, the hint it shows, has not been opened.
struct HintOrderConfiguration {
  static constexpr int kUnexplained = -1;
  static constexpr int kExplained = 0;
  static constexpr int kPointedAt = 1;

  int HintInterchangeId = kUnexplained;
  int CheckHintID = kNoHint;
  TextKey ShowHintMessage;
  PictureName HintGuideImage;
  int RedirectID = kNoHint;
  TOLV_RECORD(HintInterchangeId, CheckHintID, ShowHintMessage, HintGuideImage, RedirectID)
};

// The same with an object for an explanation. Its counter never changes, and an opened zoom shot does not end it.
struct HintOrderConfigurationImage {
  int HintInterchangeId = HintOrderConfiguration::kUnexplained;
  int CheckHintID = kNoHint;
  Ref<Object> HintGuideImage;
  int RedirectID = kNoHint;
  TOLV_RECORD(HintInterchangeId, CheckHintID, HintGuideImage, RedirectID)
};

}  // namespace tolv::level
