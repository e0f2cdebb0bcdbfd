#include <gmock/gmock.h>

#include "platform/online/documents.h"
#include "platform/online/social_service.h"
#include "platform/platform_fixture.h"

namespace tolv::platform {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(SocialRecords, ListsSkipEmptyRecordsAndKeepTheirOrder) {
  EXPECT_THAT(SocialService::ReadRecords(""), IsEmpty());
  EXPECT_THAT(SocialService::ReadRecords("A|--|--|Anna|---|---|B|--|--|Bob|---|---|"),
              ElementsAre(ElementsAre("A", "Anna"), ElementsAre("B", "Bob")));
  EXPECT_THAT(SocialService::ReadRecords("|---|---||---|---|C|--|--||--|--|x"), ElementsAre(ElementsAre("C", "", "x")));
  // Challenge statistics use the record separator between their two numbers.
  EXPECT_THAT(SocialService::ReadRecords("5|---|---|"), ElementsAre(ElementsAre("5")));
}

TEST(SocialRecords, AScopeSendsTheLocationDownToItsOwnDepth) {
  const auto places = [](int scope) {
    std::vector<std::string> values;
    for (const auto& [name, value] : SocialService::Location(scope, "Norway", "Oslo", "Grorud"))
      values.push_back(value);
    return values;
  };
  EXPECT_THAT(places(0), ElementsAre("", "", ""));
  EXPECT_THAT(places(2), ElementsAre("Norway", "Oslo", ""));
  EXPECT_THAT(places(3), ElementsAre("Norway", "Oslo", "Grorud"));
}

TEST(SocialRecords, NamesThatCouldBreakARecordAreRefused) {
  for (const char* name : {"", "a|b", "line\nbreak", "tab\there"}) EXPECT_FALSE(SocialService::IsAcceptableName(name));
  for (const char* name : {"Player 123456", "Åse Ødegård", "عليّ"}) EXPECT_TRUE(SocialService::IsAcceptableName(name));
  EXPECT_TRUE(SocialService::IsPlayerId("AB12"));
  for (const char* id : {"", "ab12", "A/B", "A_B"}) EXPECT_FALSE(SocialService::IsPlayerId(id));
}

using SocialTest = PlatformTest;

TEST_F(SocialTest, AFormIsAnsweredAsTextAndARefusalIsAProtocolError) {
  SocialService& social = platform_->GetSocial();
  const SocialReply made =
      Await(social.Post(DatabaseLink::URLAddNewPlayerToDBLink, {{"PlayerUserID", ""}, {"PlayerUserName", "Anna"}}));
  ASSERT_TRUE(made.Ok()) << made.error;
  ASSERT_TRUE(SocialService::IsPlayerId(made.text)) << made.text;
  const SocialReply player = Await(social.Post(DatabaseLink::URLGetPlayerFromDBLink, {{"PlayerID", made.text}}));
  EXPECT_EQ(SocialService::ReadRecords(player.text).at(0).at(1), "Anna");

  options_.data = folder_ / "other";
  Restart();
  const SocialReply refused =
      Await(platform_->GetSocial().Post(DatabaseLink::URLDeletePlayerInDBLink, {{"PlayerID", made.text}}));
  EXPECT_EQ(refused.failure, Failure::kHttp);
  EXPECT_EQ(refused.text, "");
}

TEST_F(SocialTest, AListenerHearsOfAWriteBeforeAReadReturnsIt) {
  const std::string id = Await(platform_->GetSocial().Post(DatabaseLink::URLAddNewPlayerToDBLink,
                                                           {{"PlayerUserID", ""}, {"PlayerUserName", "Anna"}}))
                             .text;
  const std::string path = "TolvFriendRequest/" + id + "/Requests";
  Documents& documents = platform_->GetDocuments();
  std::vector<size_t> heard;
  documents.Listen(this, path, [&](const Result<Snapshot>& snapshot) {
    EXPECT_TRUE(snapshot.Ok()) << snapshot.error;
    heard.push_back(snapshot.value.size());
  });
  while (heard.empty()) Frame();
  EXPECT_THAT(heard, ElementsAre(0));  // at once, though empty

  const auto added = documents.Add(path, engine::Value::Map({{"SenderPlayerID", id}, {"RequestStatus", "Pending"}}));
  const std::string document = Await(added).value;
  const Snapshot read = Await(documents.Read(path)).value;
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].id, document);
  EXPECT_EQ(read[0].fields["SenderPlayerID"].Text(), id);
  EXPECT_THAT(heard, ElementsAre(0, 1));

  EXPECT_FALSE(Await(documents.Update(path, "gone", "RequestStatus", "Accepted")).value);
  EXPECT_TRUE(Await(documents.Delete(path, document)).value);
  EXPECT_FALSE(Await(documents.Delete(path, document)).value);
  for (int frame = 0; frame < 120; ++frame) Frame();
  EXPECT_THAT(heard, ElementsAre(0, 1, 0));
  EXPECT_THAT(Await(documents.Read(path)).value, IsEmpty());
}

TEST_F(SocialTest, WithNoStoreAListenerIsToldSoOnce) {
  options_.offline = true;
  Restart();
  std::vector<bool> heard;
  platform_->GetDocuments().Listen(this, "TolvFriendRequest/A/Requests",
                                   [&](const Result<Snapshot>& snapshot) { heard.push_back(snapshot.Ok()); });
  for (int frame = 0; frame < 200; ++frame) Frame();
  EXPECT_THAT(heard, ElementsAre(false));
}

}  // namespace
}  // namespace tolv::platform
