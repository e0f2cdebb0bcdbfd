/*
 * Looks up texts by key in one active table and keeps that table in step with the chosen language
 * and level. LoadCommon replaces the table and then merges the last loaded level into it again,
 * while LoadLevel and MergeDictionaries only add keys that it lacks. SetLanguage changes the name
 * alone, so a full change of language also takes a call to LoadCommon. All of this state sits in
 * one service of the world, which also connects labels to the lookup.
 */
#include "data/text/localization_manager.h"

#include <algorithm>

#include "data/text/level_texts.h"
#include "data/text/place_names.h"
#include "engine/assets/content.h"
#include "engine/engine.h"
#include "engine/render/label.h"

namespace tolv::data {
namespace {

constexpr std::string_view kCommonFolder = "text";

struct TextState : Service {
  TextState() {
    Label::SetTranslator([](const std::string& key) { return LocalizationManager::Localize(key); });
  }
  // These label and mirroring settings are not part of this object, so they are put back to
  // English and left to right by hand. A translator left in place would still ask the world for
  // this state after it is gone.
  ~TextState() override {
    Label::SetTranslator({});
    Label::SetLanguage(std::string(LanguageOfCode(kEnglishCode).tag));
    Object::SetMirroring(false);
  }

  TextTable active;
  std::string language = "English";
  std::optional<int> level;
  Event<> changed;
  // The common texts of the language that LocalizeIn last read.
  std::pair<int, TextTable> other{0, {}};
};

TextState& State() { return World::Get().GetService<TextState>(); }

// A level's texts come in a pack of their own, and the level must open without it.
bool BelongsToAbsentSheet(std::string_view key) {
  constexpr std::string_view kLevelPrefix = "Tolv_L";
  if (!key.starts_with(kLevelPrefix)) return false;
  key.remove_prefix(kLevelPrefix.size());
  // For "Tolv_L7_Door" the prefix is gone by now, the cut at the underscore leaves "7", and the
  // key is excused only if level 7 has no sheet mounted. A key with no number here is not excused.
  const std::optional<int> level = ParseInt(key.substr(0, key.find('_')));
  return level && !Content::Exists(LevelSheet(*level));
}

// Whether a scene may name the key: any mounted sheet will do, loaded or not.
bool IsKnownKey(std::string_view key) {
  if (World::Exists() && LocalizationManager::HasKey(key)) return true;

  // Only a cache of the mounted content: it holds nothing of a running game.
  static std::optional<std::uint64_t> revision;
  static TextTable known;
  // An unset revision equals no real one, so the first call fills the cache, and a change of the
  // mounted content fills it again.
  if (revision != Content::Revision()) {
    revision = Content::Revision();
    known = LoadTextTable(kCommonFolder, kEnglishCode).value_or(TextTable());
    for (const std::string& path : Content::Find("levels", "text.csv")) {
      known.merge(LoadTextSheet(path, kEnglishCode).value_or(TextTable()));
    }
  }
  return known.contains(key) || BelongsToAbsentSheet(key);
}

// The initialiser is run for its effect: it registers IsKnownKey during static initialisation, and
// the constant only gives the call a place to stand.
[[maybe_unused]] const bool kKeysChecked = SetNameCheck(NameKind::kTextKey, IsKnownKey);

}  // namespace

std::string_view PluralForm(std::string_view tag, int count) {
  const int n = count < 0 ? -count : count;
  const int ten = n % 10;
  const int hundred = n % 100;
  // Russian 22 is "few", but 12 and 112 are "many" although they too end in 2. 11 is left out here
  // because only the Russian "one" has to exclude it, and does so itself.
  const bool teen = hundred >= 12 && hundred <= 14;
  if (tag == "ru") return ten == 1 && hundred != 11 ? "one" : ten >= 2 && ten <= 4 && !teen ? "few" : "many";
  if (tag == "pl") return n == 1 ? "one" : ten >= 2 && ten <= 4 && !teen ? "few" : "many";
  if (tag == "cs") return n == 1 ? "one" : n >= 2 && n <= 4 ? "few" : "other";
  if (tag == "ar") {
    if (n <= 2) return n == 0 ? "zero" : n == 1 ? "one" : "two";
    // Past 2, Arabic goes by the last two digits: 103 gives 3 and is "few", 111 gives 11 and is
    // "many", and 100 to 102 are "other".
    return hundred >= 3 && hundred <= 10 ? "few" : hundred >= 11 ? "many" : "other";
  }
  if (tag == "he") return n == 1 ? "one" : n == 2 ? "two" : "other";
  if (tag == "fr" || tag == "pt" || tag == "hi") return n <= 1 ? "one" : "other";
  for (const std::string_view single : {"ja", "zh-CN", "zh-TW", "ko", "th", "vi", "id", "ms"}) {
    if (tag == single) return "other";
  }
  return n == 1 ? "one" : "other";
}

std::string LocalizationManager::LocalizeCounted(std::string_view key, int count) {
  const std::string forms = Localize(key);
  const std::string_view wanted = PluralForm(LanguageOfCode(FindLanguageCode(Language())).tag, count);
  // A form that is not listed is "other"; a list without "other" gives its last, and a text without forms is itself.
  std::string other = forms;
  bool otherListed = false;
  // With "one:Silver key|other:Silver keys" and the form "few", the first part is the fallback for
  // a moment, then "other" replaces it and otherListed keeps later parts from doing so. The result
  // is "Silver keys".
  for (size_t start = 0; start <= forms.size();) {
    size_t end = forms.find('|', start);
    if (end == std::string::npos) end = forms.size();
    const std::string_view part = std::string_view(forms).substr(start, end - start);
    if (const size_t colon = part.find(':'); colon != std::string_view::npos) {
      if (part.substr(0, colon) == wanted) return std::string(part.substr(colon + 1));
      if (part.substr(0, colon) == "other" || !otherListed) other = std::string(part.substr(colon + 1));
      otherListed = otherListed || part.substr(0, colon) == "other";
    }
    start = end + 1;
  }
  return other;
}

std::string LocalizationManager::Localize(std::string_view key) {
  const TextTable& table = State().active;
  const auto found = table.find(key);
  return found == table.end() ? std::string(key) : found->second;
}

// By hand, so that a translator's stray brace is shown and not thrown.
std::string LocalizationManager::Fill(std::string_view text, const std::vector<std::string>& arguments) {
  std::string filled;
  while (!text.empty()) {
    // A slot holds one digit, so "{9}" is the highest, and a slot without an argument is copied as
    // it stands: the single argument "2" turns "{0} of {3}" into "2 of {3}". Inserted text is not
    // scanned again.
    const bool isSlot =
        text.size() >= 3 && text[0] == '{' && text[2] == '}' && text[1] >= '0' && text[1] - '0' < std::ssize(arguments);
    filled += isSlot ? std::string_view(arguments[text[1] - '0']) : text.substr(0, 1);
    text.remove_prefix(isSlot ? 3 : 1);
  }
  return filled;
}

std::string LocalizationManager::LocalizeIn(int languageCode, std::string_view key) {
  TextState& state = State();
  if (state.other.first != languageCode) {
    state.other = {languageCode, LoadTextTable(kCommonFolder, languageCode).value_or(TextTable())};
  }
  const auto found = state.other.second.find(key);
  return found == state.other.second.end() ? std::string(key) : found->second;
}

std::string LocalizationManager::PlayerName(const std::string& name) {
  constexpr std::string_view kGiven = "Player ";
  // The start is capped at the name's length because substr throws beyond it; a name shorter than
  // the prefix gives an empty number and is returned unchanged.
  const std::string_view number = std::string_view(name).substr(std::min(name.size(), kGiven.size()));
  const bool given = name.starts_with(kGiven) && !number.empty() &&
                     std::ranges::all_of(number, [](char c) { return c >= '0' && c <= '9'; });
  return given ? Localize("Player_Default", number) : name;
}

std::string LocalizationManager::CountryName(const std::string& english) {
  for (const LanguageInfo& language : kLanguages) {
    if (language.name == Language()) return data::CountryName(english, language.tag);
  }
  return english;
}

std::string LocalizationManager::RegionName(const std::string& english) {
  for (const LanguageInfo& language : kLanguages) {
    if (language.name == Language()) return data::RegionName(english, language.tag);
  }
  return english;
}

bool LocalizationManager::HasKey(std::string_view key) { return State().active.contains(key); }

const std::string& LocalizationManager::Language() { return State().language; }

void LocalizationManager::SetLanguage(std::string_view name) {
  State().language = name;
  State().changed.Raise();
}

Event<>& LocalizationManager::OnLocalizationChanged() { return State().changed; }

void LocalizationManager::LoadCommon(int languageCode) {
  if (!IsLanguageCode(languageCode)) {
    Log::Warning("No data found for language code: {}", languageCode);
    languageCode = kEnglishCode;
  }
  std::optional<TextTable> table = LoadTextTable(kCommonFolder, languageCode);
  // Leaving before anything is changed keeps the old table, label language and mirroring in force
  // together.
  if (!table) return Log::Warning("The common texts failed to load: the content has no sheet in {}/", kCommonFolder);

  TextState& state = State();
  state.active = std::move(*table);
  Label::SetLanguage(std::string(LanguageOfCode(languageCode).tag));
  Object::SetMirroring(ReadsRightToLeft(languageCode));
  Log::Info("Localization data loaded. Dictionary count: {}", state.active.size());
  // This comes last, since the assignment above dropped the level's texts and merging never
  // overwrites a common one.
  if (state.level) MergeDictionaries(LoadLevelTexts(*state.level, languageCode).value_or(TextTable()));
}

bool LocalizationManager::LoadLevel(int languageCode, int level) {
  const std::optional<TextTable> table = LoadLevelTexts(level, languageCode);
  if (!table) {
    Log::Warning("The texts of level {} failed to load: there is no {}", level, LevelSheet(level));
    return false;
  }
  // Recorded only once the sheet is found. Texts of an earlier level stay in the table until
  // LoadCommon replaces it, and only this level is brought back then.
  State().level = level;
  MergeDictionaries(*table);
  return true;
}

void LocalizationManager::MergeDictionaries(const TextTable& table) {
  State().active.insert(table.begin(), table.end());
}

}  // namespace tolv::data
