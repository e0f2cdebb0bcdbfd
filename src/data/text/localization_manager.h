#pragma once

#include <fmt/core.h>

#include <string>
#include <string_view>
#include <vector>

#include "data/text/languages.h"
#include "data/text/text_sheet.h"
#include "engine/core/event.h"

namespace tolv::data {

// Turns keys into the texts of the player's language (docs/text.md). Its state lives as long as the world.
// The name of the form that a language's nouns take after the number `count`: "zero", "one", "two", "few", "many" or
// "other", by the common rules for whole numbers (Russian 21 is "one", 22 "few", 25 "many"; Japanese has "other" only).
std::string_view PluralForm(std::string_view tag, int count);

class LocalizationManager {
 public:
  LocalizationManager() = delete;

  // A key that no loaded table holds comes back as it is.
  static std::string Localize(std::string_view key);
  // With "{0}", "{1}"... replaced by the arguments.
  template <class... Arguments>
  static std::string Localize(std::string_view key, const Arguments&... arguments) {
    return Fill(Localize(key), {fmt::format("{}", arguments)...});
  }
  static bool HasKey(std::string_view key);
  // A noun that follows a number, in the form the player's language gives it for that count. Its text lists the forms
  // as "one:Silver key|other:Silver keys", by the form's name of PluralForm; "other" stands for any form not listed.
  static std::string LocalizeCounted(std::string_view key, int count);
  // A player's name as the reader sees it: the name that the game gives a new player ("Player 5025") is said in the
  // reader's language; any other stays as its player wrote it.
  static std::string PlayerName(const std::string& name);
  // A country's English name, as the host's location service gives it, in the reader's language (place_names.h).
  static std::string CountryName(const std::string& english);
  // A region's or a city's English name in the reader's language, where the installed table names it.
  static std::string RegionName(const std::string& english);
  // A common text in a language other than the active one, as the language page shows its words before the choice
  // is made. The key if no sheet has it.
  static std::string LocalizeIn(int languageCode, std::string_view key);

  // The language's name. Setting it raises OnLocalizationChanged, but loads no table.
  static const std::string& Language();
  static void SetLanguage(std::string_view name);
  static void AutoLanguage() { SetLanguage(LanguageOfCode(kEnglishCode).name); }
  static engine::Event<>& OnLocalizationChanged();

  // Starts the active table anew with the common texts. The texts of the level last loaded follow into the language.
  static void LoadCommon(int languageCode);
  // Adds a level's texts, built in or from its mounted text pack. False if it has none.
  static bool LoadLevel(int languageCode, int level);
  // Adds the keys that the active table lacks: the text loaded first wins.
  static void MergeDictionaries(const TextTable& table);

 private:
  static std::string Fill(std::string_view text, const std::vector<std::string>& arguments);
};

}  // namespace tolv::data
