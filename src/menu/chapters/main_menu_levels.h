#pragma once

#include "data/chapters.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "menu/widgets/tally_bar.h"

namespace tolv::menu {

class MainMenuUpdated;

// The card of a chapter.
struct EarlyAccess {
  data::EnumLevelCategory category = {};
  Ref<Button> EarlyAccessBtn;
  Ref<TallyBar> EarlyAccessText;
  Ref<Object> currentMark;
  TOLV_RECORD(category, EarlyAccessBtn, EarlyAccessText, currentMark)
};

// The values of GameData::sortState.
enum class SortMode { kNewToOld, kExpert, kBeginner, kOldToNew };

// The shelf of chapter cards: their counts, their order, and where a tap on one leads.
class MainMenuLevels : public Component {
 public:
  void Describe(Description& d) override;

  // Opens the page of the current chapter's levels.
  void OpenTolvLevelSelectionPage() { LevelSelectionPage->Show(); }
  // Makes the chapter the current one, and tells its story.
  void NewOpenTolvLevelSelectionPage(data::EnumLevelCategory levelCategory);
  void Sort(SortMode mode);

  std::vector<EarlyAccess> earlyAccesses;  // Newest first.
  Ref<ScrollView> LevelChaptersScrollView;
  Ref<Label> completedLevelsText;  // Of all the chapters on the shelf.
  Ref<Object> LevelSelectionPage;
  Ref<MainMenuUpdated> mainMenuUpdated;

 protected:
  void OnLoad(Problems& problems) override;
  void OnStart() override;

 private:
  void UpdateUI();
  void MoveToTopValue();
};

}  // namespace tolv::menu
