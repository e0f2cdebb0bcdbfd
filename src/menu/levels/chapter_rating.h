#pragma once

#include "engine/engine.h"

namespace tolv::menu {

// The stars with which the player rates the current chapter.
class ChapterRating : public Component {
 public:
  void Describe(Description& d) override;
  // Gives this many stars. A rating that stands changes only after ResetStar.
  void EnableObj(int starCount);
  void ResetStar() { ShowStars(0); }

  std::vector<Ref<Object>> allStars;
  Ref<Object> ChooseYourRating;
  Ref<Object> YourRating;
  Ref<Object> EditStar;
  // The rating is saved, and ready to be sent.
  Event<> onRated;

 protected:
  void OnEnable() override;

 private:
  // None means that the player is choosing.
  void ShowStars(int count);

  bool isEditing_ = false;
};

}  // namespace tolv::menu
