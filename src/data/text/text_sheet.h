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

  // The language of each column after the key's; 0 for a heading that names none.
  const std::vector<int>& LanguageCodes() const { return languageCodes_; }
  const std::vector<Row>& Rows() const { return rows_; }
  // Each as "LINE: what is wrong".
  const std::vector<std::string>& Problems() const { return problems_; }

  // Adds the language's texts for the keys that `table` lacks. An empty cell counts as untranslated, except in English.
  void AddTo(TextTable& table, int languageCode) const;

 private:
  std::vector<int> languageCodes_;
  std::vector<Row> rows_;
  std::vector<std::string> problems_;
};

// All sheets of a content folder in one language, English standing in for what is untranslated. The sheets lie in the
// folder itself and in a sub-folder named by the language's tag. Nothing if the folder has no sheet.
std::optional<TextTable> LoadTextTable(std::string_view folder, int languageCode);
// The same from one sheet. Nothing if there is no such file.
std::optional<TextTable> LoadTextSheet(const std::string& path, int languageCode);

}  // namespace tolv::data
