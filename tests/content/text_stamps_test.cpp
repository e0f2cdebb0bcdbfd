/*
 * Checks that StampTranslation fills the empty FROM cells of a translated sheet with the stamp of
 * the matching English row in the text.csv beside it. The fixture writes the English, each test
 * writes its own sheet, and the sheet's bytes are compared afterwards.
 */
#include "content/text_stamps.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include "content/system.h"
#include "data/text/level_texts.h"

namespace tolv::content {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

class TextStampsTest : public testing::Test {
 protected:
  TextStampsTest() {
    WriteFile(folder_ / "text.csv", "KEY,ENGLISH\na,\"Left, then right.\"\nb,\"Two\nlines\"\nc,Changed since.\n");
  }
  ~TextStampsTest() override { fs::remove_all(folder_); }

  const fs::path folder_ = fs::temp_directory_path() / fmt::format("tolv-stamps-{}", getpid());
};

TEST_F(TextStampsTest, NewRowsGetTheStampOfTheirEnglishAndOldOnesStayAsTheyWere) {
  // Rows a and b have no stamp yet. Row c has one and must keep it, since a new stamp would pass
  // an old translation off as made from the present English.
  WriteFile(folder_ / "text.de.csv",
            "KEY,FROM,GERMAN\n# complete\na,,\"Links, dann rechts.\"\nb,,\"Zwei\nZeilen\"\nc,0badf00d,Alt.\n");
  ASSERT_THAT(StampTranslation(folder_ / "text.de.csv"), IsEmpty());
  EXPECT_EQ(
      ReadFile(folder_ / "text.de.csv"),
      fmt::format("KEY,FROM,GERMAN\n# complete\na,{},\"Links, dann rechts.\"\nb,{},\"Zwei\nZeilen\"\nc,0badf00d,Alt.\n",
                  data::SourceStamp("Left, then right."), data::SourceStamp("Two\nlines")));
}

TEST_F(TextStampsTest, ASheetThatCannotBeReadAsMeantIsNamedAndLeftAlone) {
  const std::string damaged = "KEY,FROM,GERMAN\na,,\"Links\nz,,neu\n";
  WriteFile(folder_ / "text.de.csv", damaged);
  EXPECT_THAT(StampTranslation(folder_ / "text.de.csv"),
              ElementsAre(StartsWith((folder_ / "text.de.csv:2:").string())));
  EXPECT_EQ(ReadFile(folder_ / "text.de.csv"), damaged);

  WriteFile(folder_ / "text.xx.csv", "KEY,FROM,GERMAN\n");
  EXPECT_THAT(StampTranslation(folder_ / "text.xx.csv"), ElementsAre(testing::HasSubstr("not a translated sheet")));
}

}  // namespace
}  // namespace tolv::content
