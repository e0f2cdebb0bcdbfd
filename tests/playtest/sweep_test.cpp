#include "playtest/sweep.h"

#include <gmock/gmock.h>

#include <regex>

#include "engine/core/files.h"

namespace tolv::playtest {
namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

constexpr int kLevel = 974;

// The list names each silent thing once, with the picture on which it is marked, and counts all but the wall's.
TEST(Sweep, ListsWhatGaveNoAnswerAndMarksIt) {
  Driver driver;
  const std::filesystem::path folder = TemporaryPath("sweep");
  const SweepResult result = Sweep(driver, kLevel, folder);
  const std::string list = ReadFile(folder / "silent.md").value_or("");
  EXPECT_THAT(list, EndsWith(SweepLine(result) + "\n"));
  EXPECT_GT(result.sights, 10) << "every room and close-up, in each of its looks";

  // A line, and a close-up that opens, are answers.
  EXPECT_THAT(list, Not(HasSubstr("`bookcase`")));
  EXPECT_THAT(list, Not(HasSubstr("`sofa.cushion`")));

  int counted = 0;
  const std::regex entry(R"(^\d+\. `[^`]+`: .*$)");
  const std::regex heading(R"(^## .* \((\d\d_[a-z_0-9]+\.png)\)$)");
  for (const std::string& line : Split(list, "\n")) {
    std::smatch match;
    if (std::regex_match(line, match, heading)) {
      EXPECT_TRUE(std::filesystem::exists(folder / match[1].str())) << line;
    } else if (std::regex_match(line, entry) && line.find("*wall*") == std::string::npos) {
      ++counted;
    }
  }
  EXPECT_EQ(counted, result.silent);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tolv::playtest
