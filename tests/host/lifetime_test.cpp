/*
 * Tests what becomes of stored players when a host, its database server or its files stop, break
 * or grow old. The kill test runs the host as a HostProcess, because the fixture's host shares the
 * tests' own process; others use the fixture's host, or open a Database directly on files prepared
 * by hand. Tests that damage or age an SQLite file skip on PostgreSQL, and the server restart
 * skips on SQLite. Several tests reset the fixture's host before they touch host.db, so that
 * nothing else has the file open.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <algorithm>
#include <fstream>
#include <future>
#include <thread>

#include "host/host_fixture.h"
#include "host/host_process.h"
#include "host/store/database.h"
#include "host/store/identity.h"
#include "host/store/schema.h"

namespace tolv::host {
namespace {

TEST_F(HostTest, AKilledHostKeepsAllThatItAcknowledged) {
  // On SQLite the process has its own data folder, apart from the fixture's host; on PostgreSQL
  // both use the test's database.
  auto process = std::make_unique<HostProcess>(folder_ / "shared", DatabaseOption());
  Visitor user = Visitor{process->Port(), std::string(64, 'a')}.SignedIn();

  std::atomic<int> acknowledged = 0;
  std::atomic<bool> cut = false;
  // The count rises only after a 204 has arrived, so it is the least that must survive. `cut` ends
  // the wait below if writes fail before there are 25.
  std::thread writer([&] {
    while (user.Send("PUT", "/user/slots/Save", std::to_string(acknowledged + 1)).status == 204) ++acknowledged;
    cut = true;
  });
  while (acknowledged < 25 && !cut) std::this_thread::yield();
  // The kill comes while the writer is still sending. Its next request gets status 0, which ends
  // its loop, so the join has to follow the kill.
  process.reset();
  writer.join();

  process = std::make_unique<HostProcess>(folder_ / "shared", DatabaseOption());
  user.port = process->Port();
  EXPECT_GE(acknowledged, 25);
  // With 30 writes acknowledged, the 31st may have been stored without its reply arriving, so both
  // 30 and 31 are right. The session from before the kill must still work too.
  EXPECT_GE(std::stoi(user.Get("/user/slots/Save").body), acknowledged);
}

// The operator restarts PostgreSQL under a running host, whose idle connections it thereby ends.
TEST_F(HostTest, AHostOutlivesARestartOfItsDatabaseServer) {
  if (!OnPostgresql()) GTEST_SKIP() << "a database server";
  const Visitor user = User('a');
  ASSERT_EQ(user.Send("PUT", "/user/slots/Save", "before").status, 204);
  PostgresqlServer::Shared()->Restart();
  // Send does not try again, so the host has to get over the ended connection within this one
  // request.
  EXPECT_EQ(user.Get("/user/slots/Save").body, "before");
  EXPECT_EQ(user.Send("PUT", "/user/slots/Save", "after").status, 204);
  EXPECT_EQ(user.Get("/user/slots/Save").body, "after");
}

// A database that stops answering (a server that hangs, a file that another holds) makes requests 503 within the
// deadline rather than wait without end, the health page says so while the start page still answers, the failures are
// logged once a second with their count, and all is well again once it answers.
TEST_F(HostTest, ADatabaseThatStopsAnsweringIsSaidSoInTimeAndLoggedOnce) {
  Restart({.databaseSeconds = 1});
  const Visitor user = User('a');
  ASSERT_EQ(user.Send("PUT", "/user/slots/Save", "before").status, 204);
  EXPECT_EQ(Stranger().Get("/health").status, 200);
  sqlite3* other = nullptr;
  if (OnPostgresql()) {
    PostgresqlServer::Shared()->Freeze(true);
  } else {
    ASSERT_EQ(sqlite3_open((folder_ / "host.db").c_str(), &other), SQLITE_OK);
    // Takes SQLite's write lock and holds it without changing anything. Other writers have to
    // wait, but with a write-ahead log readers do not, so the health page is expected to fail only
    // for the frozen server.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  // Sends 20 writes at once and returns when all have been answered.
  const auto wave = [&] {
    std::vector<std::future<int>> writes;
    for (int i = 0; i < 20; ++i) {
      writes.push_back(
          std::async(std::launch::async, [&] { return user.Send("PUT", "/user/slots/Save", "x").status; }));
    }
    for (auto& write : writes) EXPECT_EQ(write.get(), 503);
  };
  wave();
  if (OnPostgresql()) {
    EXPECT_EQ(Stranger().Get("/health").status, 503);
  }
  EXPECT_EQ(Stranger().Get("/generate_204").status, 204);
  // Longer than the one second between log lines, so the second wave can bring out a line that
  // counts the failures held back since the first.
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  wave();
  if (OnPostgresql()) {
    PostgresqlServer::Shared()->Freeze(false);
  } else {
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
  }
  const std::string logged = Logged();
  const auto lines = std::ranges::count(logged, '\n');
  // The two waves make 40 failures, which must take fewer than 10 lines.
  EXPECT_LT(lines, 10) << logged;
  EXPECT_THAT(logged, testing::HasSubstr("more like it since")) << logged;
  // A write answered with 503 must not be carried out later, so no "x" may appear here.
  EXPECT_EQ(user.Get("/user/slots/Save").body, "before");
  EXPECT_EQ(user.Send("PUT", "/user/slots/Save", "after").status, 204);
  EXPECT_EQ(Stranger().Get("/health").status, 200);
}

TEST_F(HostTest, StopsAtAnyMomentAndDoesNotShareItsPort) {
  // No request comes between the starts, so each host is stopped about as soon as it is up.
  for (int i = 0; i < 50; ++i) Restart();
  EXPECT_THROW(Host({.port = host_->Port()}), std::runtime_error);

  httplib::Client open("127.0.0.1", host_->Port());
  // The connection stays open after the reply, so the host has to end while a client is still
  // attached.
  open.set_keep_alive(true);
  ASSERT_TRUE(open.Get("/time"));
  host_.reset();
  EXPECT_FALSE(open.Get("/time"));
}

TEST_F(HostTest, AnUnreadableDatabaseIsMovedAside) {
  if (OnPostgresql()) GTEST_SKIP() << "damage to an SQLite file";
  // Written before the first request, and without the header of an SQLite file. The size checked
  // below shows that the file was set aside whole.
  std::ofstream(folder_ / "host.db") << std::string(5000, '?');
  EXPECT_EQ(Installation('a').Post("/user/sign-in").status, 200);
  EXPECT_EQ(std::filesystem::file_size(folder_ / "host.db.unreadable-1"), 5000u);
}

TEST_F(HostTest, ADatabaseWithDamagedPagesIsMovedAsideAndSaidSo) {
  if (OnPostgresql()) GTEST_SKIP() << "damage to an SQLite file";
  Visitor first = User('a');
  host_.reset();
  {
    // The block closes the database before the file is damaged. SQLite then copies its log into
    // the file; pages still in the log would hide the damage.
    Database database(folder_ / "host.db", [](const std::string&) {});
    Transaction transaction = database.Write();
    // The ids alone take 20000 × 24 = 480,000 bytes, so the damaged stretch, bytes 81,920 to
    // 163,839, lies well inside the file.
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

// Files as a kill leaves them, with the log not yet copied into the database: damage in the middle of the log stops
// its replay there, and the host keeps a copy of it and says what was lost; a whole log says nothing.
TEST_F(HostTest, ALogThatDoesNotReplayToItsEndIsKeptAndSaidSo) {
  if (OnPostgresql()) GTEST_SKIP() << "an SQLite file's log";
  host_.reset();
  for (const char* copy : {"whole", "damaged"}) std::filesystem::create_directories(folder_ / copy);
  {
    Database database(folder_ / "host.db", [](const std::string&) {});
    // Each insert is a commit of its own, so a log cut off in the middle keeps the earlier players
    // and loses the later ones.
    for (int i = 0; i < 60; ++i) {
      Transaction transaction = database.Write();
      transaction.Run("INSERT INTO users (id, name) VALUES (?, 'Player')", {fmt::format("u{}", i)});
      transaction.Commit();
    }
    // Copied while the database is open, since closing it would empty the log into the file and
    // remove it.
    for (const char* copy : {"whole", "damaged"}) {
      for (const char* ending : {"", "-wal"}) {
        std::filesystem::copy_file(folder_ / (std::string("host.db") + ending),
                                   folder_ / copy / (std::string("host.db") + ending));
      }
    }
  }
  const std::filesystem::path log = folder_ / "damaged" / "host.db-wal";
  {
    std::fstream file(log, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(static_cast<std::streamoff>(std::filesystem::file_size(log) / 2));
    // Each frame's checksum in the log builds on those before it, so 64 wrong bytes make the rest
    // of the log unusable, even frames that are whole.
    file << std::string(64, '\x5a');
  }
  for (const char* copy : {"whole", "damaged"}) {
    std::string said;
    Database database(folder_ / copy / "host.db", [&](const std::string& line) { said += line; });
    const int users = std::stoi(database.Read().Find("SELECT count(*) FROM users").value());
    if (std::string_view(copy) == "whole") {
      EXPECT_EQ(users, 60);
      EXPECT_EQ(said, "");
    } else {
      EXPECT_LT(users, 60);
      EXPECT_THAT(said, testing::HasSubstr("write-ahead log is damaged"));
      EXPECT_TRUE(std::filesystem::exists(folder_ / copy / "host.db-wal.unreadable-1"));
    }
  }
}

TEST_F(HostTest, ADatabaseOfAnOlderHostKeepsItsPlayersAndTakesEachStepOfTheSchemaOnce) {
  if (OnPostgresql()) GTEST_SKIP() << "no older host kept its players in PostgreSQL";
  host_.reset();
  {
    // As a host left it before it recorded its steps: a player, and a rating kept by player.
    sqlite3* old = nullptr;
    ASSERT_EQ(sqlite3_open((folder_ / "host.db").c_str(), &old), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(old,
                           "CREATE TABLE users (id TEXT PRIMARY KEY, name TEXT NOT NULL, founder TEXT UNIQUE, key_hash "
                           "TEXT UNIQUE);"
                           "INSERT INTO users VALUES ('u1', 'Voss', 'f1', NULL);"
                           "CREATE TABLE owners (player TEXT, installation TEXT, PRIMARY KEY (player, installation));"
                           "INSERT INTO owners VALUES ('u1', 'f1');"
                           "CREATE TABLE ratings (chapter INTEGER, player TEXT, stars INTEGER NOT NULL, PRIMARY KEY "
                           "(chapter, player));"
                           "INSERT INTO ratings VALUES (3, 'u1', 4);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(old);
  }
  // The first round brings the old tables up to date; the second must find the steps recorded and
  // take none again.
  for (int start = 0; start < 2; ++start) {
    Database database(folder_ / "host.db", [](const std::string&) {});
    Transaction transaction = database.Read();
    EXPECT_EQ(transaction.Find("SELECT name FROM users WHERE id = 'u1'"), "Voss");
    // The old rating was by player u1. The owners row ties u1 to installation f1, under which the
    // rating must now be found.
    EXPECT_EQ(transaction.Find("SELECT stars FROM chapter_ratings WHERE chapter = 3 AND installation = 'f1'"), "4");
    // The count equals the highest number only if no step is missing or recorded twice: with 5
    // steps "5 5" is right, and a repeat would give "6 5".
    EXPECT_EQ(transaction.Find("SELECT count(*) || ' ' || max(number) FROM migrations"),
              fmt::format("{0} {0}", std::size(kSqliteMigrations)));
  }
}

// Hosts that start together on a new database, as after a deployment, take each step of the schema once between them.
TEST_F(HostTest, HostsThatStartTogetherTakeEachStepOfTheSchemaOnce) {
  const std::string address =
      OnPostgresql() ? PostgresqlServer::Shared()->NewDatabase() : (folder_ / "together.db").string();
  std::atomic<int> failed = 0;
  std::vector<std::thread> starts;
  for (int i = 0; i < 8; ++i) {
    starts.emplace_back([&] {
      // An exception that left the thread would end the whole test program, so it is counted
      // instead.
      try {
        Database(address, [](const std::string&) {}).Open();
      } catch (const std::exception&) {
        ++failed;
      }
    });
  }
  for (std::thread& start : starts) start.join();
  EXPECT_EQ(failed, 0);
  Database database(address, [](const std::string&) {});
  // The length of the SQLite list is expected on PostgreSQL too, so both engines need the same
  // number of steps.
  EXPECT_EQ(database.Read().Find("SELECT count(*) FROM migrations"), std::to_string(std::size(kSqliteMigrations)));
}

TEST(HostOptions, TheDatabaseMayLieOutsideTheDataFolder) {
  // mkdtemp returns a pointer into the temporary string, which lives until the path has been built
  // from it.
  const std::filesystem::path folder = mkdtemp((testing::TempDir() + "tolv-host-XXXXXX").data());
  {
    Host host({.data = folder / "data", .database = folder / "elsewhere" / "players.db", .log = [](auto&) {}});
    // No request is sent here, so the test opens the database itself. The folder "elsewhere" does
    // not exist before this.
    host.OpenDatabase();
  }
  EXPECT_TRUE(std::filesystem::exists(folder / "elsewhere" / "players.db"));
  EXPECT_FALSE(std::filesystem::exists(folder / "data" / "host.db"));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tolv::host
