#include "data/text/place_names.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <map>

namespace tolv::data {
namespace {

std::string Utf8(const icu::UnicodeString& text) {
  std::string utf8;
  text.toUTF8String(utf8);
  return utf8;
}

// The region code of every country, by its English name.
const std::map<std::string, std::string, std::less<>>& CountriesByEnglishName() {
  static const std::map<std::string, std::string, std::less<>> countries = [] {
    std::map<std::string, std::string, std::less<>> byName;
    for (const char* const* code = icu::Locale::getISOCountries(); *code != nullptr; ++code) {
      icu::UnicodeString name;
      icu::Locale("", *code).getDisplayCountry(icu::Locale::getEnglish(), name);
      byName.emplace(Utf8(name), *code);
    }
    return byName;
  }();
  return countries;
}

}  // namespace

std::string CountryName(std::string_view english, std::string_view languageTag) {
  const auto found = CountriesByEnglishName().find(english);
  if (found == CountriesByEnglishName().end()) return std::string(english);
  UErrorCode status = U_ZERO_ERROR;
  const icu::Locale reader = icu::Locale::forLanguageTag(std::string(languageTag), status);
  if (U_FAILURE(status)) return std::string(english);
  icu::UnicodeString name;
  icu::Locale("", found->second.c_str()).getDisplayCountry(reader, name);
  const std::string named = Utf8(name);
  return named.empty() || named == found->second ? std::string(english) : named;
}

}  // namespace tolv::data
