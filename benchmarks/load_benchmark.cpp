// Several hosts on one PostgreSQL database under the load of many players on loopback: players make friends, chat and
// post times for a bounded time, one host is killed half way and started again, and every write that was acknowledged
// is looked for in the database afterwards. It prints requests a second, how long a chat message took from its
// sender's write to its receiver's waiting poll, and what was lost. docs/host.md gives the figures.
//
//   build/bin/load_benchmark [--hosts 2] [--players 1000] [--seconds 30] [--database postgresql://...]
//
// Without --database it starts a PostgreSQL server of its own in a temporary folder.

#include <arpa/inet.h>
#include <fmt/format.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "host/postgresql_server.h"
#include "host/store/database.h"
#include "host/store/identity.h"

namespace tolv::host {
namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;

constexpr int kWriters = 64;
constexpr int kListeners = 32;  // no more than one host lets wait at once
constexpr int kPartners = 8;    // of each listener, who write to it
constexpr int kBoards = 20;

// One player as the benchmark made it in the database: its installation's secret, social player and user session.
struct Player {
  std::string secret;
  std::string id;  // the social player
  std::string session;
};

// A `tolv-host` process on one port, killed without warning when asked or at the end.
class HostProgram {
 public:
  HostProgram(const std::filesystem::path& folder, const std::string& database, int port = 0) {
    std::filesystem::create_directories(folder);
    const std::string command =
        fmt::format("echo $$; exec '{}' --listen 127.0.0.1:{} --data '{}' --database '{}' 2>>'{}'", TOLV_HOST_PROGRAM,
                    port, folder.string(), database, (folder / "log").string());
    output_ = popen(command.c_str(), "r");
    if (fscanf(output_, "%d listening on http://127.0.0.1:%d", &id_, &port_) != 2) {
      throw std::runtime_error("a host did not start; see " + (folder / "log").string());
    }
  }
  ~HostProgram() { Kill(); }

  void Kill() {
    if (id_ > 0) kill(id_, SIGKILL);
    if (output_) pclose(output_);
    id_ = 0;
    output_ = nullptr;
  }
  int Port() const { return port_; }

 private:
  FILE* output_ = nullptr;
  pid_t id_ = 0;
  int port_ = 0;
};

// One thread's way to the hosts: a kept connection to each, from an address of its own on loopback, so that the hosts'
// share for each address does not count all the players as one.
struct Worker {
  Worker(int number, std::uint32_t seed)
      : random(seed), from(fmt::format("127.0.{}.{}", 1 + number / 250, 1 + number % 250)) {}

  httplib::Client& To(int port) {
    std::unique_ptr<httplib::Client>& client = clients[port];
    if (!client) {
      client = std::make_unique<httplib::Client>("127.0.0.1", port);
      client->set_keep_alive(true);
      client->set_read_timeout(10);
      client->set_socket_options([address = from](int socket) {
        sockaddr_in local{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {}};
        ::inet_pton(AF_INET, address.c_str(), &local.sin_addr);
        ::bind(socket, reinterpret_cast<sockaddr*>(&local), sizeof local);
      });
    }
    return *client;
  }

