/*
 * Checks the social forms and the document store, from the text format of records up to listeners
 * that hear of another player's writes. Replies arrive as frames run, so tests either Await an
 * operation or loop on Frame. The other player is played in two ways: by raw HTTP sent to the
 * host, or by a second Platform with its own data folder. Failures come from Refuser, which counts
 * the polls it turns away, and from the offline option.
 */
#include <arpa/inet.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "engine/core/clock.h"
#include "host/raw_connection.h"
#include "platform/online/documents.h"
#include "platform/online/social_service.h"
#include "platform/platform_fixture.h"

namespace tolv::platform {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(SocialRecords, ListsSkipEmptyRecordsAndKeepTheirOrder) {
  EXPECT_THAT(SocialService::ReadRecords(""), IsEmpty());
  // One separator parts fields and the longer one parts records. The text ends with a record
  // separator, and no third, empty record comes of it.
  EXPECT_THAT(SocialService::ReadRecords("A|--|--|Anna|---|---|B|--|--|Bob|---|---|"),
              ElementsAre(ElementsAre("A", "Anna"), ElementsAre("B", "Bob")));
  // Two empty records stand before C and are dropped, but the empty field between C and x is kept,
  // since the place of a field tells what it is.
  EXPECT_THAT(SocialService::ReadRecords("|---|---||---|---|C|--|--||--|--|x"), ElementsAre(ElementsAre("C", "", "x")));
  // Challenge statistics use the record separator between their two numbers.
  EXPECT_THAT(SocialService::ReadRecords("5|---|---|"), ElementsAre(ElementsAre("5")));
}

TEST(SocialRecords, AScopeSendsTheLocationDownToItsOwnDepth) {
  // The scope says how many of the three places are filled, from the first down. The rest are
  // still listed, but empty: scope 2 gives Norway, Oslo and "".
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

// Two of the literals below are split in two because a hex escape takes in every hex digit after
// it: written together, the b or a that follows would become part of the escape.
TEST(SocialRecords, NamesThatCouldBreakARecordAreRefused) {
  // Besides separators and line ends, nothing that hides or turns the text around it, and nothing that is not UTF-8.
  for (const char* name : {"", "a|b", "line\nbreak", "tab\there", "a\x7f", "a\xc2\x85", "\xe2\x80\xaegnp.exe",
                           "a\xe2\x80\x8b"
                           "b",
                           "a\xe2\x80\xa8",
                           "\xef\xbb\xbf"
                           "a",
                           "a\xe2\x81\xa6", "a\xff", "\xc0\xaf"}) {
    EXPECT_FALSE(SocialService::IsAcceptableName(name)) << name;
  }
  for (const char* name : {"Player 123456", "Åse Ødegård", "عليّ", "名前", "😀"}) {
    EXPECT_TRUE(SocialService::IsAcceptableName(name)) << name;
  }
  EXPECT_TRUE(SocialService::IsPlayerId("AB12"));
  // Ids become part of document paths such as TolvFriendRequest/A/Requests, where a slash would
  // add a level.
  for (const char* id : {"", "ab12", "A/B", "A_B"}) EXPECT_FALSE(SocialService::IsPlayerId(id));
}

using SocialTest = PlatformTest;

TEST_F(SocialTest, AFormIsAnsweredAsTextAndARefusalIsAProtocolError) {
  SocialService& social = platform_->GetSocial();
  const SocialReply made =
      Await(social.Post(DatabaseLink::URLAddNewPlayerToDBLink, {{"PlayerUserID", ""}, {"PlayerUserName", "Anna"}}));
  ASSERT_TRUE(made.Ok()) << made.error;
  ASSERT_TRUE(SocialService::IsPlayerId(made.text)) << made.text;
  // The reply to the first form is the bare id, which goes straight into the next form. In the
  // answer, field 1 of record 0 is the name.
  const SocialReply player = Await(social.Post(DatabaseLink::URLGetPlayerFromDBLink, {{"PlayerID", made.text}}));
  EXPECT_EQ(SocialService::ReadRecords(player.text).at(0).at(1), "Anna");

  // The installation's secret lies in the data folder, so with another folder the platform is
  // another installation, and the host does not let it delete Anna.
  options_.data = folder_ / "other";
  Restart();
  const SocialReply refused =
      Await(platform_->GetSocial().Post(DatabaseLink::URLDeletePlayerInDBLink, {{"PlayerID", made.text}}));
  EXPECT_EQ(refused.failure, Failure::kHttp);
  // A refusal leaves the text empty, so a caller has to look at the failure to tell it from an
  // empty answer.
  EXPECT_EQ(refused.text, "");
}

TEST_F(SocialTest, AListenerHearsOfAWriteBeforeAReadReturnsIt) {
  const std::string id = Await(platform_->GetSocial().Post(DatabaseLink::URLAddNewPlayerToDBLink,
                                                           {{"PlayerUserID", ""}, {"PlayerUserName", "Anna"}}))
                             .text;
  const std::string path = "TolvFriendRequest/" + id + "/Requests";
  // The request comes from a player of another installation, straight to the host.
  const auto post = [&](const std::string& page, const std::string& type, const std::string& body) {
    // Both posts carry the same token, so Bob's registration and his later request come from one
    // installation.
    host::RawConnection connection(host_->Port());
    connection.Send(
        fmt::format("POST {} HTTP/1.1\r\nHost: tolv\r\nAuthorization: Bearer {}\r\nContent-Type: {}\r\n"
                    "Content-Length: {}\r\nConnection: close\r\n\r\n{}",
                    page, std::string(64, 'b'), type, body.size(), body));
    const std::string reply = connection.Receive(10, nullptr, 2);
    // Without a blank line, npos + 4 wraps round to 3, and min keeps the start inside an even
    // shorter reply, so substr cannot throw.
    return reply.substr(std::min(reply.size(), reply.find("\r\n\r\n") + 4));
  };
  const std::string bob =
      post(DatabaseLink::URLAddNewPlayerToDBLink, "application/x-www-form-urlencoded", "PlayerUserName=Bob");
  ASSERT_TRUE(SocialService::IsPlayerId(bob)) << bob;
  Documents& documents = platform_->GetDocuments();
  std::vector<size_t> heard;
  documents.Listen(this, path, [&](const Result<Snapshot>& snapshot) {
    EXPECT_TRUE(snapshot.Ok()) << snapshot.error;
    heard.push_back(snapshot.value.size());
  });
  while (heard.empty()) Frame();
  EXPECT_THAT(heard, ElementsAre(0));  // at once, though empty

  // The writer chooses the id, so the test can name the document in the raw post and look for the
  // same id in the read.
  const std::string document = documents.NewId();
  ASSERT_THAT(post("/documents/write", "application/json",
                   fmt::format(R"({{"path":"{}","id":"{}","mode":"add","fields":{{"SenderPlayerID":"{}",)"
                               R"("RequestStatus":"Pending"}}}})",
                               path, document, bob)),
              testing::HasSubstr(R"("existed":false)"));
  const Snapshot read = Await(documents.Read(path)).value;
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].id, document);
  EXPECT_EQ(read[0].fields["SenderPlayerID"].Text(), bob);
  // No frame has run since the read was answered, so the listener must have heard of the new
  // document by then.
  EXPECT_THAT(heard, ElementsAre(0, 1));

