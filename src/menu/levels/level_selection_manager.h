#pragma once

#include <map>

#include "engine/engine.h"
#include "engine/render/image.h"
#include "menu/widgets/tally_bar.h"

namespace tolv::menu {

// The page of the current chapter's levels, with its title, progress and the time left of free help.
class LevelSelectionManager : public Component {
 public:
  void Describe(Description& d) override;
  void LoadHomePage();

  Ref<Object> homePage;
  // Each chapter's own map, by the chapter's number. Only the current one is shown.
  std::map<std::string, Ref<Object>> maps;
  Ref<Image> chapterImg;
  Ref<Label> chapterTitle;
  Ref<TallyBar> CurrentProgressFiller;
  Ref<TallyBar> AchievementFiller;
  Ref<Object> PackTimer;
  Ref<Label> PackTimerText;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;

 private:
  void UpdateState();
};

}  // namespace tolv::menu
