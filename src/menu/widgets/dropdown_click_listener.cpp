/*
 * Fills a drop-down with the translations of a list of text keys, on creation and again after each
 * change of language.
 */
#include "menu/widgets/dropdown_click_listener.h"

#include "data/text/localization_manager.h"

namespace tolv::menu {

using data::LocalizationManager;

TOLV_COMPONENT(DropdownClickListener);

void DropdownClickListener::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(sortDropdown, localizeTextSort);
}

void DropdownClickListener::OnCreate() {
  // The event may come before the new language's table is loaded.
  LocalizationManager::OnLocalizationChanged().Add(this, [this] { AfterReal(0, [this] { Translate(); }); });
  Translate();
}

void DropdownClickListener::Translate() {
  // The options are built in the order of the keys, so an option's index means the same in every
  // language.
  std::vector<std::string> options;
  for (const TextKey& key : localizeTextSort) options.push_back(LocalizationManager::Localize(key));
  sortDropdown->SetOptions(std::move(options));
}

}  // namespace tolv::menu
