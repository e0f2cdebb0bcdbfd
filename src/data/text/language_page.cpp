/*
 * Lets the player try out a language and then keep it or drop it. Choosing a slot switches the
 * localization and the page's own words at once through Preview, while the game record stays as it
 * was. Apply, reached from either continue button, writes the choice to the record, loads its
 * texts and saves; closing previews the saved language again, which undoes the trial. For a short
 * time after a change isClose_ makes the page ignore further choices and continues.
 */
#include "data/text/language_page.h"

#include "data/analytics/analytics.h"
#include "data/data_manager.h"
#include "data/text/localization_manager.h"

namespace tolv::data {
namespace {

constexpr float kClosingSeconds = 0.2f;

// A stored number that is no code, such as 0, counts as English, so the page has a valid language
// to start from.
int SavedLanguage() {
  const int code = DataManager::Get().GetCurrentLanguageIndex();
  return IsLanguageCode(code) ? code : kEnglishCode;
}

}  // namespace

TOLV_COMPONENT(LanguageSlot);
TOLV_COMPONENT(LanguagePage);

void LanguageSlot::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(LanguageId, tickGameObject, nameLabel);
  TOLV_OPERATIONS(Choose);
}

void LanguageSlot::OnLoad(Problems& problems) {
  if (!IsLanguageCode(LanguageId)) problems.Add(Self().where, "LanguageId must be a language code from 1 to 26");
  // MakeItActive and MakeItDeActive use the tick without testing it.
  if (!tickGameObject) problems.Add(Self().where, "a LanguageSlot needs a tickGameObject");
  if (nameLabel) nameLabel->SetText(std::string(LanguageOfCode(LanguageId).nativeName));
}

void LanguagePage::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(languagePanel, languageSlotObjects, LanguageImageText, LanguageText, ContinueText);
  TOLV_OPERATIONS(Continue, FirstContinue, closeBtnFunc);
}

std::string_view LanguagePage::GetLanguageFromInt(int code) { return LanguageOfCode(code).name; }

void LanguagePage::OnLoad(Problems&) {
  if (!languagePanel) languagePanel = &Self();
  if (languageSlotObjects.empty()) {
    // Runs after the panel's fallback is set, since the search starts from the panel.
    for (LanguageSlot* slot : languagePanel->FindAllBelow<LanguageSlot>()) languageSlotObjects.emplace_back(slot);
  }
  for (const Ref<LanguageSlot>& slot : languageSlotObjects) {
    // The ref is captured by value, so the handler does not depend on the loop's variable or on
    // the vector's storage.
    slot->onChosen.Add(this, [this, slot] { HandleSlotManager(*slot); });
  }
}

// Each opening starts from the saved language, whatever was previewed last time.
void LanguagePage::OnEnable() { Preview(SavedLanguage()); }

void LanguagePage::HandleSlotManager(const LanguageSlot& slot) {
  if (!isClose_) Preview(slot.LanguageId);
}

void LanguagePage::Preview(int code) {
  currentLanguagePageIndex = code;
  const LanguageInfo& language = LanguageOfCode(code);
  // The same words as the settings' button and the menu's, in the language that is being chosen.
  if (LanguageText) LanguageText->SetText(LocalizationManager::LocalizeIn(code, "Settings_Language"));
  if (ContinueText) ContinueText->SetText(LocalizationManager::LocalizeIn(code, "Menu_Continue"));
  LocalizationManager::SetLanguage(language.name);
  updateUi();
}

void LanguagePage::Continue() {
  if (isClose_) return;
  Apply();
  languagePanel->Hide();
}

void LanguagePage::FirstContinue() {
  if (isClose_) return;
  Apply();
  // Apply leaves the flag alone when the language is unchanged, so it is set here for that case
  // too.
  isClose_ = true;
  World::Get().LoadScene(UtilityData::newMainMenuSceneName);
}

void LanguagePage::Apply() {
  DataManager& store = DataManager::Get();
  // Compared before the next line overwrites the store's language; afterwards the two would look
  // the same.
  const bool changed = currentLanguagePageIndex != SavedLanguage();
  store.gameData.currentLanguage = currentLanguagePageIndex;
  store.gameData.currentLang = GetLanguageFromInt(currentLanguagePageIndex);
  if (changed) {
    store.LoadLocalizationFromResources(currentLanguagePageIndex);
    // Blocks the slots and both continue buttons until DelayI runs 0.2 seconds later.
    isClose_ = true;
    AfterReal(kClosingSeconds, [this] { DelayI(); });
  }
  LocalizationManager::SetLanguage(store.gameData.currentLang);
  store.SaveAndRefresh();
  UtilityClass::AnalyticsLanguage(store.gameData.currentLang);
}

void LanguagePage::DelayI() { isClose_ = false; }

void LanguagePage::closeBtnFunc() {
  // Must come before hiding: the preview has already switched the localization for the whole game,
  // and this switches it back.
  Preview(SavedLanguage());
  languagePanel->Hide();
}

void LanguagePage::updateUi() {
  for (const Ref<LanguageSlot>& slot : languageSlotObjects) {
    slot->LanguageId == currentLanguagePageIndex ? slot->MakeItActive() : slot->MakeItDeActive();
  }
  // Code 1, English, shows image 0; French, code 3, shows image 1. Further images stay hidden.
  const int shown = currentLanguagePageIndex == kEnglishCode ? 0 : 1;
  for (int i = 0; i < std::ssize(LanguageImageText); ++i) LanguageImageText[i]->SetActive(i == shown);
}

}  // namespace tolv::data