  std::mt19937 random;
  std::string from;
  std::map<int, std::unique_ptr<httplib::Client>> clients;  // by port
};

// What the hosts acknowledged, to be found in the database afterwards.
struct Acknowledged {
  std::mutex mutex;
  std::set<std::pair<std::string, std::string>> friendships;
  std::set<std::pair<std::string, std::string>> messages;      // collection, id
  std::map<std::pair<std::string, std::string>, double> best;  // board and user: the lowest time
};

// Chat messages by id: when their write was sent, and when a poll first brought them.
struct Deliveries {
  std::mutex mutex;
  std::map<std::string, Clock::time_point> sent;
  std::vector<double> milliseconds;
};

std::string ChatOf(const std::string& a, const std::string& b) {
  return fmt::format("TolvChat/{}_{}/messages", std::min(a, b), std::max(a, b));
}

// Makes the players in the database, as sign-ins would, since sign-ins from one address are paced.
std::vector<Player> MakePlayers(const std::string& address, int count) {
  Database database(address, [](const std::string& line) { fmt::print(stderr, "{}\n", line); });
  Transaction transaction = database.Write();
  std::vector<Player> players;
  for (int i = 0; i < count; ++i) {
    Player player{.secret = RandomHex(32), .id = fmt::format("P{:07}", i), .session = RandomHex(32)};
    const std::string installation = Hash(player.secret);
    const std::string user = fmt::format("u{:023}", i);
    transaction.Run("INSERT INTO users (id, name, founder) VALUES (?, ?, ?)", {user, "Player", installation});
    transaction.Run("INSERT INTO social_players (id, user_id, name) VALUES (?, '', ?)", {player.id, "Player"});
    transaction.Run("INSERT INTO owners (player, installation) VALUES (?1, ?3), (?2, ?3)",
                    {user, player.id, installation});
    transaction.Run("INSERT INTO grants (token_hash, kind, installation, player, issued) VALUES (?, 'user', ?, ?, ?)",
                    {Hash(player.session), installation, user, static_cast<std::int64_t>(std::time(nullptr))});
    players.push_back(player);
  }
  transaction.Commit();
  return players;
}

class Load {
 public:
  Load(std::vector<Player> players, std::vector<int>& ports, std::mutex& ports_mutex)
      : players_(std::move(players)), ports_(ports), ports_mutex_(ports_mutex) {}

  // One writer: friends, chat messages to the listeners and times, until `stop`.
  void Write(int number, const std::atomic<bool>& stop) {
    Worker worker(number, number);
    std::mt19937& random = worker.random;
    while (!stop) {
      const int kind = static_cast<int>(random() % 10);
      if (kind < 4) {
        const int listener = static_cast<int>(random() % kListeners);
        const Player& to = players_[listener];
        const Player& from = players_[PartnerOf(listener, static_cast<int>(random() % kPartners))];
        const std::string id = fmt::format("m{}x{}", number, ++sent_[number % kWriters]);
        const std::string chat = ChatOf(from.id, to.id);
        const json body = {{"path", chat},
                           {"id", id},
                           {"mode", "add"},
                           {"fields",
                            {{"message", "Are you there?"},
                             {"senderId", from.id},
                             {"receiverId", to.id},
                             {"timestamp", {{"$serverTime", true}}},
                             {"seenBy", json::object()}}}};
        {
          const std::lock_guard lock(deliveries_.mutex);
          deliveries_.sent[id] = Clock::now();
        }
        if (Send(worker, from, "/documents/write", body.dump(), "application/json")) {
          const std::lock_guard lock(acknowledged_.mutex);
          acknowledged_.messages.insert({chat, id});
        }
      } else if (kind < 8) {
        const Player& player = players_[random() % players_.size()];
        const std::string board = fmt::format("L{}", 961 + random() % kBoards);
        const double seconds = 60 + static_cast<double>(random() % 3540);
        if (Send(worker, player, "/user/boards/" + board, fmt::format("score={}", seconds),
                 "application/x-www-form-urlencoded", true)) {
          const std::lock_guard lock(acknowledged_.mutex);
          const auto key = std::pair{"/user/" + board, UserOf(player)};
          const auto known = acknowledged_.best.find(key);
          if (known == acknowledged_.best.end() || seconds < known->second) acknowledged_.best[key] = seconds;
        }
      } else {
        const Player& player = players_[random() % players_.size()];
        const Player& other = players_[random() % players_.size()];
        if (player.id == other.id) continue;
        const auto reply = Send(worker, player, "/sembrin/new/addfriend.php",
                                fmt::format("PlayerID={}&FriendPlayerID={}", player.id, other.id),
                                "application/x-www-form-urlencoded");
        if (reply && (*reply == "Added Friend" || *reply == "Already Friends")) {
          const std::lock_guard lock(acknowledged_.mutex);
          acknowledged_.friendships.insert({player.id, other.id});
        }
      }
    }
  }

