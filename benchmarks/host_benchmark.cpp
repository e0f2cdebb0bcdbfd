// The host under load: 64 loopback connections read boards that hold 100,000 scores in all, alone and while 2,000 more
// connections send their requests a byte at a time.

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <httplib.h>

#include <atomic>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "host/host.h"
#include "host/raw_connection.h"
#include "host/store/database.h"

namespace tolv::host {
namespace {

constexpr int kScores = 100000;
constexpr int kConnections = 64;

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "tolv-benchmark-XXXXXX";
    path = mkdtemp(pattern.data());
  }
  ~ScratchFolder() { std::filesystem::remove_all(path); }

  std::filesystem::path path;
};

// A running host with full boards, and a signed-in player in the middle of each.
class FullHost {
 public:
  explicit FullHost(int boards) : host_({.data = folder_.path}) {
    Fill(boards);
    httplib::Client client(host_.BaseAddress());
    headers_ = {{"Authorization", "Bearer " + std::string(64, 'a')}};
    const auto reply = client.Post("/account/anonymous", headers_, httplib::Params{});
    headers_.emplace("X-Tolv-Session", nlohmann::json::parse(reply->body).at("session"));
    for (int board = 0; board < boards; ++board) {
      client.Post(fmt::format("/account/boards/L{}", board), headers_, httplib::Params{{"score", "1830000"}});
    }
  }

  int Port() const { return host_.Port(); }

  httplib::Client Connect() const {
    httplib::Client client(host_.BaseAddress());
    client.set_keep_alive(true);
    client.set_default_headers(headers_);
    return client;
  }

 private:
  void Fill(int boards) {
    Database database(folder_.path / "host.db", [](const std::string&) {});
    Transaction transaction = database.Write();
    std::mt19937 random(1);
    for (int i = 0; i < kScores; ++i) {
      const std::string player = fmt::format("{:024x}", i / boards);
      const double time = 1000.0 * (61 + random() % 3540);
      transaction.Run("INSERT INTO accounts (id, name) VALUES (?, 'Player 1234') ON CONFLICT DO NOTHING", {player});
      transaction.Run(
          "INSERT INTO scores (board, player, standing, score, metadata, updated) VALUES (?1, ?2, ?3, ?3, '', 0)",
          {fmt::format("/account/L{}", i % boards), player, time});
    }
    transaction.Commit();
  }

  ScratchFolder folder_;
  Host host_;
  httplib::Headers headers_;
};

// Connections that each send half a request's head and then a byte a second, from 40 addresses, so that one
// address's share does not turn them away. The host cuts each at its deadline, and the crowd comes back at once.
class SlowCrowd {
 public:
  static constexpr int kConnections = 2000;

  explicit SlowCrowd(int port) : port_(port) {
    for (int i = 0; i < kConnections; ++i) connections_.push_back(Open(i));
    trickler_ = std::thread([this] {
      while (!stopping_) {
        int held = 0;
        for (int i = 0; i < kConnections && !stopping_; ++i) {
          bool closed = false;
          connections_[i]->Receive(0, &closed, 0);
          if (closed || !connections_[i]->Send("x")) {
            connections_[i] = Open(i);
          } else {
            ++held;
          }
        }
        held_ = held;
        std::this_thread::sleep_for(std::chrono::seconds(1));
      }
    });
  }
  ~SlowCrowd() {
    stopping_ = true;
    trickler_.join();
  }

  // How many the host held in the last round.
  int Held() const { return held_; }

 private:
  std::unique_ptr<RawConnection> Open(int i) const {
    auto connection = std::make_unique<RawConnection>(port_, fmt::format("127.0.0.{}", 2 + i / 50));
    connection->Send("GET /account/boards/L1 HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ");
    return connection;
  }

  int port_;
  std::vector<std::unique_ptr<RawConnection>> connections_;
  std::atomic<bool> stopping_ = false;
  std::atomic<int> held_ = 0;
  std::thread trickler_;
};

std::unique_ptr<FullHost> full_host;
std::unique_ptr<SlowCrowd> slow_crowd;

// As the level-end page does, reads a board's first page and then the player's own entry.
void ScoreReads(benchmark::State& state) {
  httplib::Client client = full_host->Connect();
  std::int64_t read = 2 * state.thread_index();
  for (auto _ : state) {
    const auto reply = client.Get(fmt::format("/account/boards/L{}?{}", read / 2 % state.range(0),
                                              read % 2 ? "view=around&count=1" : "count=12"));
    if (!reply || reply->body.find("\"rank\"") == std::string::npos) state.SkipWithError("a read failed");
    ++read;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ScoreReads)
    ->ArgName("boards")
    ->Arg(41)
    ->Arg(1)
    ->Threads(kConnections)
    ->Iterations(200)
    ->UseRealTime()
    ->Setup([](const benchmark::State& state) { full_host = std::make_unique<FullHost>(state.range(0)); })
    ->Teardown([](const benchmark::State&) { full_host.reset(); });

// The same reads while the crowd is held. "held" is how many of its connections were open at the end.
void ScoreReadsBesideSlowConnections(benchmark::State& state) {
  ScoreReads(state);
  if (state.thread_index() == 0) state.counters["held"] = slow_crowd->Held();
}
BENCHMARK(ScoreReadsBesideSlowConnections)
    ->ArgName("boards")
    ->Arg(41)
    ->Threads(kConnections)
    ->Iterations(200)
    ->UseRealTime()
    ->Setup([](const benchmark::State& state) {
      full_host = std::make_unique<FullHost>(state.range(0));
      slow_crowd = std::make_unique<SlowCrowd>(full_host->Port());
      std::this_thread::sleep_for(std::chrono::seconds(3));  // a few rounds of bytes
    })
    ->Teardown([](const benchmark::State&) {
      slow_crowd.reset();
      full_host.reset();
    });

// What the embedded host adds to starting and leaving the game.
void StartAndStop(benchmark::State& state) {
  const ScratchFolder folder;
  for (auto _ : state) Host host({.data = folder.path});
}
BENCHMARK(StartAndStop)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tolv::host
