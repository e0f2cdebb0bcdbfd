// The store on a PostgreSQL server. Several hosts share one database: each keeps a few connections, and their writes
// run side by side. Each write keeps its guarantee by the server's own means: single statements whose result says what
// they did, sequences, and the rows that it locks before it reads them (`Session::Lock`); two that collide anyway are
// undone and reported as `Contention`, to be tried again. Every read sees the database as one moment left it.

#include <fmt/format.h>
#include <libpq-fe.h>
#include <poll.h>

#include <array>
#include <atomic>
#include <charconv>
#include <condition_variable>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "host/store/engines.h"
#include "host/store/schema.h"

namespace tolv::host {
namespace {

// The types that arguments are sent as, by the number that PostgreSQL gives each.
constexpr Oid kBigint = 20;
constexpr Oid kDouble = 701;
constexpr Oid kText = 25;
constexpr Oid kBytes = 17;

// The lock that taking the steps of the schema holds, so that hosts starting together take each step once.
constexpr std::int64_t kMigrationLock = 0x746f6c7602;

// The channel of announcements.
constexpr char kChannel[] = "tolv_changes";

// Connections that one host keeps; its requests beyond them wait for one.
constexpr int kMostConnections = 16;

std::string Trimmed(std::string message) {
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
  return message;
}

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;
using Clock = std::chrono::steady_clock;

// Schema steps may rewrite large tables, and wait for another host's.
constexpr std::chrono::seconds kMigrationDeadline{120};

// Waits until `until` for the results of what was sent on `connection`, and gives the last, as PQexec would; none if
// the connection failed. A server that does not answer in time (one stopped or cut off without a word) is
// Unavailable, and leaves the connection in the middle of a command, fit only to be dropped.
PGresult* Await(PGconn* connection, Clock::time_point until) {
  PGresult* last = nullptr;
  while (true) {
    while (true) {
      const int flushed = PQflush(connection);
      if (flushed < 0) break;
      if (flushed == 0 && !PQisBusy(connection)) break;
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
      if (left <= 0) {
        PQclear(last);
        throw Unavailable("the database did not answer in time");
      }
      pollfd waiting{.fd = PQsocket(connection), .events = short(POLLIN | (flushed == 1 ? POLLOUT : 0))};
      ::poll(&waiting, 1, static_cast<int>(std::min<std::int64_t>(left, 1000)));
      if (!PQconsumeInput(connection)) break;
    }
    if (PQisBusy(connection)) return last;  // the connection failed
    PGresult* next = PQgetResult(connection);
    if (!next) return last;
    PQclear(last);
    last = next;
  }
}

// A result that is not a success becomes an error.
Result Checked(PGconn* connection, PGresult* raw) {
  Result result(raw, PQclear);
  const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
    std::string message =
        fmt::format("database: {}", Trimmed(result ? PQresultErrorMessage(result.get()) : PQerrorMessage(connection)));
    // A serialization failure, a deadlock, or a unique key that another transaction took first.
    const char* state = result ? PQresultErrorField(result.get(), PG_DIAG_SQLSTATE) : nullptr;
    if (state && (std::string_view(state) == "40001" || std::string_view(state) == "40P01" ||
                  std::string_view(state) == "23505")) {
      throw Contention(message);
    }
    throw std::runtime_error(message);
  }
  return result;
}

Result Execute(PGconn* connection, const std::string& sql, Clock::time_point until) {
  if (!PQsendQuery(connection, sql.c_str())) return Checked(connection, nullptr);
  return Checked(connection, Await(connection, until));
}

// SQL written for SQLite, in PostgreSQL's words: "?" and "?N" become "$N", and instr() is strpos(), with the same
// arguments. Nothing inside quotes changes.
std::string Translated(std::string_view sql) {
  std::string translated;
  int next = 0;
  char quote = 0;
  for (size_t at = 0; at < sql.size(); ++at) {
    const char c = sql[at];
    if (c == quote) {
      quote = 0;
    } else if (!quote && (c == '\'' || c == '"')) {
      quote = c;
    }
    const bool quoted = quote != 0;
    if (!quoted && c == '?') {
      const bool numbered = at + 1 < sql.size() && sql[at + 1] >= '0' && sql[at + 1] <= '9';
      translated += numbered ? std::string("$") : fmt::format("${}", ++next);
      continue;
    }
    const bool word_start = at == 0 || !(std::isalnum(static_cast<unsigned char>(sql[at - 1])) || sql[at - 1] == '_');
    if (!quoted && word_start && sql.substr(at).starts_with("instr(")) {
      translated += "strpos(";
      at += 5;
      continue;
    }
    translated += c;
  }
  return translated;
}

// One connection, and the statements prepared on it.
struct Connection {
  explicit Connection(PGconn* handle) : handle(handle) {}
  Connection(const Connection&) = delete;
  ~Connection() { PQfinish(handle); }

