// Several hosts on one PostgreSQL database under the load of many players on loopback, behind a balancer as
// docs/host.md advises, or sent to directly: players sign in, make friends, chat and post times for a bounded time; one
// host is killed and started again a third of the way, the database server is restarted two thirds of the way, and
// every write that was acknowledged is looked for in the database afterwards. It prints requests and acknowledged
// writes a second, how long a chat message took from its sender's write to its receiver's waiting poll, what was lost,
// and the raw rate at which the same server commits a one-row insert from as many clients as the hosts may open.
// docs/host.md gives the figures.
//
//   build/bin/load_benchmark [--hosts 3] [--players 1000] [--seconds 30] [--direct] [--unsynced]
//                            [--database postgresql://...]
//
// Without --database it starts a PostgreSQL server of its own in a temporary folder, which syncs every commit unless
// --unsynced; only that one can be restarted. The balancer is HAProxy with docs/haproxy.cfg, on loopback.

#include <arpa/inet.h>
#include <fmt/format.h>
#include <httplib.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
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

constexpr int kListeners = 32;  // no more than one host lets wait at once
constexpr int kPartners = 8;    // of each listener, who write to it
constexpr int kBoards = 20;
// Connections to the database that each host may open, as the raw inserts are measured.
constexpr int kConnectionsPerHost = 16;
// What the hosts are started with, since every caller behind the balancer has its address, and the benchmark's
// players all sign in from loopback.
constexpr char kHostLimits[] =
    "--connections-per-address 4096 --sign-ins-per-minute 1000000 --waiting-polls-per-address 4096";

// One player as it signed in: its installation's secret, its user and session, and its social player.
struct Player {
  std::string secret;
  std::string user;
  std::string session;
  std::string id;  // the social player
};

