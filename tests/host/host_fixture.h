/*
 * Runs a host inside the test program and gives the tests small HTTP clients to call it with.
 * HostTest makes a temporary folder and, on PostgreSQL, a database of the test's own, and Restart
 * builds the host on them. Stranger, Installation and User then return Visitors bound to the port
 * that the host has at that moment, so a Visitor from before a Restart needs its port set again.
 * Clock and log belong to the fixture: a test moves time through now_ and reads the host's lines
 * with Logged.
 */
#pragma once

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <mutex>
#include <nlohmann/json.hpp>

#include "host/host.h"
#include "host/postgresql_server.h"

namespace tolv::host {

struct Answer {
  int status = 0;  // 0: no reply came
  std::string body;

  // Throws when the body is empty or not JSON, so a call that got no reply fails the test here.
  nlohmann::json Json() const { return nlohmann::json::parse(body); }
};

// One installation talking to a host.
struct Visitor {
  int port = 0;
  std::string secret;
  std::string session;
  std::string id;

  // Each call has a client and connection of its own, so several threads may use one Visitor at
  // once.
  Answer Send(const std::string& method, const std::string& path, const std::string& body = "") const {
    httplib::Request request{.method = method, .path = path, .body = body};
    request.set_header("Content-Type",
                       method == "POST" ? "application/x-www-form-urlencoded" : "application/octet-stream");
    if (!secret.empty()) request.set_header("Authorization", "Bearer " + secret);
    if (!session.empty()) request.set_header("X-Tolv-Session", session);
    httplib::Client client("127.0.0.1", port);
    // The path goes out as the test wrote it, so a test that needs escapes writes them itself.
    client.set_url_encode(false);
    const httplib::Result result = client.send(request);
    return result ? Answer{result->status, result->body} : Answer{};
  }
  Answer Get(const std::string& path) const { return Send("GET", path); }
  Answer Post(const std::string& path, const std::string& form = "") const { return Send("POST", path, form); }

  // Returns a new Visitor and leaves this one without the session. A refused sign-in shows up as
  // an exception from at(), since the status is not looked at.
  Visitor SignedIn(const std::string& path = "/user/sign-in", const std::string& form = "") const {
    const nlohmann::json reply = Post(path, form).Json();
    return {port, secret, reply.at("session"), reply.at("id")};
  }
  // A form that holds a fresh one-time code.
  std::string CodeForm() const { return "code=" + Post("/user/code").Json().at("code").get<std::string>(); }
};

// Makes two players of the social service friends as the game does: one asks, and the other accepts.
inline void Befriend(const Visitor& asker, const std::string& asker_id, const Visitor& accepter,
                     const std::string& accepter_id) {
  static std::atomic<int> requests = 0;
  // A failed ASSERT leaves only this function, and the calling test goes on.
  ASSERT_EQ(asker
                .Post("/sembrin/new/addfriendrequest.php",
                      fmt::format("FriendRequestID=B{}&PlayerID={}&FriendPlayerID={}&RequestStatus=Pending", ++requests,
                                  asker_id, accepter_id))
                .body,
            "Added Friend Request");
  ASSERT_EQ(
      accepter.Post("/sembrin/new/addfriend.php", fmt::format("PlayerID={}&FriendPlayerID={}", accepter_id, asker_id))
          .body,
      "Added Friend");
}

// The engine that the host's tests run on: SQLite, or with TOLV_TEST_ENGINE=postgresql a PostgreSQL server of their
// own.
inline bool OnPostgresql() {
  const char* engine = std::getenv("TOLV_TEST_ENGINE");
  return engine && std::string_view(engine) == "postgresql";
}

class HostTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = testing::TempDir() + "tolv-host-XXXXXX";
    folder_ = mkdtemp(pattern.data());
    std::filesystem::create_directory(folder_ / "packs");
    if (OnPostgresql()) database_ = PostgresqlServer::Shared()->NewDatabase();
    Restart();
  }
  void TearDown() override {
    // The host goes first, since it works in the folder that is removed next.
    host_.reset();
    std::filesystem::remove_all(folder_);
  }

  // The old host ends before the new one starts. Folder, database, clock and log carry over, but
  // limits do not: a call without them returns to the defaults.
  void Restart(Limits limits = {}) {
    host_.reset();
    host_ = std::make_unique<Host>(Options{.data = folder_,
                                           .database = database_,
                                           .packs = folder_ / "packs",
                                           .country = "Norway",
                                           .versionCode = 58,
                                           .limits = limits,
                                           .now = [this] { return now_.load(); },
                                           .log =
                                               [this](const std::string& line) {
                                                 const std::lock_guard lock(log_mutex_);
                                                 logged_ += line + '\n';
                                               }});
  }
  std::string Logged() {
    const std::lock_guard lock(log_mutex_);
    return logged_;
  }

  // What puts a stand-alone host on the same database.
  std::string DatabaseOption() const { return database_.empty() ? "" : fmt::format("--database '{}'", database_); }

  Visitor Stranger() const { return {host_->Port()}; }
  Visitor Installation(char letter) const { return {host_->Port(), std::string(64, letter)}; }
  Visitor User(char letter, const std::string& form = "") const {
    return Installation(letter).SignedIn("/user/sign-in", form);
  }

  std::filesystem::path folder_;
  std::string database_;                       // empty for host.db in `folder_`
  std::atomic<std::time_t> now_ = 1797586200;  // 18 December 2026, 09:30 UTC
  // Must be reset before the fixture is destroyed, as TearDown does: the host's log callback uses
  // the two members below, which are destroyed before this one.
  std::unique_ptr<Host> host_;
  std::mutex log_mutex_;
  std::string logged_;
};

}  // namespace tolv::host