  PGconn* handle;
  bool stuck = false;  // a command ran over its deadline: the connection is dropped
  std::map<std::pair<const char*, std::string>, std::string> statements;  // by SQL and the types of its arguments
};

class PostgresqlCursor final : public Cursor {
 public:
  explicit PostgresqlCursor(Result result) : result_(std::move(result)) {}

  bool Next() override { return ++row_ < PQntuples(result_.get()); }
  std::int64_t Integer(int column) const override {
    const std::string_view text = Raw(column);
    std::int64_t value = 0;
    if (const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        error == std::errc() && end == text.data() + text.size()) {
      return value;
    }
    return static_cast<std::int64_t>(Number(column));
  }
  double Number(int column) const override { return std::strtod(std::string(Raw(column)).c_str(), nullptr); }
  std::string Text(int column) const override {
    if (PQftype(result_.get(), column) != kBytes) return std::string(Raw(column));
    size_t length = 0;
    unsigned char* bytes =
        PQunescapeBytea(reinterpret_cast<const unsigned char*>(PQgetvalue(result_.get(), row_, column)), &length);
    if (!bytes) throw std::runtime_error("database: out of memory");
    std::string text(reinterpret_cast<const char*>(bytes), length);
    PQfreemem(bytes);
    return text;
  }

 private:
  std::string_view Raw(int column) const {
    return {PQgetvalue(result_.get(), row_, column), static_cast<size_t>(PQgetlength(result_.get(), row_, column))};
  }

  Result result_;
  int row_ = -1;
};

class Postgresql final : public Engine {
 public:
  Postgresql(std::string address, std::function<void(const std::string&)> log, Notices& notices,
             std::chrono::milliseconds deadline)
      : address_(std::move(address)), log_(std::move(log)), notices_(notices), deadline_(deadline) {}
  ~Postgresql() override {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    told_.notify_all();
    if (hearer_.joinable()) hearer_.join();
    if (teller_.joinable()) teller_.join();
  }

  void Open() override { Give(Take()); }
  std::unique_ptr<Session> Begin(bool write) override;
  void Hear() override {
    hearer_ = std::thread([this] { Listen(); });
  }
  // Only while the hearing connection is being made again can an announcement be missed.
  std::chrono::milliseconds Recheck() const override { return std::chrono::milliseconds(2000); }

  std::unique_ptr<Connection> Take();
  // A connection that broke is dropped, and the next one asked for is made anew.
  void Give(std::unique_ptr<Connection> connection);
  Clock::time_point Deadline() const { return Clock::now() + deadline_; }

 private:
  std::unique_ptr<Connection> Connect();
  void Migrate(PGconn* connection);
  void Listen();
  void Tell();

 public:
  // Tells every host of the database, this one at once. The server would hold one lock of the whole database from
  // the commit of a transaction that announces until its commit is on disk, so that announcing transactions took
  // turns; so announcements go after the commit, a few together, in transactions of their own that nothing waits to
  // be on disk.
  void Announce(const std::set<std::string>& topics) {
    for (const std::string& topic : topics) notices_.Announce(topic);
    {
      const std::lock_guard lock(mutex_);
      telling_.insert(topics.begin(), topics.end());
      if (!teller_.joinable()) teller_ = std::thread([this] { Tell(); });
    }
    told_.notify_one();
  }

