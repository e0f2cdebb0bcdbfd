/*
 * Fills the empty FROM cells of a translated sheet with a stamp of the English text in the same
 * folder. The sheet is checked first, then rebuilt in memory, and written back only if no row
 * failed.
 */
#include "content/text_stamps.h"

#include <fmt/format.h>

#include <algorithm>

#include "content/system.h"
#include "data/text/languages.h"
#include "data/text/level_texts.h"

namespace tolv::content {
namespace {

namespace fs = std::filesystem;

// Quotes a cell that holds a comma, a quote or a line break, or that starts or ends with a blank.
// Inner quotes are doubled: say "hi" becomes "say ""hi""".
std::string Quoted(const std::string& cell) {
  const bool plain = cell.find_first_of(",\"\n") == std::string::npos && cell.find_first_of(" \t") != 0 &&
                     (cell.empty() || (cell.back() != ' ' && cell.back() != '\t'));
  if (plain) return cell;
  std::string quoted = "\"";
  for (const char c : cell) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + '"';
}

}  // namespace

std::vector<std::string> StampTranslation(const fs::path& sheet) {
  const std::string name = sheet.filename().string();
  // The 9 is "text." and ".csv" together: text.de.csv has 11 characters, which leaves the two of
  // "de".
  const std::string tag = name.starts_with("text.") && name.ends_with(".csv") ? name.substr(5, name.size() - 9) : "";
  const int code = data::FindLanguageCode(tag);
  if (code == 0 || code == data::kEnglishCode) return {fmt::format("{}: not a translated sheet, text.<tag>.csv", name)};
  const fs::path englishFile = sheet.parent_path() / "text.csv";
  if (!fs::exists(englishFile)) return {fmt::format("{}: there is no English sheet beside it", sheet.string())};
  if (!fs::exists(sheet)) return {fmt::format("{}: no such file", sheet.string())};

  const data::TextSheet english(ReadFile(englishFile));
  const data::TextSheet translation(ReadFile(sheet));
  std::vector<std::string> errors;
  for (const std::string& problem : translation.Problems()) errors.push_back(sheet.string() + ":" + problem);
  if (translation.LanguageCodes() != std::vector{data::kSourceColumn, code}) {
    errors.push_back(
        fmt::format("{}:1: the heading must be \"KEY,FROM,{}\"", sheet.string(), data::LanguageOfCode(code).name));
  }
  if (!errors.empty()) return errors;

  std::string written = fmt::format("KEY,FROM,{}\n", data::LanguageOfCode(code).name);
  // Remarks are gathered directly below the heading, ahead of all rows.
  for (const std::string& remark : translation.Remarks()) written += Quoted(remark) + '\n';
  for (const data::TextSheet::Row& row : translation.Rows()) {
    std::string from = *translation.Cell(row, data::kSourceColumn);
    // An existing stamp is kept even if the English has changed since. To stamp a row anew, its
    // FROM cell must be emptied first.
    if (from.empty()) {
      const auto source = std::ranges::find(english.Rows(), row.key, &data::TextSheet::Row::key);
      if (source == english.Rows().end()) {
        errors.push_back(fmt::format("{}:{}: the English has no {}", sheet.string(), row.line, row.key));
        // Going on lets one run report every missing key.
        continue;
      }
      from = data::SourceStamp(*english.Cell(*source, data::kEnglishCode));
    }
    written += fmt::format("{},{},{}\n", row.key, from, Quoted(*translation.Cell(row, code)));
  }
  if (errors.empty()) WriteFile(sheet, written);
  return errors;
}

}  // namespace tolv::content
