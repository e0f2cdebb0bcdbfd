/*
 * Translates English country and region names, and gives the English name back when it finds
 * nothing better. Countries go through ICU: the English name is turned into a region code, and the
 * code is then named in the reader's language. Regions are looked up directly by their English
 * text in gettext catalogues installed on the host. Both lookups keep what they have built in
 * function statics, so the costly work is done once for the countries and once for each language's
 * regions.
 */
#include "data/text/place_names.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <optional>
#include <vector>

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>

#include "engine/core/files.h"

namespace tolv::data {
namespace {

std::string Utf8(const icu::UnicodeString& text) {
  std::string utf8;
  text.toUTF8String(utf8);
  return utf8;
}

// The region code of every country, by its English name.
const std::map<std::string, std::string, std::less<>>& CountriesByEnglishName() {
  // A static local is initialised once even if several threads arrive together, and the map is
  // only read afterwards.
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

// The folder of the world's subdivision names in a language, as the iso-codes package lays them out.
std::vector<std::filesystem::path> SubdivisionFiles(std::string_view tag) {
  std::string folder(tag);
  if (const auto dash = folder.find('-'); dash != std::string::npos) folder[dash] = '_';
  std::vector<std::string> folders{folder};
  // RegionName takes the first file that yields any names, so Portuguese tries the Brazilian
  // catalogue before the general one.
  if (tag == "pt") folders.insert(folders.begin(), "pt_BR");
  std::vector<std::filesystem::path> files;
  for (const std::string& name : folders) {
    files.push_back(std::filesystem::path("/usr/share/locale") / name / "LC_MESSAGES" / "iso_3166-2.mo");
  }
  return files;
}

// A compiled message catalogue: its originals and their translations. Empty if the file is missing or damaged.
std::map<std::string, std::string, std::less<>> ReadCatalogue(const std::filesystem::path& file) {
  std::map<std::string, std::string, std::less<>> messages;
  const std::optional<std::string> bytes = engine::ReadFile(file);
  if (!bytes || bytes->size() < 28) return messages;
  const std::string& data = *bytes;
  const auto word = [&](std::size_t at, bool swapped) -> std::optional<std::uint32_t> {
    if (at + 4 > data.size()) return std::nullopt;
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      const auto byte = static_cast<std::uint8_t>(data[at + (swapped ? 3 - i : i)]);
      value |= static_cast<std::uint32_t>(byte) << (8 * i);
    }
    return value;
  };
  // The magic number tells the byte order. If it does not match when read as little-endian, the
  // bytes are taken in reverse, and the next line rejects the file if that does not match either.
  const bool swapped = word(0, false) != 0x950412deu;
  if (word(0, swapped) != 0x950412deu) return messages;
  const auto count = word(8, swapped), originals = word(12, swapped), translations = word(16, swapped);
  if (!count || !originals || !translations) return messages;
  const auto text = [&](std::uint32_t table, std::uint32_t index) -> std::optional<std::string> {
    // A table entry is eight bytes, a length and then an offset into the file. For a table at 28,
    // entry 2 has its length at 44 and its offset at 48.
    const auto length = word(table + 8 * index, swapped), offset = word(table + 8 * index + 4, swapped);
    if (!length || !offset || std::size_t{*offset} + *length > data.size()) return std::nullopt;
    return data.substr(*offset, *length);
  };
  for (std::uint32_t i = 0; i < *count; ++i) {
    const auto original = text(*originals, i), translated = text(*translations, i);
    // One unreadable entry discards the whole catalogue, including the messages gathered so far.
    if (!original || !translated) return {};
    // In a gettext catalogue the entry with an empty original holds the file's metadata, not a
    // translation.
    if (!original->empty() && !translated->empty()) messages.emplace(*original, *translated);
  }
  return messages;
}

}  // namespace

std::string RegionName(std::string_view english, std::string_view languageTag) {
  static std::mutex guard;
  static std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> catalogues;
  if (english.empty() || languageTag == "en") return std::string(english);
  const std::lock_guard lock(guard);
  auto found = catalogues.find(languageTag);
  if (found == catalogues.end()) {
    std::map<std::string, std::string, std::less<>> names;
    for (const std::filesystem::path& file : SubdivisionFiles(languageTag)) {
      if (!(names = ReadCatalogue(file)).empty()) break;
    }
    // An empty result is stored too, so a language without a catalogue does not have its files
    // tried again on each call. The lock is held while the files are read.
    found = catalogues.emplace(std::string(languageTag), std::move(names)).first;
  }
  const auto name = found->second.find(english);
  return name == found->second.end() ? std::string(english) : name->second;
}

std::string CountryName(std::string_view english, std::string_view languageTag) {
  const auto found = CountriesByEnglishName().find(english);
  if (found == CountriesByEnglishName().end()) return std::string(english);
  UErrorCode status = U_ZERO_ERROR;
  const icu::Locale reader = icu::Locale::forLanguageTag(std::string(languageTag), status);
  if (U_FAILURE(status)) return std::string(english);
  icu::UnicodeString name;
  icu::Locale("", found->second.c_str()).getDisplayCountry(reader, name);
  const std::string named = Utf8(name);
  // ICU falls back to the bare region code when it has no name for the country, and the English
  // name reads better than that.
  return named.empty() || named == found->second ? std::string(english) : named;
}

}  // namespace tolv::data