 private:
  std::string address_;
  std::function<void(const std::string&)> log_;
  Notices& notices_;
  std::chrono::milliseconds deadline_;
  std::thread hearer_;
  std::thread teller_;
  std::condition_variable told_;
  std::set<std::string> telling_;  // what the teller is yet to announce
  std::atomic<bool> stopping_ = false;
  std::mutex mutex_;
  std::condition_variable given_;
  std::vector<std::unique_ptr<Connection>> idle_;
  int open_ = 0;
  bool migrated_ = false;
};

class PostgresqlSession final : public Session {
 public:
  PostgresqlSession(Postgresql& engine, std::unique_ptr<Connection> connection, bool write)
      : engine_(engine), connection_(std::move(connection)) {
    try {
      if (write) {
        Command("BEGIN ISOLATION LEVEL READ COMMITTED");
      } else {
        Command("BEGIN ISOLATION LEVEL REPEATABLE READ, READ ONLY");
      }
    } catch (...) {
      // A connection that broke while it was idle: it goes, and the next transaction makes another.
      End();
      throw;
    }
  }
  ~PostgresqlSession() override { End(); }

  std::unique_ptr<Cursor> Query(Sql sql, Arguments arguments) override { return Run(sql, arguments, false); }
  std::unique_ptr<Cursor> Lock(Sql sql, Arguments arguments) override { return Run(sql, arguments, true); }

  std::int64_t Next(Serial serial) override {
    auto cursor = Query(serial == Serial::kFriendRequests ? Sql("SELECT nextval('social_requests_serial')")
                                                          : Sql("SELECT nextval('social_challenges_serial')"),
                        {});
    cursor->Next();
    return cursor->Integer(0);
  }

  void Announce(const std::string& topic) override { announced_.insert(topic); }

  void Commit() override {
    const Result result = Command("COMMIT");
    // A transaction that failed part way ends in a rollback, which COMMIT reports as its outcome.
    if (std::string_view(PQcmdStatus(result.get())) != "COMMIT") {
      throw std::runtime_error("database: the transaction was undone");
    }
    if (!announced_.empty()) engine_.Announce(std::exchange(announced_, {}));
  }

 private:
  std::unique_ptr<Cursor> Run(Sql sql, Arguments arguments, bool lock) {
    std::string types_key = lock ? "lock," : "";
    std::vector<Oid> types;
    std::vector<std::string> texts;
    std::vector<const char*> values;
    std::vector<int> lengths;
    std::vector<int> formats;
    texts.reserve(arguments.size());
    for (const Argument& argument : arguments) {
      const auto add = [&](Oid type, std::string_view bytes, int format) {
        types.push_back(type);
        types_key += std::to_string(type) + ',';
        values.push_back(bytes.data() ? bytes.data() : "");
        lengths.push_back(static_cast<int>(bytes.size()));
        formats.push_back(format);
      };
      // Numbers go as text; text and bytes go as they are, so that nothing in them is taken for an end or a quote.
      if (const auto* integer = std::get_if<std::int64_t>(&argument)) {
        add(kBigint, texts.emplace_back(std::to_string(*integer)), 0);
      } else if (const auto* number = std::get_if<double>(&argument)) {
        add(kDouble, texts.emplace_back(fmt::format("{}", *number)), 0);
      } else if (const auto* text = std::get_if<std::string_view>(&argument)) {
        add(kText, *text, 1);
      } else {
        add(kBytes, std::get<Blob>(argument).bytes, 1);
      }
    }
    const std::string& name = Prepared(sql, types_key, types, lock);
    return std::make_unique<PostgresqlCursor>(Guarded([&] {
      if (!PQsendQueryPrepared(connection_->handle, name.c_str(), static_cast<int>(values.size()), values.data(),
                               lengths.data(), formats.data(), 0)) {
        return Checked(connection_->handle, nullptr);
      }
      return Checked(connection_->handle, Await(connection_->handle, engine_.Deadline()));
    }));
  }

  const std::string& Prepared(Sql sql, const std::string& types_key, const std::vector<Oid>& types, bool lock) {
    auto [statement, added] = connection_->statements.try_emplace({sql.text, types_key});
    if (added) {
      const std::string name = fmt::format("s{}", connection_->statements.size());
      try {
        const std::string text = Translated(sql.text) + (lock ? " FOR UPDATE" : "");
        Guarded([&] {
          if (!PQsendPrepare(connection_->handle, name.c_str(), text.c_str(), static_cast<int>(types.size()),
                             types.data())) {
            return Checked(connection_->handle, nullptr);
          }
          return Checked(connection_->handle, Await(connection_->handle, engine_.Deadline()));
        });
      } catch (...) {
        connection_->statements.erase(statement);
        throw;
      }
      statement->second = name;
    }
    return statement->second;
  }