  // One listener: a poll that waits on its chats, on one host until that host fails.
  void Listen(int listener, const std::atomic<bool>& stop) {
    Worker worker(kWriters + listener, 1000 + listener);
    const Player& self = players_[listener];
    json watch = json::object();
    for (int partner = 0; partner < kPartners; ++partner)
      watch[ChatOf(self.id, players_[PartnerOf(listener, partner)].id)] = 0;
    std::set<std::string> seen;
    while (!stop) {
      const auto reply =
          Send(worker, self, "/documents/poll", json{{"watch", watch}, {"wait", 2000}}.dump(), "application/json");
      if (!reply) continue;
      const Clock::time_point now = Clock::now();
      const json answer = json::parse(*reply);
      for (const auto& [path, snapshot] : answer["changes"].items()) {
        watch[path] = snapshot["revision"];
        for (const auto& document : snapshot["documents"]) {
          const std::string id = document["id"];
          if (!seen.insert(id).second) continue;
          const std::lock_guard lock(deliveries_.mutex);
          const auto sent = deliveries_.sent.find(id);
          if (sent != deliveries_.sent.end()) {
            deliveries_.milliseconds.push_back(std::chrono::duration<double, std::milli>(now - sent->second).count());
          }
        }
      }
    }
  }

  const std::vector<Player>& Players() const { return players_; }
  Acknowledged& Acks() { return acknowledged_; }
  Deliveries& Delivered() { return deliveries_; }
  std::int64_t Requests() const { return requests_; }
  std::int64_t Refused() const { return refused_; }
  std::int64_t Cut() const { return cut_; }

  static std::string UserOf(const Player& player) { return fmt::format("u{:023}", std::stoi(player.id.substr(1))); }

 private:
  int PartnerOf(int listener, int partner) const {
    return kListeners + (listener * kPartners + partner) % (static_cast<int>(players_.size()) - kListeners);
  }

  // A request to any host, as a load balancer would send it, and to the next when a host cannot be reached. The body
  // of a 200 reply, or none.
  std::optional<std::string> Send(Worker& worker, const Player& player, const std::string& path,
                                  const std::string& body, const std::string& type, bool as_user = false) {
    for (int tries = 0; tries < 10; ++tries) {
      int port = 0;
      {
        const std::lock_guard lock(ports_mutex_);
        port = ports_[worker.random() % ports_.size()];
      }
      httplib::Headers headers = {{"Authorization", "Bearer " + player.secret}};
      if (as_user) headers.emplace("X-Tolv-Session", player.session);
      const httplib::Result result = worker.To(port).Post(path, headers, body, type);
      ++requests_;
      if (result && result->status == 200) return result->body;
      if (result) {
        ++refused_;
        return std::nullopt;
      }
      ++cut_;  // refused: another host would say the same
    }
    return std::nullopt;
  }

  std::vector<Player> players_;
  std::vector<int>& ports_;
  std::mutex& ports_mutex_;
  Acknowledged acknowledged_;
  Deliveries deliveries_;
  std::array<std::atomic<int>, kWriters> sent_{};
  std::atomic<std::int64_t> requests_ = 0;
  std::atomic<std::int64_t> refused_ = 0;  // answered, but not with 200
  std::atomic<std::int64_t> cut_ = 0;      // not answered, and tried again
};

// Every acknowledged write, looked for in the database. Gives what is missing.
int Missing(const std::string& address, Acknowledged& acknowledged) {
  Database database(address, [](const std::string&) {});
  Transaction transaction = database.Read();
  std::set<std::pair<std::string, std::string>> friendships, messages;
  std::map<std::pair<std::string, std::string>, double> scores;
  for (Rows rows = transaction.Query("SELECT player, friend FROM social_friends"); rows.Next();) {
    friendships.insert({rows.Text(0), rows.Text(1)});
  }
  for (Rows rows = transaction.Query("SELECT collection, id FROM documents"); rows.Next();) {
    messages.insert({rows.Text(0), rows.Text(1)});
  }
  for (Rows rows = transaction.Query("SELECT board, player, score FROM scores"); rows.Next();) {
    scores[{rows.Text(0), rows.Text(1)}] = rows.Number(2);
  }
  int missing = 0;
  for (const auto& [player, other] : acknowledged.friendships) {
    missing += !friendships.contains({player, other}) + !friendships.contains({other, player});
  }
  for (const auto& message : acknowledged.messages) missing += !messages.contains(message);
  for (const auto& [key, best] : acknowledged.best) {
    const auto stored = scores.find(key);
    missing += stored == scores.end() || stored->second > best;
  }
  return missing;
}

double Percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, static_cast<size_t>(share * static_cast<double>(values.size())))];
}