  // The value tells whether the document was there: false for an unknown id, and false again for
  // the second delete.
  EXPECT_FALSE(Await(documents.Update(path, "gone", "RequestStatus", "Accepted")).value);
  EXPECT_TRUE(Await(documents.Delete(path, document)).value);
  EXPECT_FALSE(Await(documents.Delete(path, document)).value);
  // Long enough to take in polls that go every sixty frames. The listener hears once that the list
  // is empty again, and nothing from polls that find no change.
  for (int frame = 0; frame < 120; ++frame) Frame();
  EXPECT_THAT(heard, ElementsAre(0, 1, 0));
  EXPECT_THAT(Await(documents.Read(path)).value, IsEmpty());
}

// While the menu is open, a listener's poll waits at the host, and another player's write ends it: the change comes in
// the next frame or so, not at the next of the polls that go every sixty frames.
TEST_F(SocialTest, AWaitingListenerHearsAnotherPlayersWriteAsItCommits) {
  // Await runs only the fixture's platform, so this runs the frames of whichever platform it is
  // given.
  const auto join = [](Platform& platform, const char* name) {
    auto made = platform.GetSocial().Post(DatabaseLink::URLAddNewPlayerToDBLink,
                                          {{"PlayerUserID", ""}, {"PlayerUserName", name}});
    while (!made.IsDone()) {
      platform.Settle();
      platform.Pump();
    }
    return made.Result().text;
  };
  const std::string anna = join(*platform_, "Anna");
  // Same host but its own data folder, which makes it a second player. It ends with the test body,
  // before TearDown takes the host away.
  Platform bob_platform({.data = folder_ / "bob", .host = host_->BaseAddress()});
  const std::string bob = join(bob_platform, "Bob");
  const std::string path = "TolvFriendRequest/" + anna + "/Requests";

  Documents& documents = platform_->GetDocuments();
  documents.SetWaiting(true);
  std::vector<size_t> heard;
  documents.Listen(this, path, [&](const Result<Snapshot>& snapshot) { heard.push_back(snapshot.value.size()); });
  while (heard.empty()) Frame();
  Frame();  // the poll goes, and waits
  // Something is still open, and that is the poll held at the host. If it had been answered
  // already, the write below would not show that a waiting poll is woken.
  ASSERT_FALSE(platform_->IsIdle());

  auto asked = bob_platform.GetDocuments().Add(
      path, engine::Value::Map({{"SenderPlayerID", bob}, {"RequestStatus", "Pending"}}));
  while (!asked.IsDone()) {
    bob_platform.Settle();
    bob_platform.Pump();
  }
  ASSERT_TRUE(asked.Result().Ok()) << asked.Result().error;
  int frames = 0;
  // The bound of 60 keeps a missed wake-up from looping for ever; the limit of 2 checked below is
  // what rules out an ordinary poll.
  for (; heard.size() < 2 && frames < 60; ++frames) Frame();
  EXPECT_THAT(heard, ElementsAre(0, 1));
  EXPECT_LE(frames, 2);
}

