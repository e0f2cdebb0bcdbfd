#include <fmt/format.h>
#include <gmock/gmock.h>

#include <thread>
#include <vector>

#include "host/host_fixture.h"
#include "host/raw_connection.h"

namespace tolv::host {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::StartsWith;

constexpr std::string_view kHalfAHead = "GET /time HTTP/1.1\r\nHost: 127.0.0.1\r\n";

// Far more than there are workers, from several addresses, each halfway through its request.
TEST_F(HostTest, HalfSentRequestsHoldNoWorker) {
  std::vector<RawConnection> slow;
  for (int i = 0; i < 600; ++i) {
    slow.emplace_back(host_->Port(), fmt::format("127.0.0.{}", 2 + i / 50));
    ASSERT_TRUE(slow.back().IsConnected() && slow.back().Send(kHalfAHead));
  }
  EXPECT_EQ(Stranger().Get("/time").status, 200);
  EXPECT_EQ(User('a').Send("PUT", "/user/slots/Save", std::string(1 << 20, 's')).status, 204);

  // They are still held, and each is answered once it ends its head.
  for (const RawConnection* connection : {&slow.front(), &slow.back()}) {
    ASSERT_TRUE(connection->Send("\r\n"));
    EXPECT_THAT(connection->Receive(5), StartsWith("HTTP/1.1 200"));
  }
}

// Bodies on their way are held in the same way, with a length or in chunks.
TEST_F(HostTest, HalfSentBodiesHoldNoWorkerEither) {
  Restart({.workers = 2});
  std::vector<RawConnection> slow;
  for (const char* head : {"PUT /user/slots/Save HTTP/1.1\r\nContent-Length: 1000\r\n\r\nxx",
                           "PUT /user/slots/Save HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n10\r\nxx"}) {
    for (int i = 0; i < 5; ++i) {
      slow.emplace_back(host_->Port());
      ASSERT_TRUE(slow.back().Send(head));
    }
  }
  EXPECT_EQ(Stranger().Get("/time").status, 200);
  EXPECT_EQ(User('a').Send("PUT", "/user/slots/Save", "mine").status, 204);
}

// Large bodies on their way in have a budget of what their heads declare, for each address and in all: past it a new
// one is refused at once rather than held, and small requests are still answered.
TEST_F(HostTest, HalfSentLargeBodiesPastTheirBudgetAreRefusedAndOthersAnswered) {
  const std::string head = fmt::format("PUT /user/slots/Save HTTP/1.1\r\nContent-Length: {}\r\n\r\nxx", 4 << 20);
  std::vector<RawConnection> slow;
  const auto start = [&](const std::string& from) {
    slow.emplace_back(host_->Port(), from);
    EXPECT_TRUE(slow.back().Send(head));
    return slow.back().Receive(1);
  };
  // Four from one address fit in its 16 MB; the fifth does not.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(start("127.0.1.1"), "") << i;
  EXPECT_THAT(start("127.0.1.1"), StartsWith("HTTP/1.1 503"));
  // Sixteen addresses fill the 256 MB of all; then a seventeenth is refused too.
  for (int address = 2; address <= 16; ++address) {
    for (int i = 0; i < 4; ++i) ASSERT_EQ(start(fmt::format("127.0.1.{}", address)), "") << address;
  }
  EXPECT_THAT(start("127.0.1.17"), StartsWith("HTTP/1.1 503"));
  EXPECT_EQ(Stranger().Get("/time").status, 200);
  const Visitor user = User('a');
  EXPECT_EQ(user.Send("PUT", "/user/slots/Save", "small").status, 204);
  // Those that are held are still taken whole once they come.
  slow.front().Send(std::string((4 << 20) - 2, 'x'));
  EXPECT_THAT(slow.front().Receive(10), StartsWith("HTTP/1.1 401"));
}

// A caller with one connection is served even when slow heads from many addresses, each within its share, hold every
// connection: the oldest of the address with the most makes room.
TEST_F(HostTest, SlowHeadsThatTakeEveryConnectionMakeRoomForANewCaller) {
  Restart({.connections = 64, .connectionsPerAddress = 16});
  std::vector<RawConnection> slow;
  for (int i = 0; i < 64; ++i) {
    slow.emplace_back(host_->Port(), fmt::format("127.0.2.{}", 1 + i / 16));
    ASSERT_TRUE(slow.back().Send(kHalfAHead));
  }
  slow.front().Receive(0.5);
  for (int caller = 0; caller < 5; ++caller) {
    RawConnection one(host_->Port(), fmt::format("127.0.3.{}", caller + 1));
    one.Send(fmt::format("{}\r\n", kHalfAHead));
    EXPECT_THAT(one.Receive(5), StartsWith("HTTP/1.1 200")) << caller;
  }
}

TEST_F(HostTest, TwoLengthsOfOneBodyAreRefused) {
  RawConnection connection(host_->Port());
  connection.Send("GET /time HTTP/1.1\r\nContent-Length: 2\r\nContent-Length: 12\r\n\r\nxx");
  EXPECT_THAT(connection.Receive(5), StartsWith("HTTP/1.1 400"));
  RawConnection same(host_->Port());
  same.Send("GET /time HTTP/1.1\r\nContent-Length: 2\r\nContent-Length: 2\r\n\r\nxx");
  EXPECT_THAT(same.Receive(5), StartsWith("HTTP/1.1 200"));
}

TEST_F(HostTest, ARequestMustArriveInTimeHoweverSteadilyItTrickles) {
  Restart({.idleSeconds = 0.5, .headSeconds = 0.5, .slowestUpload = 1000});
  const auto trickle = [this](std::string_view request) {
    RawConnection connection(host_->Port());
    bool closed = false;
    for (int step = 0; step < 100 && !closed; ++step) {
      connection.Send(request.substr(step % request.size(), 1));
      connection.Receive(0.05, &closed, 0);
    }
    return closed;
  };
  EXPECT_TRUE(trickle(kHalfAHead)) << "a head";
  EXPECT_TRUE(trickle("PUT /user/slots/Save HTTP/1.1\r\nContent-Length: 100\r\n\r\nxxxxxxxx")) << "a body";

  // Quiet connections go sooner still, and none of this stopped the host.
  RawConnection quiet(host_->Port());
  bool closed = false;
  quiet.Receive(10, &closed, 0);
  EXPECT_TRUE(closed);
  EXPECT_EQ(Stranger().Get("/time").status, 200);
}

TEST_F(HostTest, OneAddressHoldsOnlyAFewConnections) {
  Restart({.connectionsPerAddress = 4});
  std::vector<RawConnection> held;
  for (int i = 0; i < 4; ++i) {
    held.emplace_back(host_->Port());
    held.back().Send(kHalfAHead);
  }
  RawConnection fifth(host_->Port());
  EXPECT_THAT(fifth.Receive(5), AllOf(StartsWith("HTTP/1.1 503"), HasSubstr("too many connections")));

  // Another address is served, and on one connection requests that come together are answered in turn.
  RawConnection elsewhere(host_->Port(), "127.0.0.2");
  elsewhere.Send(fmt::format("{0}\r\n{0}\r\n{0}\r\n", kHalfAHead));
  const std::string replies = elsewhere.Receive(5, nullptr, 3);
  EXPECT_THAT(replies, StartsWith("HTTP/1.1 200"));
  EXPECT_NE(replies.rfind("HTTP/1.1 200"), replies.find("HTTP/1.1 200", 1));
}

}  // namespace
}  // namespace tolv::host
