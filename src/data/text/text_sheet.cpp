/*
 * Parses comma-separated sheets and merges them into tables from key to text. CsvReader cuts the
 * text into cells, TextSheet matches the cells to the language columns of the heading row, and
 * Merge lets the wanted language fill the table before English fills the gaps. Mistakes in a sheet
 * do not stop the reading: they are collected with their line numbers, and ReadSheet logs them as
 * errors.
 */
#include "data/text/text_sheet.h"

#include <fmt/format.h>

#include <algorithm>

#include "data/text/languages.h"
#include "engine/assets/content.h"
#include "engine/core/log.h"

namespace tolv::data {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Splits comma-separated text into rows of cells.
class CsvReader {
 public:
  CsvReader(std::string_view text, std::vector<std::string>& problems) : rest_(text), problems_(problems) {
    if (rest_.starts_with(kByteOrderMark)) rest_.remove_prefix(kByteOrderMark.size());
  }

  bool AtEnd() const { return rest_.empty(); }
  int Line() const { return line_; }

  // A row has at least one cell, even for a blank line or empty text, so callers may use front()
  // and begin() + 1 unchecked.
  std::vector<std::string> ReadRow() {
    std::vector<std::string> cells;
    do {
      cells.push_back(ReadCell());
    } while (Take(','));
    if (Take('\n')) ++line_;
    return cells;
  }

 private:
  bool Take(char expected) {
    if (!rest_.starts_with(expected)) return false;
    rest_.remove_prefix(1);
    return true;
  }

  char Next() {
    const char next = rest_.front();
    rest_.remove_prefix(1);
    return next;
  }

  std::string ReadCell() {
    while (Take(' ') || Take('\t')) continue;
    std::string cell = Take('"') ? ReadQuoted() : "";
    while (!AtEnd() && rest_.front() != ',' && rest_.front() != '\n') {
      cell += Next();
      // A doubled quote counts as one outside a quoted cell as well.
      if (cell.back() == '"') Take('"');
    }
    // This also removes the carriage return of a Windows line ending. In a cell of blanks alone,
    // npos + 1 wraps to 0 and the whole cell is erased.
    cell.erase(cell.find_last_not_of(" \t\r\n") + 1);
    cell.erase(0, cell.find_first_not_of(" \t\r\n"));
    return cell;
  }

  std::string ReadQuoted() {
    const int firstLine = line_;
    std::string text;
    while (!AtEnd()) {
      const char next = Next();
      // A quote followed by another is kept as one character, and a lone quote ends the cell:
      // after the opening quote, say ""hi""" is read as say "hi".
      if (next == '"' && !Take('"')) return text;
      if (next == '\n') ++line_;
      if (next != '\r') text += next;
    }
    problems_.push_back(fmt::format("{}: a quoted cell is never closed", firstLine));
    return text;
  }

  std::string_view rest_;
  std::vector<std::string>& problems_;
  int line_ = 1;
};

TextSheet ReadSheet(const std::string& path) {
  TextSheet sheet(engine::Content::Read(path).value_or(""));
  for (const std::string& problem : sheet.Problems()) engine::Log::Error("{}:{}", path, problem);
  return sheet;
}

void ReadSheets(const std::string& folder, std::vector<TextSheet>& sheets) {
  for (const std::string& name : engine::Content::List(folder)) {
    if (name.ends_with(".csv")) sheets.push_back(ReadSheet(folder + "/" + name));
  }
}

TextTable Merge(const std::vector<TextSheet>& sheets, int languageCode) {
  TextTable table;
  // AddTo never replaces a key, so the wanted language has to go first; in the other order English
  // would win everywhere.
  for (const int code : {languageCode, kEnglishCode}) {
    for (const TextSheet& sheet : sheets) sheet.AddTo(table, code);
  }
  return table;
}

}  // namespace

TextSheet::TextSheet(std::string_view csv) {
  CsvReader reader(csv, problems_);
  const std::vector<std::string> headings = reader.ReadRow();
  for (auto heading = headings.begin() + 1; heading != headings.end(); ++heading) {
    // An unknown heading still adds its code, 0, so that the codes stay level with the columns.
    languageCodes_.push_back(*heading == "FROM" ? kSourceColumn : FindLanguageCode(*heading));
    if (languageCodes_.back() == 0) {
      problems_.push_back(fmt::format("1: \"{}\" is no language; a sheet begins like \"KEY,ENGLISH\"", *heading));
    }
  }

  while (!reader.AtEnd()) {
    // Taken before the row is read, because a quoted cell may run over several lines.
    const int line = reader.Line();
    std::vector<std::string> cells = reader.ReadRow();
    if (cells.front().empty()) continue;
    if (cells.front().starts_with('#')) {
      remarks_.push_back(cells.front());
      continue;
    }
    if (cells.size() > headings.size()) {
      problems_.push_back(fmt::format("{}: more cells than columns; put a text with a comma in double quotes", line));
    }
    // Short rows are padded and long ones cut, so each row has one text for each language code.
    // Cell and AddTo index the texts relying on this.
    cells.resize(headings.size());
    if (std::ranges::any_of(cells, [](const std::string& cell) { return cell.find("\\n") != std::string::npos; })) {
      problems_.push_back(fmt::format("{}: \"\\n\" shows as it stands; break the line inside double quotes", line));
    }
    rows_.push_back({line, cells.front(), {cells.begin() + 1, cells.end()}});
  }
}

const std::string* TextSheet::Cell(const Row& row, int languageCode) const {
  const auto column = std::ranges::find(languageCodes_, languageCode);
  return column == languageCodes_.end() ? nullptr : &row.texts[column - languageCodes_.begin()];
}

void TextSheet::AddTo(TextTable& table, int languageCode) const {
  const auto column = std::ranges::find(languageCodes_, languageCode);
  if (column == languageCodes_.end()) return;
  for (const Row& row : rows_) {
    const std::string& text = row.texts[column - languageCodes_.begin()];
    // An empty translation is passed over so that English can fill it, while an empty English cell
    // is stored and its key still counts as known.
    if (!text.empty() || languageCode == kEnglishCode) table.try_emplace(row.key, text);
  }
}

std::optional<TextTable> LoadTextTable(std::string_view folder, int languageCode) {
  std::vector<TextSheet> sheets;
  ReadSheets(std::string(folder), sheets);
  // Sheets in the language's own subfolder do not count here: without one directly in the folder
  // there is no table.
  if (sheets.empty()) return std::nullopt;
  ReadSheets(fmt::format("{}/{}", folder, LanguageOfCode(languageCode).tag), sheets);
  return Merge(sheets, languageCode);
}

std::optional<TextTable> LoadTextSheet(const std::string& path, int languageCode) {
  if (!engine::Content::Exists(path)) return std::nullopt;
  return Merge({ReadSheet(path)}, languageCode);
}

}  // namespace tolv::data
