/*
 * Connects labels, dropdowns and pictures to the player's language through small components.
 * LocalizeText and RandomLoadingText hand a label a key and leave the lookup to it.
 * LocalizedDropdown turns its keys into finished strings itself, so it has to rebuild them when
 * the language changes. TextImageChanger looks up no text: it switches objects on or off by the
 * language stored in the game data.
 */
#include "data/text/localized_components.h"

#include "data/data_manager.h"
#include "data/text/localization_manager.h"
#include "engine/ui/dropdown.h"

namespace tolv::data {

TOLV_COMPONENT(LocalizeText);
TOLV_COMPONENT(LocalizedDropdown);
TOLV_COMPONENT(TextImageChanger);
TOLV_COMPONENT(RandomLoadingText);

void LocalizeText::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(localizationKey, TextUI);
  d.Shorthand("localizationKey");
  TOLV_OPERATIONS(SetLocalizationKey);
}

void LocalizeText::SetLocalizationKey(const std::string& key) {
  localizationKey = key;
  SetLocalizationText();
}

void LocalizeText::SetLocalizationText() {
  if (!TextUI) TextUI = Self().Get<Label>();
  // With no key the label keeps whatever it already shows.
  if (localizationKey.empty()) return Log::Info("Localization Key Empty For {}", Self().name);
  TextUI->SetKey(localizationKey);
}

void LocalizedDropdown::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(LocalizationKeys);
  d.Shorthand("LocalizationKeys");
}

void LocalizedDropdown::OnStart() {
  ShowOptions();
  // The event may come before the new language's table is loaded.
  LocalizationManager::OnLocalizationChanged().Add(this, [this] { AfterReal(0, [this] { ShowOptions(); }); });
}

void LocalizedDropdown::ShowOptions() {
  std::vector<std::string> options;
  // The options keep the order of the keys, so an index in the dropdown stands for the same key in
  // each language.
  for (const TextKey& key : LocalizationKeys) options.push_back(LocalizationManager::Localize(key));
  if (Dropdown* dropdown = Self().Get<Dropdown>()) dropdown->SetOptions(std::move(options));
}

void TextImageChanger::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(Images, Texts);
  TOLV_OPERATIONS(SetImageText);
}

// Nothing here listens for a language change, so the swap waits until the component is next
// enabled or this is called. Without a DataManager the objects stay as they are.
void TextImageChanger::SetImageText() {
  const DataManager* store = DataManager::Instance();
  if (!store) return;
  const bool english = FindLanguageCode(store->gameData.currentLang) == kEnglishCode;
  for (const Ref<Object>& image : Images) {
    if (image) image->SetActive(english);
  }
  for (const Ref<Object>& label : Texts) {
    if (label) label->SetActive(!english);
  }
}

void RandomLoadingText::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(text);
}

std::string RandomLoadingText::GetRandomString() {
  // A tip that stands here twice comes up twice as often.
  constexpr std::array kTips = {"Text_115", "Text_116", "Text_116", "Text_115", "Text_115",
                                "Text_120", "Text_121", "Text_121", "Text_123", "Text_123"};
  return kTips[Random::Get().Range(0, static_cast<int>(kTips.size()))];
}

void RandomLoadingText::OnEnable() {
  if (!text) text = Self().Get<Label>();
  text->SetKey(GetRandomString());
}

}  // namespace tolv::data
