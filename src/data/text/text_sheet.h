#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tolv::data {

// Lets a table be searched without making a string of the key.
struct TextKeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

// The column of a translated sheet that records the English each row was made from (docs/text.md).
inline constexpr int kSourceColumn = -1;

// Key to text, in one language.
using TextTable = std::unordered_map<std::string, std::string, TextKeyHash, std::equal_to<>>;

// A sheet of texts in comma-separated form: a row a key, a column a language (docs/text.md).
class TextSheet {
 public:
  struct Row {
    int line = 0;
    std::string key;
    std::vector<std::string> texts;  // One for each of LanguageCodes(); may be empty.
  };

  // Reads as much as makes sense; the rest is listed in Problems().
  explicit TextSheet(std::string_view csv);

  // The language of each column after the key's; 0 for a heading that names none, kSourceColumn for "FROM".
  const std::vector<int>& LanguageCodes() const { return languageCodes_; }
  const std::vector<Row>& Rows() const { return rows_; }
  // The rows whose key begins with "#": remarks for translators, such as "# complete". Never texts.
  const std::vector<std::string>& Remarks() const { return remarks_; }
  // The cell of the row in the column of the language (or kSourceColumn); null when the sheet has no such column.
  const std::string* Cell(const Row& row, int languageCode) const;
  // Each as "LINE: what is wrong".
  const std::vector<std::string>& Problems() const { return problems_; }

  // Adds the language's texts for the keys that `table` lacks. An empty cell counts as untranslated, except in English.
  void AddTo(TextTable& table, int languageCode) const;

 private:
  std::vector<int> languageCodes_;
  std::vector<Row> rows_;
  std::vector<std::string> problems_;
  std::vector<std::string> remarks_;
};

// All sheets of a content folder in one language, English standing in for what is untranslated. The sheets lie in the
// folder itself and in a sub-folder named by the language's tag. Nothing if the folder has no sheet.
std::optional<TextTable> LoadTextTable(std::string_view folder, int languageCode);
// The same from one sheet. Nothing if there is no such file.
std::optional<TextTable> LoadTextSheet(const std::string& path, int languageCode);

}  // namespace tolv::data