  // A command that ran over its deadline leaves its connection to be dropped.
  Result Guarded(const std::function<Result()>& command) {
    try {
      return command();
    } catch (const Unavailable&) {
      connection_->stuck = true;
      throw;
    }
  }
  Result Command(const std::string& sql) {
    return Guarded([&] { return Execute(connection_->handle, sql, engine_.Deadline()); });
  }

  void End() {
    if (!connection_->stuck && PQtransactionStatus(connection_->handle) != PQTRANS_IDLE) {
      try {
        Execute(connection_->handle, "ROLLBACK", engine_.Deadline());
      } catch (const std::exception&) {
        connection_->stuck = true;
      }
    }
    engine_.Give(std::move(connection_));
  }

  Postgresql& engine_;
  std::unique_ptr<Connection> connection_;
  std::set<std::string> announced_;
};

// Nothing is done before the transaction has begun, so a beginning that fails is tried once more, on a new connection
// if the old one broke.
std::unique_ptr<Session> Postgresql::Begin(bool write) {
  try {
    return std::make_unique<PostgresqlSession>(*this, Take(), write);
  } catch (const Unavailable&) {
    throw;
  } catch (const std::runtime_error&) {
    return std::make_unique<PostgresqlSession>(*this, Take(), write);
  }
}

std::unique_ptr<Connection> Postgresql::Take() {
  std::unique_lock lock(mutex_);
  if (!given_.wait_for(lock, deadline_, [this] { return !idle_.empty() || open_ < kMostConnections; })) {
    throw Unavailable("every connection to the database is in use");
  }
  while (!idle_.empty()) {
    std::unique_ptr<Connection> connection = std::move(idle_.back());
    idle_.pop_back();
    // What the server said while the connection was idle: if it went away, this reads its goodbye.
    if (PQconsumeInput(connection->handle) && PQstatus(connection->handle) == CONNECTION_OK) return connection;
    --open_;
  }
  ++open_;
  lock.unlock();
  try {
    std::unique_ptr<Connection> connection = Connect();
    lock.lock();
    if (!migrated_) {
      Migrate(connection->handle);
      migrated_ = true;
    }
    return connection;
  } catch (...) {
    if (!lock.owns_lock()) lock.lock();
    --open_;
    given_.notify_one();
    throw;
  }
}

void Postgresql::Give(std::unique_ptr<Connection> connection) {
  const std::lock_guard lock(mutex_);
  if (!connection->stuck && PQstatus(connection->handle) == CONNECTION_OK &&
      PQtransactionStatus(connection->handle) == PQTRANS_IDLE) {
    idle_.push_back(std::move(connection));
  } else {
    if (PQstatus(connection->handle) != CONNECTION_OK || connection->stuck) {
      log_("a connection to the database broke or stopped answering; the next is made anew");
    }
    connection.reset();
    --open_;
  }
  given_.notify_one();
}

// The address's own settings come last, so that they overrule these: a connection is given up if the server does not
// answer in time, and the system asks a quiet one whether it is still there.
std::unique_ptr<Connection> Postgresql::Connect() {
  const std::string timeout =
      std::to_string(std::max<std::int64_t>(2, std::chrono::ceil<std::chrono::seconds>(deadline_).count()));
  const char* const keys[] = {
      "connect_timeout", "keepalives", "keepalives_idle", "keepalives_interval", "keepalives_count", "dbname", nullptr};
  const char* const values[] = {timeout.c_str(), "1", "30", "10", "3", address_.c_str(), nullptr};
  auto connection = std::make_unique<Connection>(PQconnectdbParams(keys, values, 1));
  if (PQstatus(connection->handle) != CONNECTION_OK) {
    // The address may hold a password, so only the server's answer is told.
    throw Unavailable(fmt::format("cannot reach the database: {}", Trimmed(PQerrorMessage(connection->handle))));
  }
  Execute(connection->handle, "SET client_min_messages = warning", Deadline());
  return connection;
}

// Hears the announcements of every host on a connection of its own, made again whenever it breaks.
void Postgresql::Listen() {
  constexpr int kSliceMilliseconds = 250;
  bool told = false;
  while (!stopping_) {
    std::unique_ptr<Connection> connection;
    try {
      connection = Connect();
      Execute(connection->handle, fmt::format("LISTEN {}", kChannel), Deadline());
    } catch (const std::exception& failure) {
      if (!std::exchange(told, true)) log_(fmt::format("cannot hear other hosts' changes yet: {}", failure.what()));
      for (int slice = 0; slice < 4 && !stopping_; ++slice) {
        std::this_thread::sleep_for(std::chrono::milliseconds(kSliceMilliseconds));
      }
      continue;
    }
    told = false;
    // Whatever was announced while nobody listened.
    notices_.AnnounceAll();
    while (!stopping_) {
      pollfd waiting{.fd = PQsocket(connection->handle), .events = POLLIN};
      ::poll(&waiting, 1, kSliceMilliseconds);
      if (!PQconsumeInput(connection->handle)) break;
      while (PGnotify* notice = PQnotifies(connection->handle)) {
        notices_.Announce(notice->extra);
        PQfreemem(notice);
      }
    }
  }
}

// Sends what this host's writes announced, on a connection of its own; the server hands it to every listening
// connection. What is lost when the server goes away, the waiters find when they look again.
void Postgresql::Tell() {
  std::unique_ptr<Connection> connection;
  for (;;) {
    std::set<std::string> topics;
    {
      std::unique_lock lock(mutex_);
      told_.wait(lock, [this] { return stopping_ || !telling_.empty(); });
      if (stopping_) return;
      topics.swap(telling_);
    }
    try {
      if (!connection || PQstatus(connection->handle) != CONNECTION_OK) connection = Connect();
      std::string sql = "BEGIN; SET LOCAL synchronous_commit = off;";
      for (const std::string& topic : topics) {
        char* quoted = PQescapeLiteral(connection->handle, topic.data(), topic.size());
        if (!quoted) throw std::runtime_error(PQerrorMessage(connection->handle));
        sql += fmt::format(" SELECT pg_notify('{}', {});", kChannel, quoted);
        PQfreemem(quoted);
      }
      Execute(connection->handle, sql + " COMMIT;", Deadline());
    } catch (const std::exception&) {
      connection.reset();
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
}

// Takes every step of the schema that the database has not yet recorded, each with its record in one transaction,
// while no other host does so.
void Postgresql::Migrate(PGconn* connection) {
  const auto until = Clock::now() + kMigrationDeadline;
  Execute(connection, fmt::format("SELECT pg_advisory_lock({})", kMigrationLock), until);
  try {
    Execute(connection, kPostgresqlMigrationRecord, until);
    int number = 0;
    for (const char* step : kPostgresqlMigrations) {
      ++number;
      Execute(connection, "BEGIN", until);
      const Result taken =
          Execute(connection, fmt::format("SELECT 1 FROM migrations WHERE number = {}", number), until);
      if (PQntuples(taken.get()) == 0) {
        Execute(connection, step, until);
        Execute(connection,
                fmt::format("INSERT INTO migrations VALUES ({}, {})", number,
                            static_cast<std::int64_t>(std::time(nullptr))),
                until);
      }
      Execute(connection, "COMMIT", until);
    }
  } catch (...) {
    PQclear(PQexec(connection, "ROLLBACK"));
    PQclear(PQexec(connection, fmt::format("SELECT pg_advisory_unlock({})", kMigrationLock).c_str()));
    throw;
  }
  Execute(connection, fmt::format("SELECT pg_advisory_unlock({})", kMigrationLock), until);
}

}  // namespace

std::unique_ptr<Engine> PostgresqlEngine(std::string address, std::function<void(const std::string&)> log,
                                         Notices& notices, std::chrono::milliseconds deadline) {
  return std::make_unique<Postgresql>(std::move(address), std::move(log), notices, deadline);
}

}  // namespace tolv::host
