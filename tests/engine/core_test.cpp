/*
 * Covers the base that the engine rests on: records written to and read from JSON, strict reading
 * of YAML content, events, operations that answer later, and small number and text helpers. The
 * enum and the two records below are described once by macros, and both formats read them through
 * that description.
 */
#include <gmock/gmock.h>

#include <map>

#include "engine/core/describe.h"
#include "engine/core/operation.h"
#include "engine/core/strings.h"

namespace tolv::engine {
namespace {

using testing::ElementsAre;

enum class Size { kNone = -1, kSmall, kLarge };
// The words follow the order and values of the enumerators and must be changed with them. YAML
// gives the word, while JSON holds the number.
TOLV_ENUM_WORDS(Size, "none=-1 small large")

struct Entry {
  int id = -1;
  float seconds = 0;
  // The order counts: it is the order of the JSON fields, and it lets content give an entry as a
  // bare list, so that [7, 1.5] sets id to 7 and seconds to 1.5.
  TOLV_RECORD(id, seconds)
};

struct Save {
  std::string name = "nobody";
  Size size = Size::kSmall;
  std::vector<bool> flags;
  std::vector<Entry> entries;
  std::map<std::string, int> counts;
  TOLV_RECORD(name, size, flags, entries, counts)
};

TEST(Json, IsCompactInDeclarationOrderAndReadsBack) {
  const Save save{"Å \"q\"", Size::kLarge, {true, false}, {{3, 0.1f}, {4, 2}}, {{"a", 1}}};
  const std::string json = ToJson(save);
  EXPECT_EQ(json, R"({"name":"Å \"q\"","size":1,"flags":[true,false],)"
                  R"("entries":[{"id":3,"seconds":0.1},{"id":4,"seconds":2.0}],"counts":{"a":1}})");
  Save read;
  ASSERT_TRUE(FromJson(json, read));
  EXPECT_EQ(ToJson(read), json);
}

TEST(Json, TheLargestFloatReadsBackButNothingBeyondIt) {
  Entry read;
  EXPECT_TRUE(FromJson(ToJson(Entry{1, std::numeric_limits<float>::max()}), read));
  // 1e39 would fit a double but not a float, whose largest value is about 3.4e38.
  EXPECT_FALSE(FromJson(R"({"seconds":1e39})", read));
}

TEST(Json, OlderAndNewerRecordsLoadButDamagedOnesChangeNothing) {
  Save save;
  ASSERT_TRUE(FromJson(R"({"later":[1],"size":1})", save));
  EXPECT_EQ(save.name, "nobody");
  EXPECT_EQ(save.size, Size::kLarge);
  // Two of these hold a readable name before the damage, and it must not reach the record, so
  // reading is all or nothing. The 100,000 open brackets must be refused without running out of
  // stack.
  for (const std::string& bad : {std::string(), std::string("null"), std::string("[]"), std::string(R"({"name":"x")"),
                                 std::string(R"({"name":"x","size":99999999999})"), std::string(100000, '[')}) {
    EXPECT_FALSE(FromJson(bad, save)) << bad.substr(0, 40);
    EXPECT_EQ(save.name, "nobody");
  }
}

TEST(Yaml, ContentIsStrictAndNamesFileAndLine) {
  Problems problems;
  Save save;
  FromValue(
      Value::ParseYaml("name: 007\nsize: none\nentries: [[7, 1.5]]\ncolour: red\nflags: [maybe]", "a.yaml", problems),
      save, problems);
  EXPECT_EQ(save.name, "007");
  EXPECT_EQ(save.size, Size::kNone);
  EXPECT_EQ(save.entries.at(0).seconds, 1.5f);
  EXPECT_THAT(problems.Lines(),
              ElementsAre("a.yaml:5: expected true or false, not \"maybe\"", "a.yaml:4: unknown field 'colour'"));

  Problems twice;
  Value::ParseYaml("a: 1\na: 2", "b.yaml", twice);
  EXPECT_EQ(twice.Text(), "b.yaml:2: 'a' is given twice");
}

TEST(Event, ToleratesChangesWhileRaised) {
  Lifetime first, second, third;
  auto doomed = std::make_unique<Lifetime>();
  Event<int> event;
  std::string calls;
  event.Add(&first, [&](int) {
    calls += 'a';
    event.Remove(&first);
    event.Remove(&second);
    doomed.reset();
    event.Add(&third, [&](int) { calls += 'n'; });
  });
  event.Add(&second, [&](int) { calls += 'b'; });
  event.Add(doomed.get(), [&](int) { calls += 'd'; });
  event.Add(&third, [&](int number) { calls += std::to_string(number); });
  // The first handler removes itself and goes on running, so it must live until it returns. The
  // second and the doomed one are then skipped, and the handler added for third waits for the next
  // raise: "a1", then "2n".
  event.Raise(1);
  event.Raise(2);
  EXPECT_EQ(calls, "a12n");

  auto owned = std::make_unique<Event<>>();
  // The handler destroys the event that is calling it, so Raise must stop there without touching
  // the event again.
  owned->Add(&first, [&] { owned.reset(); });
  owned->Add(&first, [] { FAIL(); });
  owned->Raise();
}

TEST(Operation, AnswersOnceAndOnlyTheLiving) {
  Lifetime living;
  auto dead = std::make_unique<Lifetime>();
  Operation<int> reply;
  int sum = 0;
  reply.Then(&living, [&](int number) { sum += number; }).Then(dead.get(), [](int) { FAIL(); });
  dead.reset();
  reply.Complete(2);
  // The first answer stands, so the sum stays at 2 and does not become 42.
  reply.Complete(40);
  EXPECT_EQ(sum, 2);
}

TEST(Numbers, HalvesRoundToEvenAndTextCountsCodePoints) {
  EXPECT_EQ(RoundToInt(2.5f), 2);
  EXPECT_EQ(RoundToInt(3.5f), 4);
  EXPECT_EQ(NormalizeAngle(-90), 270);
  // The three characters take 1, 2 and 3 bytes, so counting bytes would give 6.
  EXPECT_EQ(CountCodePoints("aå猫"), 3);
  EXPECT_EQ(FirstCodePoints("aå猫", 2), "aå");
}

}  // namespace
}  // namespace tolv::engine
