/*
 * Draws one level's slot from its saved status and handles a tap on it. Setting the level fills in
 * the picture, number and title, then updateState derives the badge, tint, lock, stars and glow.
 * The same refresh runs on UI updates and on a change of highlight, so it reads the status anew
 * and can be repeated freely.
 */
#include "menu/levels/level_select.h"

#include "data/data_manager.h"
#include "menu/main_menu_page.h"
#include "menu/progress.h"

namespace tolv::menu {
namespace {

using data::UtilityData;

constexpr float kHighlightScale = 1.2f;
const Color kLockedTint{0.55f, 0.58f, 0.68f, 1};

const char* BadgeOf(int state) {
  switch (state) {
    case UtilityData::LOCK_STATE: return "kit/ui/level_locked";
    case UtilityData::COMPLETED_STATE: return "kit/ui/level_completed";
    case UtilityData::CURRENTLY_PLAYING_STATE: return "kit/ui/level_playing";
    case UtilityData::RESUME_STATE: return "kit/ui/level_resume";
    default: return "kit/ui/level_open";
  }
}

}  // namespace

TOLV_COMPONENT(LevelSelect);

void LevelSelect::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(slotImg, emblemImage, LevelNumberText, titleText, LockImg, StarObject, Stars, CurrentLevelAnim);
  TOLV_FIELDS(downloadProgress, face, OuterGlowValueCorrect, OuterGlowWrong);
  TOLV_OPERATIONS(LevelSelection);
}

void LevelSelect::OnCreate() {
  // A slot that is not live skips the refresh; NewLevelSelectionManager refreshes its slots when
  // it is next shown.
  data::DataManager::Get().OnUIUpdate.Add(this, [this] {
    if (IsLive()) updateState();
  });
}

void LevelSelect::SetLevel(int globalNumber, const PictureName& emblem) {
  level_ = globalNumber;
  emblemImage->SetPicture(emblem);
  // The label has the number within the chapter, while the title and the download progress go by
  // the global number.
  LevelNumberText->arguments = {std::to_string(CurrentChapter().NumberOf(level_))};
  titleText->SetKey(LevelTitleKey(level_));
  downloadProgress->SetCurrentLevelNumber(level_);
  updateState();
}

void LevelSelect::updateState() {
  const LevelStatus status = StatusOf(level_);
  const bool locked = status.IsLocked();
  // The current level gets the resume badge even if it is already completed, and keeps its stars.
  // A locked level stays locked in looks, current or not.
  const int look = status.current && !locked ? UtilityData::RESUME_STATE : status.state;
  slotImg->SetPicture(BadgeOf(look));
  emblemImage->color = locked ? kLockedTint : kWhite;
  CurrentLevelAnim->SetActive(look == UtilityData::RESUME_STATE);
  LockImg->SetActive(locked);
  StarObject->SetActive(!locked);
  for (int i = 0; i < std::ssize(Stars); ++i) Stars[i]->SetActive(i < status.stars);
  if (OuterGlowValueCorrect) OuterGlowValueCorrect->SetActive(highlighted_ && !locked);
  if (OuterGlowWrong) OuterGlowWrong->SetActive(highlighted_ && locked);
}

void LevelSelect::LevelSelection() {
  if (StatusOf(level_).IsLocked()) {
    // The offer is for the level named here, so this must be set before the pop-up is raised.
    // OpenNextLevelOnUnlock reads it too.
    data::DataManager::Get().gameData.currentLevelForPurchase = level_;
    Self().FindAbove<MainMenuPage>()->ShowUnlockPopUp();
  } else {
    OpenLevel(level_);
  }
}

void LevelSelect::SetHighlighted(bool on) {
  // The joystick view calls this on every slot at each move, so an unchanged slot must stop here
  // or its tween would start again.
  if (std::exchange(highlighted_, on) == on) return;
  tween::Kill(this);
  tween::Scale(this, face, on ? kHighlightScale : 1, 0.15f);
  updateState();
}

}  // namespace tolv::menu
