// The host under load: 64 loopback connections read boards that hold 100,000 scores in all, alone and while 2,000 more
// connections send their requests a byte at a time; and callers who each make a new connection for a read, while
// 1,000 connections from ten addresses keep 4 MB bodies half sent, and while 10,000 from 250 addresses keep their heads
// half sent, more than the host keeps open.

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <httplib.h>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <mutex>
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

// Connections that each send the start of a request and then a byte a second, 50 from each address unless told
// otherwise. The host cuts each at its deadline or turns it away, and the crowd comes back at once.
class SlowCrowd {
 public:
  static constexpr int kConnections = 2000;
  static constexpr std::string_view kHalfAHead = "GET /account/boards/L1 HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ";

  explicit SlowCrowd(int port, int count = kConnections, int per_address = 50,
                     std::string start = std::string(kHalfAHead), int first_address = 2)
      : port_(port), count_(count), per_address_(per_address), start_(std::move(start)), first_address_(first_address) {
    for (int i = 0; i < count_; ++i) connections_.push_back(Open(i));
    trickler_ = std::thread([this] {
      while (!stopping_) {
        int held = 0;
        for (int i = 0; i < count_ && !stopping_; ++i) {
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
    const int address = first_address_ + i / per_address_;
    auto connection = std::make_unique<RawConnection>(port_, fmt::format("127.0.{}.{}", address / 256, address % 256));
    connection->Send(start_);
    return connection;
  }

  int port_;
  int count_;
  int per_address_;
  std::string start_;
  int first_address_;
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

// Callers who each make a new connection to read a board, as a player who comes to the host for the first time, and
// how long each read took from its connection to its reply.
std::mutex latencies_mutex;
std::vector<double> latencies;  // in milliseconds

void NewCallersRead(benchmark::State& state) {
  std::vector<double> mine;
  int failed = 0;
  for (auto _ : state) {
    const auto started = std::chrono::steady_clock::now();
    httplib::Client client(fmt::format("http://127.0.0.1:{}", full_host->Port()));
    client.set_connection_timeout(10);
    client.set_read_timeout(10);
    const auto reply = client.Get("/time");
    mine.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
    if (!reply || reply->status != 200) ++failed;
  }
  if (failed > 0) state.counters["failed"] = failed;
  const std::lock_guard lock(latencies_mutex);
  latencies.insert(latencies.end(), mine.begin(), mine.end());
}

void PrintLatencies(const char* beside) {
  std::ranges::sort(latencies);
  if (!latencies.empty()) {
    const auto at = [](double share) { return latencies[static_cast<size_t>(share * (latencies.size() - 1))]; };
    fmt::print("new callers beside {}: {} reads, median {:.2f} ms, 99th percentile {:.2f} ms, slowest {:.2f} ms\n",
               beside, latencies.size(), at(0.5), at(0.99), latencies.back());
  }
  latencies.clear();
}

// 10,000 connections and their own: more than the host keeps open.
void RaiseOpenFileLimit() {
  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
}

// 1,000 connections from ten addresses each declare a 4 MB body and send 64 KB of it; those that the host turns away
// come back at once.
BENCHMARK(NewCallersRead)
    ->Name("NewCallersBesideHalfSentBodies")
    ->Threads(8)
    ->Iterations(50)
    ->UseRealTime()
    ->Setup([](const benchmark::State&) {
      full_host = std::make_unique<FullHost>(1);
      slow_crowd =
          std::make_unique<SlowCrowd>(full_host->Port(), 1000, 100,
                                      fmt::format("PUT /user/slots/Save HTTP/1.1\r\nContent-Length: {}\r\n\r\n{}",
                                                  4 << 20, std::string(64 << 10, 'x')),
                                      1000);
      std::this_thread::sleep_for(std::chrono::seconds(3));
    })
    ->Teardown([](const benchmark::State&) {
      PrintLatencies("1,000 half-sent 4 MB bodies from 10 addresses");
      slow_crowd.reset();
      full_host.reset();
    });

// 10,000 connections from 250 addresses, 40 each, keep their heads half sent: more than the 8,192 that the host keeps.
BENCHMARK(NewCallersRead)
    ->Name("NewCallersBesideSlowHeads")
    ->Threads(8)
    ->Iterations(50)
    ->UseRealTime()
    ->Setup([](const benchmark::State&) {
      RaiseOpenFileLimit();
      full_host = std::make_unique<FullHost>(1);
      slow_crowd = std::make_unique<SlowCrowd>(full_host->Port(), 10000, 40, std::string(SlowCrowd::kHalfAHead), 2000);
      std::this_thread::sleep_for(std::chrono::seconds(3));
    })
    ->Teardown([](const benchmark::State&) {
      PrintLatencies("10,000 slow heads from 250 addresses");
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