// A `tolv-host` process on one port, killed without warning when asked or at the end.
class HostProgram {
 public:
  HostProgram(const std::filesystem::path& folder, const std::string& database, int port = 0) {
    std::filesystem::create_directories(folder);
    const std::string command =
        fmt::format("echo $$; exec '{}' --listen 127.0.0.1:{} --data '{}' --database '{}' {} 2>>'{}'",
                    TOLV_HOST_PROGRAM, port, folder.string(), database, kHostLimits, (folder / "log").string());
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

// HAProxy on a free loopback port, with the sample configuration of docs/host.md and a server line for each host;
// stopped at the end.
class Balancer {
 public:
  Balancer(const std::filesystem::path& folder, const std::vector<int>& ports) {
    std::ifstream sample(TOLV_BALANCER_SAMPLE);
    if (!sample) throw std::runtime_error("cannot read " TOLV_BALANCER_SAMPLE);
    std::string configuration((std::istreambuf_iterator<char>(sample)), std::istreambuf_iterator<char>());
    for (size_t i = 0; i < ports.size(); ++i) {
      configuration += fmt::format("    server host{} 127.0.0.1:{}\n", i, ports[i]);
    }
    const std::filesystem::path file = folder / "haproxy.cfg";
    std::ofstream(file) << configuration;
    port_ = FreePort();
    const std::string listen = fmt::format("127.0.0.1:{}", port_);
    const std::string log = (folder / "haproxy.log").string();
    id_ = fork();
    if (id_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      setenv("TOLV_BALANCER", listen.c_str(), 1);
      if (!freopen(log.c_str(), "a", stdout) || !freopen(log.c_str(), "a", stderr)) _exit(126);
      execlp("haproxy", "haproxy", "-db", "-f", file.c_str(), nullptr);
      _exit(127);
    }
    // Ready once it answers the health route of a host through itself.
    for (int tries = 0;; ++tries) {
      httplib::Client client("127.0.0.1", port_);
      const auto result = client.Get("/generate_204");
      if (result && result->status == 204) break;
      if (tries == 100 || waitpid(id_, nullptr, WNOHANG) != 0) {
        id_ = 0;
        throw std::runtime_error("HAProxy did not start (is the haproxy package installed?); see " + log);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  ~Balancer() {
    if (id_ > 0) {
      kill(id_, SIGTERM);
      waitpid(id_, nullptr, 0);
    }
  }

  int Port() const { return port_; }

 private:
  static int FreePort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t length = sizeof address;
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    return ntohs(address.sin_port);
  }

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
  std::atomic<std::int64_t> writes = 0;                        // every write answered as done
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

class Load {
 public:
  Load(int writers, std::vector<int>& ports, std::mutex& ports_mutex)
      : writers_(writers), sent_(writers), ports_(ports), ports_mutex_(ports_mutex) {}

  // Signs the players in as the game does: a user session, then a social player; `threads` at a time.
  void SignIn(int count, int threads) {
    players_.resize(count);
    std::atomic<int> next = 0;
    std::atomic<int> failed = 0;
    std::vector<std::thread> running;
    for (int t = 0; t < threads; ++t) {
      running.emplace_back([&, t] {
        Worker worker(t, t);
        for (int i; (i = next++) < count;) {
          Player& player = players_[i];
          player.secret = RandomHex(32);
          const auto user = Send(worker, player, "/user/sign-in", "", "application/x-www-form-urlencoded");
          const auto social = Send(worker, player, "/sembrin/new/addplayer.php", "PlayerUserID=&PlayerUserName=Player",
                                   "application/x-www-form-urlencoded");
          if (!user || !social) {
            ++failed;
            continue;
          }
          const json signed_in = json::parse(*user);
          player.user = signed_in["id"];
          player.session = signed_in["session"];
          player.id = *social;
        }
      });
    }
    for (std::thread& thread : running) thread.join();
    if (failed > 0) throw std::runtime_error(fmt::format("{} players could not sign in", failed.load()));
  }

  // A chat is between friends: each listener's partners ask it, and it accepts, as the game does.
  void BefriendChatPartners() {
    Worker worker(0, 0);
    for (int listener = 0; listener < kListeners; ++listener) {
      for (int partner = 0; partner < kPartners; ++partner) {
        const Player& self = players_[listener];
        const Player& other = players_[PartnerOf(listener, partner)];
        Send(worker, other, "/sembrin/new/addfriendrequest.php",
             fmt::format("FriendRequestID=C{}{}&PlayerID={}&FriendPlayerID={}&RequestStatus=Pending", other.id, self.id,
                         other.id, self.id),
             "application/x-www-form-urlencoded");
        Send(worker, self, "/sembrin/new/addfriend.php",
             fmt::format("PlayerID={}&FriendPlayerID={}", self.id, other.id), "application/x-www-form-urlencoded");
      }
    }
  }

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
        const std::string id = fmt::format("m{}x{}", number, ++sent_[number]);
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
          ++acknowledged_.writes;
          const std::lock_guard lock(acknowledged_.mutex);
          acknowledged_.messages.insert({chat, id});
        }
      } else if (kind < 8) {
        const Player& player = players_[random() % players_.size()];
        const std::string board = fmt::format("L{}", 961 + random() % kBoards);
        const double seconds = 60 + static_cast<double>(random() % 3540);
        if (Send(worker, player, "/user/boards/" + board, fmt::format("score={}", seconds),
                 "application/x-www-form-urlencoded", true)) {
          ++acknowledged_.writes;
          const std::lock_guard lock(acknowledged_.mutex);
          const auto key = std::pair{"/user/" + board, player.user};
          const auto known = acknowledged_.best.find(key);
          if (known == acknowledged_.best.end() || seconds < known->second) acknowledged_.best[key] = seconds;
        }
      } else {
        const Player& player = players_[random() % players_.size()];
        const Player& other = players_[random() % players_.size()];
        if (player.id == other.id) continue;
        // A friendship is the other's request, then its acceptance.
        Send(worker, other, "/sembrin/new/addfriendrequest.php",
             fmt::format("FriendRequestID=R{}{}&PlayerID={}&FriendPlayerID={}&RequestStatus=Pending", other.id,
                         player.id, other.id, player.id),
             "application/x-www-form-urlencoded");
        const auto reply = Send(worker, player, "/sembrin/new/addfriend.php",
                                fmt::format("PlayerID={}&FriendPlayerID={}", player.id, other.id),
                                "application/x-www-form-urlencoded");
        if (reply && (*reply == "Added Friend" || *reply == "Already Friends")) {
          ++acknowledged_.writes;
          const std::lock_guard lock(acknowledged_.mutex);
          acknowledged_.friendships.insert({player.id, other.id});
        }
      }
    }
  }

  // One listener: a poll that waits on its chats.
  void Listen(int listener, const std::atomic<bool>& stop) {
    Worker worker(writers_ + listener, 1000 + listener);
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

  Acknowledged& Acks() { return acknowledged_; }
  Deliveries& Delivered() { return deliveries_; }
  std::int64_t Requests() const { return requests_; }
  std::int64_t Refused() const { return refused_; }
  std::int64_t Cut() const { return cut_; }

 private:
  int PartnerOf(int listener, int partner) const {
    return kListeners + (listener * kPartners + partner) % (static_cast<int>(players_.size()) - kListeners);
  }

  // A request to any host (or to the balancer), sent again after a moment when no host could answer it: when a host
  // was cut off, the balancer had nowhere to send it, or the database was away. The body of a 200 reply, or none.
  std::optional<std::string> Send(Worker& worker, const Player& player, const std::string& path,
                                  const std::string& body, const std::string& type, bool as_user = false) {
    for (int tries = 0; tries < 40; ++tries) {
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
      if (result && result->status < 500) {
        ++refused_;
        return std::nullopt;
      }
      ++cut_;
      std::this_thread::sleep_for(std::chrono::milliseconds(tries < 2 ? 0 : 250));
    }
    return std::nullopt;
  }

  int writers_;
  std::vector<Player> players_;
  std::vector<std::atomic<int>> sent_;  // by writer
  std::vector<int>& ports_;
  std::mutex& ports_mutex_;
  Acknowledged acknowledged_;
  Deliveries deliveries_;
  std::atomic<std::int64_t> requests_ = 0;
  std::atomic<std::int64_t> refused_ = 0;  // answered, but not with 200 or a failure of the host
  std::atomic<std::int64_t> cut_ = 0;      // not answered, or answered with a failure, and sent again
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

// One-row inserts a second that `clients` connections of their own commit at once, each waiting for its last, for
// `seconds`: what the server can do when nothing makes its writes wait for each other.
double RawInsertRate(const std::string& address, int clients, double seconds) {
  {
    PGconn* connection = PQconnectdb(address.c_str());
    PQclear(PQexec(connection, "CREATE TABLE IF NOT EXISTS raw_inserts (serial BIGSERIAL PRIMARY KEY, by BIGINT)"));
    PQfinish(connection);
  }
  std::atomic<std::int64_t> inserted = 0;
  std::vector<std::thread> running;
  const Clock::time_point until =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  for (int i = 0; i < clients; ++i) {
    running.emplace_back([&, i] {
      PGconn* connection = PQconnectdb(address.c_str());
      const std::string by = std::to_string(i);
      const char* values[] = {by.c_str()};
      while (PQstatus(connection) == CONNECTION_OK && Clock::now() < until) {
        PGresult* result = PQexecParams(connection, "INSERT INTO raw_inserts (by) VALUES ($1)", 1, nullptr, values,
                                        nullptr, nullptr, 0);
        if (PQresultStatus(result) == PGRES_COMMAND_OK) ++inserted;
        PQclear(result);
      }
      PQfinish(connection);
    });
  }
  for (std::thread& thread : running) thread.join();
  return static_cast<double>(inserted) / seconds;
}

double Percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, static_cast<size_t>(share * static_cast<double>(values.size())))];
}

