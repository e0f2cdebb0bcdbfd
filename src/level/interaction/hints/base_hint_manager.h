#pragma once

#include "level/core/level_component.h"
#include "level/interaction/hints/hint_guide.h"
#include "level/interaction/hints/hint_records.h"
#include "level/interaction/hints/hint_routing.h"

namespace tolv::engine {
class Button;
}

namespace tolv::level {

class HintExplanation;
class HintPointer;

// The hint engine of a level: chooses the step that the hint button points at, shows it, and keeps track of the steps
// that are done. In a room it takes the first open hint from that room on; in a close-up it follows the cursor.
class BaseHintManager : public LevelComponent {
 public:
  void Describe(Description& d) override;

  // Null for an unknown id. Records stay where they are for as long as the level lives.
  HintClueObjects* GetHintClueObject(int id);
  // The first hint not completed from the current (or given) room on; null if there is none.
  HintClueObjects* GetCurrentHintInOrder();
  HintClueObjects* GetCurrentHintInOrder(int room);
  // Makes a hint the cursor; kNoHint clears it.
  void SelectHint(int id) { SelectedHint = GetHintClueObject(id); }

  // Choice (hint_choice.cpp).
  void OnClickHintButton();
  void OnCloseButtonClicked();
  // The end of every route. A completed hint becomes the cursor and the choice begins again.
  void ShowPopUpHint(HintClueObjects* next);
  void ShowPopUpHint(HintClueObjects* next, bool redirect);
  void ShowZoomShotCloseButton();
  void ShowInnerPanelCloseButton();

  // Display (hint_display.cpp).
  // Shows the hint `HintIndex`.
  void OnHint();
  void DisplayHintAt(Vec2 worldPosition);
  void HideHintGameObject();
  // The level moves on by itself, in a step or a scene of its own, and takes down what the player's press showed: it
  // is shown again, as the hint then stands, once the level is the player's again and the player has touched nothing.
  void SetAsideShownHint();
  // Whether a place (0 to 1 from the lower left) is clear of the HUD.
  static bool CheckIfInsideViewport(Vec2 position);

  // Completion and saving (hint_save.cpp).
  void LoadFromSaveData();
  // Completes a hint and its `OrderIDs` and leaves the cursor alone.
  void CompleteGivenHints(int hintUniqueID);
  void OnHintObjectClicked(HintClueObjects& hint);
  // The reports of a started step, an opened inner panel and a solved puzzle or lock. kNoHint is passed over.
  void OnHintObjectAnimation(int hintUniqueID);
  void OnHintObjectInnerPanel(int hintUniqueID) { Report(hintUniqueID); }
  void OnHintObjectSolved(int hintUniqueID) { Report(hintUniqueID); }
  void AddCompletedHints(int hintID);
  // The hint is open again when the level is next loaded.
  void RemoveCompletedHints(int removeID);
  void AddShownHints(int hintID);
  void AddHintInterchangeHints(int hintID, int elementID, int value);

  Ref<Button> HintButton;
  Ref<HintPointer> pointer;
  Ref<HintExplanation> explanation;
  // Rises from the button for a moment each time it shows a hint that costs nothing, so that a balance left as it was
  // reads as the price it is.
  Ref<Object> freeTag;
  // Further buttons that step the cursor back, as a close button does.
  std::vector<Ref<Button>> ExtraButtons;
  std::vector<Ref<Button>> HideHintButtons;

  std::vector<HintClueObjects> hintClueObjects;
  // The list position of each room's first hint, and then the end of the last room's. Hints beyond that are reached
  // only by id. Left empty, the whole list is searched from every room.
  std::vector<int> HintBGStartIndex;
  std::vector<HintOrderConfiguration> dynamicOrderList;
  std::vector<HintOrderConfigurationImage> ImageDynamicOrderList;

  // The cursor: the hint whose `NextHintID`, `IsClose` and `BackHintID` lead the way inside close-ups.
  HintClueObjects* SelectedHint = nullptr;
  // The id of the hint last chosen.
  int HintIndex = 0;
  bool IsShowingHint = false;
  // The next display brings its target into view.
  bool IsRedirect = false;

 protected:
  void OnLoad(Problems& problems) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  // So long free, with the hint button on top, before a press set aside is answered again: a step of the level's
  // often follows another a moment later.
  static constexpr float kQuietSeconds = 0.3f;

  using Question = HintRouting::Question;
  // The configuration through which the chosen hint is shown, if any.
  struct NewHint {
    HintOrderConfiguration* text = nullptr;
    HintOrderConfigurationImage* image = nullptr;
  };

  void CheckHints(Problems& problems);
  void CheckRooms(Problems& problems) const;
  void Ask(Question question, HintClueObjects* hint, const std::function<void()>& base);
  bool IsCompleted(int id);
  int RoomOf(const HintClueObjects& hint) const;

  // Null in a level that has none.
  HintGuide* Guide() const;
  void ShowCloseButton();
  void ShowHint();
  void ShowBGHint();
  void ShowCloseUpHint(bool inZoomShot);
  void ShowCloseUpItemHint(HintClueObjects& next);
  // False if the hint has no redirect or configuration in force.
  bool ShowDiverted(HintClueObjects& next);
  void ShowAutoRedirectHint(HintClueObjects& next);
  void ShowAutoCustomRedirectHint(HintClueObjects& next);
  void ShowNewHint(HintClueObjects& next);
  void ShowImageNewHint(HintClueObjects& next);
  void RouteOnFrom(HintClueObjects& completed);

  void UndoRoomZoomIfNeeded(const HintClueObjects& hint);
  void ShowTextConfiguration(HintOrderConfiguration& configuration, HintClueObjects& hint);
  void ShowImageConfiguration(const HintOrderConfigurationImage& configuration, HintClueObjects& hint);
  void ChangeBGIfNeeded(const HintClueObjects& hint);
  void ShowByType(HintClueObjects& hint);
  void OnShowHintTypeBG(const HintClueObjects& hint);
  void OnShowHintTypeSolving(HintClueObjects& hint);
  void PointAtSlot(const HintClueObjects& hint, bool withHand);

  void Report(int hintUniqueID);
  void MarkCompleted(const HintClueObjects& hint);
  void MarkShown(HintClueObjects& hint);
  void LoadShownHints();
  void LoadSolvingCustomHintHints();
  void AddSolvinCustomHintHints(int hintID, int views);
  void AddHintInterCustomHintHints(int position, int views);

  Ref<Component> router_;
  NewHint newHint_;
  // The completed hints that this press has passed through, and whether it has given up on the level's router.
  std::vector<int> passed_;
  bool fellBack_ = false;
  // The marker shown for the last press was set aside by the level, before the player touched anything else.
  void AnswerAgain();
  bool touchedSincePress_ = true;
  bool answerAgain_ = false;
  bool answeringAgain_ = false;
  float quiet_ = 0;
};

}  // namespace tolv::level
