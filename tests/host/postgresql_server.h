#pragma once

#include <fcntl.h>
#include <fmt/format.h>
#include <grp.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace tolv::host {

// A PostgreSQL server of the tests' own, in a temporary folder and on a free loopback port, started when first asked
// for and stopped with the test program. It runs as an unprivileged user when the tests run as root, which PostgreSQL
// refuses, and dies with the program however that ends.
class PostgresqlServer {
 public:
  // Whether the server syncs each commit to disk before it answers, as a server that keeps players does; set before
  // the first Shared. The tests' server syncs nothing, since it is thrown away.
  static inline bool synced = false;

  // The server, or null with the reason in `why_not` when PostgreSQL is not installed.
  static PostgresqlServer* Shared(std::string* why_not = nullptr) {
    static std::string reason;
    static PostgresqlServer* server = []() -> PostgresqlServer* {
      const std::filesystem::path programs = Programs();
      if (programs.empty()) {
        reason = "PostgreSQL is not installed (no initdb and postgres in /usr/lib/postgresql/*/bin or on PATH)";
        return nullptr;
      }
      return new PostgresqlServer(programs);
    }();
    if (why_not) *why_not = reason;
    return server;
  }

  // "postgresql://..." of a new, empty database.
  std::string NewDatabase() {
    const std::string name = fmt::format("test_{}", ++databases_);
    PGconn* connection = PQconnectdb(Address("postgres").c_str());
    PGresult* result = PQexec(connection, fmt::format("CREATE DATABASE {}", name).c_str());
    const bool made = PQresultStatus(result) == PGRES_COMMAND_OK;
    const std::string error = PQerrorMessage(connection);
    PQclear(result);
    PQfinish(connection);
    if (!made) throw std::runtime_error("cannot make a database for a test: " + error);
    return Address(name);
  }

  // All that a database holds, as SQL.
  std::string Dump(const std::string& address) const {
    std::string dump;
    FILE* output = popen(fmt::format("'{}' '{}'", (programs_ / "pg_dump").string(), address).c_str(), "r");
    for (char buffer[4096]; const size_t read = fread(buffer, 1, sizeof buffer, output);) dump.append(buffer, read);
    pclose(output);
    return dump;
  }

  std::string Address(const std::string& database) const {
    return fmt::format("postgresql://tolv@127.0.0.1:{}/{}", port_, database);
  }

  // Stops every process of the server where it stands, as a machine that hangs would, or lets them go on. Each of the
  // server's processes is a child of the first.
  void Freeze(bool frozen) {
    const int signal = frozen ? SIGSTOP : SIGCONT;
    std::error_code ignored;
    for (const auto& process : std::filesystem::directory_iterator("/proc", ignored)) {
      std::ifstream stat(process.path() / "stat");
      std::string line;
      std::getline(stat, line);
      const size_t name_end = line.rfind(')');
      if (name_end == std::string::npos) continue;
      std::istringstream rest(line.substr(name_end + 2));
      char state = 0;
      pid_t parent = 0;
      rest >> state >> parent;
      if (parent == server_) kill(std::stoi(process.path().filename().string()), signal);
    }
    kill(server_, signal);
  }

  // Stops the server as its operator would, and starts it again on the same port.
  void Restart() {
    kill(server_, SIGINT);
    waitpid(server_, nullptr, 0);
    Serve();
  }

  ~PostgresqlServer() {
    if (server_ > 0) {
      kill(server_, SIGQUIT);
      waitpid(server_, nullptr, 0);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

 private:
  explicit PostgresqlServer(const std::filesystem::path& programs) : programs_(programs) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tolv-postgresql-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    std::atexit([] { delete Shared(); });
    if (geteuid() == 0) user_ = *Unprivileged();
    if (user_ && chown(folder_.c_str(), user_->pw_uid, user_->pw_gid) != 0) {
      throw std::runtime_error("cannot hand the server's folder to " + std::string(user_->pw_name));
    }
    const std::string data = (folder_ / "data").string();
    const int made = Wait(Start({(programs / "initdb").string(), "--pgdata=" + data, "--username=tolv", "--auth=trust",
                                 "--locale=C", "--encoding=UTF8", "--no-sync"}));
    if (made != 0) throw std::runtime_error("initdb failed:\n" + Log());
    port_ = FreePort();
    Serve();
  }

  void Serve() {
    std::vector<std::string> arguments = {(programs_ / "postgres").string(),
                                          "-D",
                                          (folder_ / "data").string(),
                                          "-p",
                                          std::to_string(port_),
                                          "-k",
                                          folder_.string(),
                                          "-c",
                                          "listen_addresses=127.0.0.1",
                                          "-c",
                                          "max_connections=300"};
    if (!synced) {
      for (const char* setting : {"fsync=off", "synchronous_commit=off", "full_page_writes=off"}) {
        arguments.insert(arguments.end(), {"-c", setting});
      }
    }
    server_ = Start(arguments);
    for (int tries = 0; PQping(Address("postgres").c_str()) != PQPING_OK; ++tries) {
      if (tries == 300 || waitpid(server_, nullptr, WNOHANG) != 0) {
        server_ = 0;
        throw std::runtime_error("the PostgreSQL server did not start:\n" + Log());
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }

  static std::filesystem::path Programs() {
    std::error_code ignored;
    std::vector<std::filesystem::path> found;
    for (const auto& version : std::filesystem::directory_iterator("/usr/lib/postgresql", ignored)) {
      if (std::filesystem::exists(version.path() / "bin/initdb")) found.push_back(version.path() / "bin");
    }
    std::sort(found.begin(), found.end());
    if (!found.empty()) return found.back();
    std::istringstream path(std::getenv("PATH") ? std::getenv("PATH") : "");
    for (std::string folder; std::getline(path, folder, ':');) {
      if (std::filesystem::exists(std::filesystem::path(folder) / "initdb") &&
          std::filesystem::exists(std::filesystem::path(folder) / "postgres")) {
        return folder;
      }
    }
    return {};
  }

  static const passwd* Unprivileged() {
    for (const char* name : {"postgres", "nobody"}) {
      if (const passwd* user = getpwnam(name)) return user;
    }
    throw std::runtime_error("the tests run as root, and there is no user to run PostgreSQL as");
  }

  static int FreePort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t length = sizeof address;
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    return ntohs(address.sin_port);
  }

  std::string Log() const {
    std::ostringstream text;
    text << std::ifstream(folder_ / "log").rdbuf();
    return text.str();
  }

  // Runs a program as the server's user, its output going to the log, and ended with this process.
  pid_t Start(const std::vector<std::string>& arguments) const {
    const std::string log = (folder_ / "log").string();
    const pid_t child = fork();
    if (child != 0) return child;
    const int output = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0666);
    dup2(output, STDOUT_FILENO);
    dup2(output, STDERR_FILENO);
    if (user_ && (setgroups(0, nullptr) != 0 || setgid(user_->pw_gid) != 0 || setuid(user_->pw_uid) != 0)) _exit(126);
    prctl(PR_SET_PDEATHSIG, SIGQUIT);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }

  static int Wait(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::filesystem::path programs_;
  std::optional<passwd> user_;  // whom the server runs as, when not this process's user
  std::filesystem::path folder_;
  pid_t server_ = 0;
  int port_ = 0;
  int databases_ = 0;
};

}  // namespace tolv::host
