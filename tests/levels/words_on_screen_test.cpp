#include <gtest/gtest.h>

#include "engine/render/label.h"
#include "level/core/base_level_manager.h"
#include "level/cutscenes/dialogue/dialogue_box.h"
#include "level/format/walkthrough.h"
#include "playtest/solver.h"
#include "puzzles/case_book.h"
#include "puzzles/word_pop_up.h"

namespace tolv::playtest {
namespace {

constexpr int kLevel = 966;

// The yard's pile of bald tyres, which answers with a remark.
void TapTheStack(Driver& driver) {
  const Object* stack = driver.Find("stack");
  ASSERT_NE(stack, nullptr);
  driver.Tap(stack->WorldBounds().Center() + Vec2{0, -40});
}
constexpr char kStack[] = "Bald tyres from a hundred cars. None of them for the moor.";

// A remark stands long enough to read, by its length: 1 s and 60 ms a character.
TEST(RemarkLine, StandsLongEnoughToBeRead) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.Settle();
  TapTheStack(driver);
  driver.Wait(0.5f);
  ASSERT_TRUE(driver.Shows(kStack));
  driver.Wait(1 + 0.06f * static_cast<float>(std::string_view(kStack).size()) - 0.6f);
  ASSERT_TRUE(driver.Shows(kStack));
  EXPECT_EQ(driver.Find("remark_line")->alpha, 1);
}

// Said in the yard, it goes when the player walks into the office, and leaves no ghost over it.
TEST(RemarkLine, GoesWithItsRoom) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.Settle();
  // The first task is put away.
  driver.Tap("handset");
  driver.Expect("the way to the office", [&] { return driver.PointOn("office_trigger").has_value(); });
  TapTheStack(driver);
  driver.Wait(1);
  ASSERT_TRUE(driver.Shows(kStack));
  const int yard = solver.Hub().CurrentBGIndex;
  driver.Tap("office_trigger");
  driver.Expect(
      "the office", [&] { return solver.Hub().CurrentBGIndex != yard; }, 3);
  driver.Wait(0.2f);
  EXPECT_FALSE(driver.Shows(kStack));
}

// A cut scene's caption stands typed out long enough to be read before it fades: the pump hall's as the Long Climb
// opens, and "Up to the Spire." as it ends.
TEST(Caption, StandsTypedOutLongEnoughToBeRead) {
  Driver driver;
  Solver solver(driver, 973);
  std::map<std::string, double> standing;
  std::map<std::string, double> longest;
  Lifetime watching;
  driver.stepped.Add(&watching, [&] {
    for (const char* key : {"Tolv_L973_Dia_place", "Tolv_L973_Dia_going_up"}) {
      const std::vector<const Label*> labels = driver.Labels();
      const auto shown = std::ranges::find_if(labels, [&](const Label* label) {
        return label->key == key && label->visibleCount < 0 && label->Self().Parent()->alpha >= 0.99f;
      });
      if (shown == labels.end()) {
        standing.erase(key);
        continue;
      }
      standing.try_emplace(key, Time::Now());
      longest[key] = std::max(longest[key], Time::Now() - standing[key]);
    }
  });
  solver.Solve();
  EXPECT_GE(longest["Tolv_L973_Dia_place"], 1 + 0.06 * 31 - 0.05);
  EXPECT_GE(longest["Tolv_L973_Dia_going_up"], 1 + 0.06 * 16 - 0.05);
}

// A clue's banner that comes as a dialogue opens waits until it closes, rather than standing behind it: in Two of
// Everything the roster's names came with Haddad's words, and the log-ins with the telephone's scene.
TEST(ClueBanner, WaitsUntilNoDialogueCoversIt) {
  for (const int level : {1104, 1110}) {
    Driver driver;
    Solver solver(driver, level);
    int covered = 0;
    Lifetime watching;
    driver.stepped.Add(&watching, [&] {
      if (driver.Find("new_word") && FindByType<level::DialogueBox>(Search::kVisible)) ++covered;
    });
    solver.Solve();
    EXPECT_EQ(covered, 0) << "frames in which a dialogue stood over a clue's banner in level " << level;
  }
}

// Every word that the case book offers has been seen arriving by the time its pages first open, also where the
// player passed by what gives it: in Two of Everything the two faces in the stills, which the hint button offers but
// the case does not need.
TEST(CaseBookWords, AreAllSeenArrivingBeforeTheBookOpens) {
  for (const int level : {1104, 1110, 1091, 1095}) {
    Driver driver;
    Solver solver(driver, level);
    if (level == 1104) {
      // Looked past: their hints are done, so the hint button leads elsewhere.
      for (const level::Beat& beat : FindByType<level::Walkthrough>()->beats) {
        if (beat.name == "face_a_seen" || beat.name == "face_b_seen")
          solver.Hub().Record().completedHints.push_back(beat.hint);
      }
      solver.Hub().SaveLevelData();
      solver.Reopen();
    }
    std::set<std::string> arrived;
    std::optional<std::vector<TextKey>> offered;
    Lifetime watching;
    driver.stepped.Add(&watching, [&] {
      if (auto* banner = FindByType<puzzles::WordPopUp>(); banner && driver.Find("new_word")) {
        for (const TextKey& key : banner->Shown()) arrived.insert(key);
      }
      if (!offered && driver.Find("book_pages")) offered = FindByType<puzzles::CaseBook>()->words;
    });
    solver.Solve();
    ASSERT_TRUE(offered) << level;
    for (const TextKey& word : *offered) EXPECT_TRUE(arrived.contains(word)) << word << " in level " << level;
  }
}

}  // namespace
}  // namespace tolv::playtest
