#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sys/wait.h>

#include <fstream>
#include <thread>

#include "host/host_fixture.h"
#include "host/host_process.h"
#include "host/store/database.h"
#include "host/store/identity.h"

namespace tolv::host {
namespace {

TEST_F(HostTest, AKilledHostKeepsAllThatItAcknowledged) {
  auto process = std::make_unique<HostProcess>(folder_ / "shared");
  Visitor user = Visitor{process->Port(), std::string(64, 'a')}.SignedIn();

  std::atomic<int> acknowledged = 0;
  std::atomic<bool> cut = false;
  std::thread writer([&] {
    while (user.Send("PUT", "/user/slots/Save", std::to_string(acknowledged + 1)).status == 204) ++acknowledged;
    cut = true;
  });
  while (acknowledged < 25 && !cut) std::this_thread::yield();
  process.reset();
  writer.join();

  process = std::make_unique<HostProcess>(folder_ / "shared");
  user.port = process->Port();
  EXPECT_GE(acknowledged, 25);
  EXPECT_GE(std::stoi(user.Get("/user/slots/Save").body), acknowledged);
}

TEST_F(HostTest, StopsAtAnyMomentAndDoesNotShareItsPort) {
  for (int i = 0; i < 50; ++i) Restart();
  EXPECT_THROW(Host({.port = host_->Port()}), std::runtime_error);

  httplib::Client open("127.0.0.1", host_->Port());
  open.set_keep_alive(true);
  ASSERT_TRUE(open.Get("/time"));
  host_.reset();
  EXPECT_FALSE(open.Get("/time"));
}

TEST_F(HostTest, AnUnreadableDatabaseIsMovedAside) {
  std::ofstream(folder_ / "host.db") << std::string(5000, '?');
  EXPECT_EQ(Installation('a').Post("/user/sign-in").status, 200);
  EXPECT_EQ(std::filesystem::file_size(folder_ / "host.db.unreadable-1"), 5000u);
}

TEST_F(HostTest, ADatabaseWithDamagedPagesIsMovedAsideAndSaidSo) {
  Visitor first = User('a');
  host_.reset();
  {
    Database database(folder_ / "host.db", [](const std::string&) {});
    Transaction transaction = database.Write();
    for (int i = 0; i < 20000; ++i) {
      transaction.Run("INSERT INTO users (id, name, founder) VALUES (?, 'Player 1234', ?)",
                      {fmt::format("{:024x}", i), Hash(std::to_string(i))});
    }
    transaction.Commit();
  }
  // Pages 20 to 39 of 4096 bytes, with the file's header left whole.
  {
    std::fstream file(folder_ / "host.db", std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(20 * 4096);
    file << std::string(20 * 4096, '\x5a');
  }
  Restart();
  first.port = host_->Port();
  EXPECT_EQ(Installation('b').Post("/user/sign-in").status, 200);
  EXPECT_EQ(first.Get("/user/slots/Save").status, 401) << "a new database knows nobody";
  EXPECT_TRUE(std::filesystem::exists(folder_ / "host.db.unreadable-1"));
  EXPECT_THAT(Logged(), testing::HasSubstr("the database is damaged and was moved to"));
}

}  // namespace
}  // namespace tolv::host
