/*
 * Checks GetLink, which takes a level number, a chapter category and a regional flag and gives an
 * optional video address. One test compares exact addresses around the ends of chosen lists; the
 * other totals the links of chapters 1 to 39, so a gap or an extra entry elsewhere still shifts a
 * sum.
 */
#include "services/walkthrough_link.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace tolv::services {
namespace {

using data::EnumLevelCategory;

// Categories count from zero and chapters from one: Chapter(3) is the category with value 2.
EnumLevelCategory Chapter(int number) { return static_cast<EnumLevelCategory>(number - 1); }

// Each list ends where its count does; the regional set never borrows from the default one.
TEST(WalkthroughLink, GivesTheVideoOfEveryNumberInItsChaptersList) {
  struct Case {
    int chapter;
    int number;
    bool regional;
    std::optional<std::string> link;
  };
  const std::optional<std::string> none;
  for (const Case& c : {
           Case{3, 27, false, "https://videos.tolv.example/walkthrough/2/27"},
           Case{5, 35, false, "https://videos.tolv.example/walkthrough/4/35"},
           Case{5, 36, false, none},
           Case{1, 25, false, "https://videos.tolv.example/walkthrough/1/25"},
           Case{1, 26, false, none},
           Case{1, 0, false, none},
           Case{1, -3, false, none},
           Case{27, 4, false, "https://videos.tolv.example/walkthrough/27/4"},
           Case{27, 5, false, none},
           Case{27, 1, true, none},
           Case{15, 20, false, "https://videos.tolv.example/walkthrough/15/20"},
           Case{15, 1, true, none},
           Case{33, 1, true, none},
           Case{34, 1, false, none},
           Case{39, 1, true, none},
           Case{2, 50, true, "https://videos-regional.tolv.example/walkthrough/2/50?set=regional"},
           Case{40, 1, false, none},
           Case{51, 1, false, none},
           Case{56, 1, false, none},
       }) {
    EXPECT_EQ(GetLink(c.number, Chapter(c.chapter), c.regional), c.link) << c.chapter << " " << c.number;
  }
}

TEST(WalkthroughLink, HoldsSevenHundredAndNineVideosAndSixHundredAndSixtyFiveRegionalOnes) {
  // The loops make 37 * 60 * 2 = 4440 calls, of which 3066 should find no link; whatever is logged
  // meanwhile is dropped.
  const engine::Log::Sink before = engine::Log::SetSink([](engine::Log::Level, std::string_view) {});
  int plain = 0;
  int regional = 0;
  for (int chapter = 1; chapter <= 39; ++chapter) {
    if (chapter == 3 || chapter == 5) continue;  // They share the lists of 2 and 4.
    // A list longer than 60 would be counted short, so this bound must stay above the longest.
    for (int number = 1; number <= 60; ++number) {
      // A found link adds 1, an empty result 0.
      plain += GetLink(number, Chapter(chapter), false).has_value();
      regional += GetLink(number, Chapter(chapter), true).has_value();
    }
  }
  // The sink outlives this test, so later ones in the process would otherwise log nothing.
  engine::Log::SetSink(before);
  EXPECT_EQ(plain, 709);
  EXPECT_EQ(regional, 665);
}

}  // namespace
}  // namespace tolv::services
