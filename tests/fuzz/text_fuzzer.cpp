// Any bytes as a sheet of texts, whose cells then go the way of a label's: tags, line breaking, typing out.

#include "data/text/languages.h"
#include "data/text/text_sheet.h"
#include "engine/assets/markup.h"
#include "engine/assets/text_block.h"
#include "fuzz/fuzzer.h"

namespace tolv::fuzz {
namespace {

// The spans have to tile the plain text in order: 0 to 3 and 3 to 5 cover five bytes, while a
// second span from 4 would fail. Empty text passes with no spans.
void Show(const std::string& text) {
  const engine::Markup markup = engine::Markup::Parse(text);
  std::size_t covered = 0;
  for (const engine::Markup::Span& span : markup.spans) {
    Require(span.begin == covered, "spans leave no gap");
    covered = span.end;
  }
  Require(covered == markup.plain.size(), "spans cover the text");

  const auto block = engine::TextBlock::Make(text, {}, 300, engine::LineBreaks::kAnywhere);
  // The caret is asked for at the very end, one past the last code point, and half the text is
  // revealed: 2 of 5. The results are dropped, since only getting through matters.
  block->CaretAt(block->CodePointCount());
  block->Revealed(block->CodePointCount() / 2)->ArtBounds();
}

}  // namespace

std::vector<std::string> Seeds() {
  // Between them: a byte order mark, both line endings, quoted cells with doubled quotes and a
  // line break, nested tags and right-to-left text.
  return {"\xEF\xBB\xBFKEY,ENGLISH,fr\r\nA,\"one, \"\"two\"\"\nthree\",un\nB,{0} left\n",
          "KEY,ENGLISH\nA,<b>a</b><i><color=#ff0000>b</color><size=\"40\">c</size>\nB,שלום 你好 مرحبا é\n"};
}

void Run(std::string_view input) {
  const data::TextSheet sheet(input);
  for (const data::TextSheet::Row& row : sheet.Rows()) {
    Require(!row.key.empty() && row.texts.size() == sheet.LanguageCodes().size(), "a row has a key and every column");
  }
  data::TextTable table;
  for (const int code : sheet.LanguageCodes()) sheet.AddTo(table, code);
  for (const auto& [key, text] : table) Show(text);
}

}  // namespace tolv::fuzz