struct Settings {
  int hosts = 3;
  int players = 1000;
  int seconds = 30;
  int writers = 64;
  bool direct = false;
  bool unsynced = false;
  std::string database;
};

int Run(const Settings& settings) {
  PostgresqlServer* own = nullptr;
  std::string address = settings.database;
  if (address.empty()) {
    PostgresqlServer::synced = !settings.unsynced;
    std::string why_not;
    own = PostgresqlServer::Shared(&why_not);
    if (!own) throw std::runtime_error(why_not);
    address = own->NewDatabase();
  }
  std::string pattern = (std::filesystem::temp_directory_path() / "tolv-load-XXXXXX").string();
  const std::filesystem::path folder = mkdtemp(pattern.data());
  const int clients = settings.hosts * kConnectionsPerHost;
  const double raw = RawInsertRate(address, clients, std::min(5.0, settings.seconds / 4.0));

  std::vector<std::unique_ptr<HostProgram>> hosts;
  std::vector<int> host_ports;
  for (int i = 0; i < settings.hosts; ++i) {
    hosts.push_back(std::make_unique<HostProgram>(folder / fmt::format("host{}", i), address));
    host_ports.push_back(hosts.back()->Port());
  }
  std::unique_ptr<Balancer> balancer;
  if (!settings.direct) balancer = std::make_unique<Balancer>(folder, host_ports);
  std::vector<int> ports = balancer ? std::vector<int>{balancer->Port()} : host_ports;
  std::mutex ports_mutex;
  Load load(settings.writers, ports, ports_mutex);
  load.SignIn(settings.players, 32);
  load.BefriendChatPartners();
  fmt::print("{} players signed in through {}\n", settings.players,
             balancer ? "the balancer" : fmt::format("{} hosts", settings.hosts));
  std::fflush(stdout);

  std::atomic<bool> stop = false;
  std::vector<std::thread> threads;
  const Clock::time_point start = Clock::now();
  for (int i = 0; i < settings.writers; ++i) threads.emplace_back([&, i] { load.Write(i, stop); });
  for (int i = 0; i < kListeners; ++i) threads.emplace_back([&, i] { load.Listen(i, stop); });

  const auto seconds = std::chrono::seconds(settings.seconds);
  std::this_thread::sleep_until(start + seconds / 3);
  hosts[0]->Kill();
  fmt::print("killed the host on port {} after {} s\n", host_ports[0], settings.seconds / 3);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  hosts[0] = std::make_unique<HostProgram>(folder / "host0", address, host_ports[0]);
  fmt::print("started it again on port {}\n", hosts[0]->Port());
  if (own) {
    std::this_thread::sleep_until(start + seconds * 2 / 3);
    const Clock::time_point stopped = Clock::now();
    own->Restart();
    fmt::print("restarted the database server after {} s; it was away {:.1f} s\n", settings.seconds * 2 / 3,
               std::chrono::duration<double>(Clock::now() - stopped).count());
  }
  std::fflush(stdout);
  std::this_thread::sleep_until(start + seconds);
  stop = true;
  const double took = std::chrono::duration<double>(Clock::now() - start).count();
  const std::int64_t requests = load.Requests();
  const std::int64_t writes = load.Acks().writes;
  for (std::thread& thread : threads) thread.join();
  balancer.reset();
  hosts.clear();

  const int missing = Missing(address, load.Acks());
  const std::vector<double>& delivered = load.Delivered().milliseconds;
  fmt::print("{} hosts {}, {} players, {} writers, {:.0f} s, commits {}\n", settings.hosts,
             !settings.direct ? "behind HAProxy" : "sent to directly", settings.players, settings.writers, took,
             !own                ? "as the given server does"
             : settings.unsynced ? "unsynced"
                                 : "synced to disk");
  fmt::print("requests: {}, {:.0f} a second; {} refused, {} cut off or failed and sent again\n", requests,
             static_cast<double>(requests) / took, load.Refused(), load.Cut());
  fmt::print("acknowledged writes: {}, {:.0f} a second ({} friendships, {} chat messages, {} best times)\n", writes,
             static_cast<double>(writes) / took, load.Acks().friendships.size(), load.Acks().messages.size(),
             load.Acks().best.size());
  fmt::print("raw one-row inserts on the same server: {:.0f} a second from {} clients\n", raw, clients);
  fmt::print("chat delivery: {} messages, median {:.1f} ms, 99th percentile {:.1f} ms, slowest {:.1f} ms\n",
             delivered.size(), Percentile(delivered, 0.5), Percentile(delivered, 0.99), Percentile(delivered, 1));
  fmt::print("lost: {} acknowledged writes not in the database\n", missing);
  std::filesystem::remove_all(folder);
  return missing == 0 ? 0 : 1;
}

}  // namespace
}  // namespace tolv::host

int main(int argc, char** argv) {
  tolv::host::Settings settings;
  CLI::App command("Several hosts on one PostgreSQL database under the load of many players.");
  command.add_option("--hosts", settings.hosts, "Host processes")->check(CLI::Range(1, 16));
  command.add_option("--players", settings.players, "Players, each signed in")->check(CLI::Range(100, 100000));
  command.add_option("--seconds", settings.seconds, "How long the load lasts")->check(CLI::Range(4, 3600));
  command.add_option("--writers", settings.writers, "Threads that write, each waiting for its last write")
      ->check(CLI::Range(1, 1000));
  command.add_flag("--direct", settings.direct, "Send to the hosts directly, as a balancer would, without HAProxy");
  command.add_flag("--unsynced", settings.unsynced, "Its own server does not sync commits to disk");
  command.add_option("--database", settings.database, "A postgresql:// address; by default a server of its own");
  CLI11_PARSE(command, argc, argv);
  signal(SIGPIPE, SIG_IGN);
  try {
    return tolv::host::Run(settings);
  } catch (const std::exception& failure) {
    fmt::print(stderr, "load_benchmark: {}\n", failure.what());
    return 2;
  }
}