int Run(int host_count, int player_count, int seconds, std::string address) {
  PostgresqlServer* own = nullptr;
  if (address.empty()) {
    std::string why_not;
    own = PostgresqlServer::Shared(&why_not);
    if (!own) throw std::runtime_error(why_not);
    address = own->NewDatabase();
  }
  std::string pattern = (std::filesystem::temp_directory_path() / "tolv-load-XXXXXX").string();
  const std::filesystem::path folder = mkdtemp(pattern.data());
  std::vector<Player> players = MakePlayers(address, player_count);

  std::vector<std::unique_ptr<HostProgram>> hosts;
  std::vector<int> ports;
  std::mutex ports_mutex;
  for (int i = 0; i < host_count; ++i) {
    hosts.push_back(std::make_unique<HostProgram>(folder / fmt::format("host{}", i), address));
    ports.push_back(hosts.back()->Port());
  }
  Load load(std::move(players), ports, ports_mutex);
  std::atomic<bool> stop = false;
  std::vector<std::thread> threads;
  const Clock::time_point start = Clock::now();
  for (int i = 0; i < kWriters; ++i) threads.emplace_back([&, i] { load.Write(i, stop); });
  for (int i = 0; i < kListeners; ++i) threads.emplace_back([&, i] { load.Listen(i, stop); });

  std::this_thread::sleep_for(std::chrono::seconds(seconds) / 2);
  const int port = hosts[0]->Port();
  hosts[0]->Kill();
  fmt::print("killed the host on port {} after {} s\n", port, seconds / 2);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  hosts[0] = std::make_unique<HostProgram>(folder / "host0", address, port);
  fmt::print("started it again on port {}\n", hosts[0]->Port());
  std::this_thread::sleep_until(start + std::chrono::seconds(seconds));
  stop = true;
  const double took = std::chrono::duration<double>(Clock::now() - start).count();
  const std::int64_t requests = load.Requests();
  for (std::thread& thread : threads) thread.join();
  hosts.clear();

  const int missing = Missing(address, load.Acks());
  const std::vector<double>& delivered = load.Delivered().milliseconds;
  fmt::print("{} hosts, {} players, {:.0f} s: {} requests, {:.0f} a second; {} refused, {} cut off and sent again\n",
             host_count, player_count, took, requests, static_cast<double>(requests) / took, load.Refused(),
             load.Cut());
  fmt::print("acknowledged: {} friendships, {} chat messages, {} best times\n", load.Acks().friendships.size(),
             load.Acks().messages.size(), load.Acks().best.size());
  fmt::print("chat delivery: {} messages, median {:.1f} ms, 99th percentile {:.1f} ms, slowest {:.1f} ms\n",
             delivered.size(), Percentile(delivered, 0.5), Percentile(delivered, 0.99), Percentile(delivered, 1));
  fmt::print("lost: {} acknowledged writes not in the database\n", missing);
  std::filesystem::remove_all(folder);
  return missing == 0 ? 0 : 1;
}

}  // namespace
}  // namespace tolv::host

int main(int argc, char** argv) {
  int hosts = 2, players = 1000, seconds = 30;
  std::string database;
  CLI::App command("Several hosts on one PostgreSQL database under the load of many players.");
  command.add_option("--hosts", hosts, "Host processes")->check(CLI::Range(2, 16));
  command.add_option("--players", players, "Simulated players")->check(CLI::Range(100, 100000));
  command.add_option("--seconds", seconds, "How long the load lasts")->check(CLI::Range(4, 3600));
  command.add_option("--database", database, "A postgresql:// address; by default a server of its own");
  CLI11_PARSE(command, argc, argv);
  signal(SIGPIPE, SIG_IGN);
  try {
    return tolv::host::Run(hosts, players, seconds, database);
  } catch (const std::exception& failure) {
    fmt::print(stderr, "load_benchmark: {}\n", failure.what());
    return 2;
  }
}
