#include <fmt/format.h>
#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "host/store/engines.h"
#include "host/store/schema.h"

namespace tolv::host {
namespace {

constexpr int kBusyMilliseconds = 5000;

// Set where SQLite reports damage, and seen by the transaction that ends on this thread.
thread_local bool damage_seen = false;

bool IsDamage(int result) { return (result & 0xff) == SQLITE_CORRUPT || (result & 0xff) == SQLITE_NOTADB; }

[[noreturn]] void Fail(sqlite3* connection) {
  const int code = sqlite3_extended_errcode(connection);
  if (IsDamage(code)) damage_seen = true;
  // Another process held the file past the busy timeout.
  if ((code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED) {
    throw Unavailable(fmt::format("database: {}", sqlite3_errmsg(connection)));
  }
  throw std::runtime_error(fmt::format("database: {}", sqlite3_errmsg(connection)));
}

// Whether every page can be read and every tree is whole. This reads the whole file, once per start.
bool IsWhole(sqlite3* connection) {
  sqlite3_stmt* check = nullptr;
  bool whole = sqlite3_prepare_v2(connection, "PRAGMA quick_check(1)", -1, &check, nullptr) == SQLITE_OK &&
               sqlite3_step(check) == SQLITE_ROW;
  if (whole) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    whole = text && std::string_view(text) == "ok";
  }
  sqlite3_finalize(check);
  return whole;
}

std::uint32_t BigEndian(const unsigned char* bytes) {
  return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 | std::uint32_t{bytes[2]} << 8 | bytes[3];
}

// The running checksum of SQLite's write-ahead log over `size` bytes (a multiple of 8), in the byte order that the
// log's magic number names.
void AddToChecksum(const unsigned char* bytes, size_t size, bool big_endian, std::uint32_t& first,
                   std::uint32_t& second) {
  const auto word = [&](size_t at) {
    const std::uint32_t read = BigEndian(bytes + at);
    return big_endian ? read : __builtin_bswap32(read);
  };
  for (size_t at = 0; at + 8 <= size; at += 8) {
    first += word(at) + second;
    second += word(at + 4) + first;
  }
}

// Where SQLite would stop replaying the write-ahead log at `wal` even though frames of the same run of the log follow:
// SQLite takes the frames up to the first that fails its checksum and drops the rest without a word, and those were
// acknowledged writes. A log that ends in a torn frame, or goes on with the frames of an earlier run, is whole.
std::optional<size_t> WhereLogBreaks(const std::filesystem::path& wal) {
  std::ifstream file(wal, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  constexpr size_t kHeader = 32;
  constexpr size_t kFrameHeader = 24;
  if (text.size() < kHeader) return std::nullopt;
  const std::uint32_t magic = BigEndian(bytes);
  if (magic != 0x377f0682 && magic != 0x377f0683) return std::nullopt;
  const bool big_endian = magic & 1;
  const std::uint32_t page = BigEndian(bytes + 8) == 1 ? 65536 : BigEndian(bytes + 8);
  if (page < 512 || page > 65536 || (page & (page - 1)) != 0) return size_t{0};
  std::uint32_t first = 0, second = 0;
  AddToChecksum(bytes, 24, big_endian, first, second);
  const bool header_whole = first == BigEndian(bytes + 24) && second == BigEndian(bytes + 28);
  if (!header_whole) return text.size() > kHeader ? std::optional(size_t{0}) : std::nullopt;
  std::optional<size_t> broken;
  for (size_t at = kHeader; at + kFrameHeader + page <= text.size(); at += kFrameHeader + page) {
    const unsigned char* frame = bytes + at;
    const bool this_run =
        BigEndian(frame + 8) == BigEndian(bytes + 16) && BigEndian(frame + 12) == BigEndian(bytes + 20);
    if (broken) {
      if (this_run) return broken;
      continue;
    }
    // Frames of an earlier run end this one; a frame of this one beyond them says that one of them was damaged.
    if (!this_run) {
      broken = at;
      continue;
    }
    AddToChecksum(frame, 8, big_endian, first, second);
    AddToChecksum(frame + kFrameHeader, page, big_endian, first, second);
    if (first != BigEndian(frame + 16) || second != BigEndian(frame + 20)) broken = at;
  }
  return std::nullopt;
}

// Takes every step of the schema that the database has not yet recorded, each with its record in one transaction, so
// that a step is taken once even when two hosts open the same file at once.
int Migrate(sqlite3* connection) {
  int result = sqlite3_exec(connection, kMigrationRecord, nullptr, nullptr, nullptr);
  int number = 0;
  for (const char* step : kSqliteMigrations) {
    ++number;
    if (result != SQLITE_OK) break;
    result = sqlite3_exec(connection, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (result != SQLITE_OK) break;
    bool taken = false;
    const std::string check = fmt::format("SELECT 1 FROM migrations WHERE number = {}", number);
    result = sqlite3_exec(
        connection, check.c_str(),
        [](void* found, int, char**, char**) { return *static_cast<bool*>(found) = true, 0; }, &taken, nullptr);
    if (result == SQLITE_OK && !taken) result = sqlite3_exec(connection, step, nullptr, nullptr, nullptr);
    if (result == SQLITE_OK && !taken) {
      const std::string record =
          fmt::format("INSERT INTO migrations VALUES ({}, {})", number, static_cast<std::int64_t>(std::time(nullptr)));
      result = sqlite3_exec(connection, record.c_str(), nullptr, nullptr, nullptr);
    }
    if (result == SQLITE_OK) result = sqlite3_exec(connection, "COMMIT", nullptr, nullptr, nullptr);
    if (result != SQLITE_OK) sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  return result;
}

struct Binder {
  // SQLite takes a null pointer for NULL, which an empty view may hold.
  static const char* Data(std::string_view text) { return text.empty() ? "" : text.data(); }

  int operator()(std::int64_t value) const { return sqlite3_bind_int64(statement, index, value); }
  int operator()(double value) const { return sqlite3_bind_double(statement, index, value); }
  int operator()(std::string_view text) const {
    return sqlite3_bind_text64(statement, index, Data(text), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  }
  int operator()(Blob blob) const {
    return sqlite3_bind_blob64(statement, index, Data(blob.bytes), blob.bytes.size(), SQLITE_TRANSIENT);
  }

  sqlite3_stmt* statement;
  int index;
};

class SqliteCursor final : public Cursor {
 public:
  explicit SqliteCursor(sqlite3_stmt* statement) : statement_(statement) {}
  ~SqliteCursor() override {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }

  bool Next() override {
    const int result = sqlite3_step(statement_);
    if (result != SQLITE_ROW && result != SQLITE_DONE) Fail(sqlite3_db_handle(statement_));
    return result == SQLITE_ROW;
  }
  std::int64_t Integer(int column) const override { return sqlite3_column_int64(statement_, column); }
  double Number(int column) const override { return sqlite3_column_double(statement_, column); }
  std::string Text(int column) const override {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement_, column));
    return bytes ? std::string(bytes, sqlite3_column_bytes(statement_, column)) : std::string();
  }

 private:
  sqlite3_stmt* statement_;
};

// The file and its one connection, which one transaction at a time holds.
class Sqlite final : public Engine {
 public:
  Sqlite(std::filesystem::path file, std::function<void(const std::string&)> log, Notices& notices,
         std::chrono::milliseconds deadline)
      : file_(std::move(file)), log_(std::move(log)), notices_(notices), deadline_(deadline) {}
  ~Sqlite() override { Close(); }

  void Open() override {
    const std::unique_lock lock(mutex_, deadline_);
    if (!lock) throw Unavailable("the database is busy");
    EnsureOpen();
  }
  std::unique_ptr<Session> Begin(bool write) override;
  void Hear() override {}
  // Other processes on the file announce nothing here, and reads are cheap.
  std::chrono::milliseconds Recheck() const override { return std::chrono::milliseconds(250); }

 private:
  friend class SqliteSession;

  void EnsureOpen();
  int Connect();
  void Close();
  void MoveAside();
  void KeepBrokenLog();
  sqlite3_stmt* Prepare(Sql sql);

  std::filesystem::path file_;
  std::function<void(const std::string&)> log_;
  Notices& notices_;
  std::chrono::milliseconds deadline_;
  std::timed_mutex mutex_;
  sqlite3* connection_ = nullptr;
  std::map<const char*, sqlite3_stmt*> statements_;
};

class SqliteSession final : public Session {
 public:
  SqliteSession(Sqlite& database, Sql begin) : database_(database), lock_(database.mutex_, database.deadline_) {
    if (!lock_) throw Unavailable("the database is busy");
    damage_seen = false;
    database_.EnsureOpen();
    SqliteSession::Query(begin, {})->Next();
  }
  ~SqliteSession() override {
    if (!sqlite3_get_autocommit(database_.connection_)) {
      sqlite3_exec(database_.connection_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    // Damage found in use: the next transaction begins on a new file, and the damaged one is kept for repair.
    if (std::exchange(damage_seen, false)) {
      database_.Close();
      database_.MoveAside();
    }
  }

  std::unique_ptr<Cursor> Query(Sql sql, Arguments arguments) override {
    sqlite3_stmt* statement = database_.Prepare(sql);
    int index = 0;
    for (const auto& argument : arguments) {
      if (std::visit(Binder{statement, ++index}, argument) != SQLITE_OK) Fail(database_.connection_);
    }
    return std::make_unique<SqliteCursor>(statement);
  }
  // One writer at a time, so the next is one more than the largest there.
  std::int64_t Next(Serial serial) override {
    const auto cursor =
        Query(serial == Serial::kFriendRequests ? Sql("SELECT coalesce(max(serial), 0) + 1 FROM social_requests")
                                                : Sql("SELECT coalesce(max(serial), 0) + 1 FROM social_challenges"),
              {});
    cursor->Next();
    return cursor->Integer(0);
  }
  void Announce(const std::string& topic) override { announced_.push_back(topic); }
  void Commit() override {
    Query("COMMIT", {})->Next();
    for (const std::string& topic : std::exchange(announced_, {})) database_.notices_.Announce(topic);
  }

 private:
  Sqlite& database_;
  std::unique_lock<std::timed_mutex> lock_;
  std::vector<std::string> announced_;
};

std::unique_ptr<Session> Sqlite::Begin(bool write) {
  return std::make_unique<SqliteSession>(*this, write ? Sql("BEGIN IMMEDIATE") : Sql("BEGIN"));
}

void Sqlite::EnsureOpen() {
  if (connection_) return;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path());
  KeepBrokenLog();
  int result = Connect();
  if (result == SQLITE_OK && !IsWhole(connection_)) {
    Close();
    result = SQLITE_CORRUPT;
  }
  if (IsDamage(result)) {
    MoveAside();
    result = Connect();
  }
  if (result != SQLITE_OK) {
    throw std::runtime_error(fmt::format("cannot open {}: {}", file_.string(), sqlite3_errstr(result)));
  }
}

int Sqlite::Connect() {
  constexpr int kFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  // FULL syncs the log at every commit: nothing is acknowledged that a power cut could take back.
  constexpr char kPragmas[] = "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA cache_size = -32768;";
  int result = sqlite3_open_v2(file_.c_str(), &connection_, kFlags, nullptr);
  if (result == SQLITE_OK) {
    result = sqlite3_busy_timeout(connection_,
                                  static_cast<int>(std::min<std::int64_t>(deadline_.count(), kBusyMilliseconds)));
  }
  // Where hosts start together on one file, SQLite refuses the switch to the write-ahead log, or a schema step that
  // was read before it is written, at once rather than waiting, since waiting could deadlock: both are tried again.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyMilliseconds);
  for (bool opened = result == SQLITE_OK; opened;) {
    result = sqlite3_exec(connection_, kPragmas, nullptr, nullptr, nullptr);
    if (result == SQLITE_OK) result = Migrate(connection_);
    if ((result & 0xff) != SQLITE_BUSY || std::chrono::steady_clock::now() > deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (result != SQLITE_OK) Close();
  return result;
}

void Sqlite::Close() {
  for (const auto& [sql, statement] : statements_) sqlite3_finalize(statement);
  statements_.clear();
  sqlite3_close(connection_);
  connection_ = nullptr;
}

// A log that will not replay to its end loses writes that were acknowledged: a copy of it is kept beside the database
// for repair, and the log says so. The database opens with what replays.
void Sqlite::KeepBrokenLog() {
  const std::filesystem::path wal = file_.string() + "-wal";
  std::error_code absent;
  if (std::filesystem::file_size(wal, absent) == 0 || absent) return;
  const std::optional<size_t> broken = WhereLogBreaks(wal);
  if (!broken) return;
  std::string kept;
  for (int number = 1; kept.empty() || std::filesystem::exists(kept); ++number) {
    kept = fmt::format("{}-wal.unreadable-{}", file_.string(), number);
  }
  std::filesystem::copy_file(wal, kept, absent);
  log_(
      fmt::format("the database's write-ahead log is damaged at byte {}, and what was written after that is lost; "
                  "a copy of the log is kept as {}",
                  *broken, kept));
}

void Sqlite::MoveAside() {
  std::string aside;
  for (int number = 1; aside.empty() || std::filesystem::exists(aside); ++number) {
    aside = fmt::format("{}.unreadable-{}", file_.string(), number);
  }
  for (const char* ending : {"", "-wal", "-shm"}) {
    std::error_code absent;
    std::filesystem::rename(file_.string() + ending, aside + ending, absent);
  }
  log_(fmt::format("the database is damaged and was moved to {}; a new one begins", aside));
}

sqlite3_stmt* Sqlite::Prepare(Sql sql) {
  sqlite3_stmt*& statement = statements_[sql.text];
  if (!statement && sqlite3_prepare_v2(connection_, sql.text, -1, &statement, nullptr) != SQLITE_OK) Fail(connection_);
  return statement;
}

}  // namespace

std::unique_ptr<Engine> SqliteEngine(std::filesystem::path file, std::function<void(const std::string&)> log,
                                     Notices& notices, std::chrono::milliseconds deadline) {
  return std::make_unique<Sqlite>(std::move(file), std::move(log), notices, deadline);
}

}  // namespace tolv::host