// A host that answers every request with 503 at once, and counts them.
class Refuser {
 public:
  Refuser() {
    socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t length = sizeof address;
    ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(socket_, 16);
    ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] {
      for (;;) {
        const int connection = ::accept(socket_, nullptr, nullptr);
        // The destructor's shutdown makes accept fail, and this return lets the join finish.
        if (connection < 0) return;
        char head[4096];
        // The request is read though nobody looks at it: closing a socket with unread bytes can
        // reset the connection, and the client might then lose the 503.
        [[maybe_unused]] const ssize_t read = ::recv(connection, head, sizeof head, 0);
        // Counted before the reply goes out, so once a listener has heard of a failure, its poll
        // is in the count.
        ++count_;
        constexpr std::string_view kReply = "HTTP/1.1 503 Busy\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        [[maybe_unused]] const ssize_t sent = ::send(connection, kReply.data(), kReply.size(), MSG_NOSIGNAL);
        ::close(connection);
      }
    });
  }
  ~Refuser() {
    ::shutdown(socket_, SHUT_RDWR);
    ::close(socket_);
    thread_.join();
  }
  std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_); }
  int Count() const { return count_; }

 private:
  int socket_;
  int port_;
  // Raised on the server's thread and read from the test's.
  std::atomic<int> count_ = 0;
  std::thread thread_;
};

// A waiting poll that fails is not sent again at once: it waits a second, then two, and so on.
TEST_F(SocialTest, AWaitingPollThatFailsPausesBeforeItTriesAgain) {
  double now = 1'800'000'000;
  // The source refers to the local `now`, so it must be replaced before the test returns, which
  // the last line does.
  engine::Clock::SetSource([&] { return now; });
  const Refuser refuser;
  options_.host = refuser.Address();
  Restart();
  Documents& documents = platform_->GetDocuments();
  documents.SetWaiting(true);
  bool heard = false;
  documents.Listen(this, "TolvFriendRequest/A/Requests", [&](const Result<Snapshot>&) { heard = true; });
  while (!heard) Frame();
  int asked = refuser.Count();
  // Counted in seconds from here, polls go at 0, 1 and 3, and the count must stand still at 0.9,
  // 2.9 and 6.9.
  for (const double pause : {1.0, 2.0, 4.0}) {
    // The clock stands still during these frames, so a retry that did not wait for it would show
    // as a second request.
    for (int frame = 0; frame < 5; ++frame) Frame();
    EXPECT_EQ(refuser.Count(), ++asked) << "one poll, which failed";
    now += pause - 0.1;
    for (int frame = 0; frame < 5; ++frame) Frame();
    EXPECT_EQ(refuser.Count(), asked) << "no poll before " << pause << " s";
    now += 0.1;
  }
  engine::Clock::SetSource({});
}

TEST_F(SocialTest, WithNoStoreAListenerIsToldSoOnce) {
  // Options are handed over when the platform is made, so the change needs a Restart.
  options_.offline = true;
  Restart();
  std::vector<bool> heard;
  platform_->GetDocuments().Listen(this, "TolvFriendRequest/A/Requests",
                                   [&](const Result<Snapshot>& snapshot) { heard.push_back(snapshot.Ok()); });
  // 200 frames span three rounds of sixty, so a listener told again at each round would have more
  // than one entry.
  for (int frame = 0; frame < 200; ++frame) Frame();
  EXPECT_THAT(heard, ElementsAre(false));
}

}  // namespace
}  // namespace tolv::platform
