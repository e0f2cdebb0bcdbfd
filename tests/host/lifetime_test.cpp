#include <fmt/format.h>
#include <sys/wait.h>

#include <fstream>
#include <thread>

#include "host/host_fixture.h"
#include "host/host_process.h"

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

}  // namespace
}  // namespace tolv::host
