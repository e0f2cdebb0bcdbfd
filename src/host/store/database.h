#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tolv::host {

// SQL text that was fixed at compile time, so that nothing from a request can become part of a statement. It is
// written for SQLite, in the part of SQLite's language that PostgreSQL shares; the PostgreSQL engine turns its
// placeholders (`?` and `?N`) and the one function that the two name differently into its own.
struct Sql {
  consteval Sql(const char* text) : text(text) {}

  const char* text;
};

// Thrown when the database does not answer within its deadline, or is busy past it: the request may be tried again.
class Unavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The longest that any one call to the database (taking a connection, a statement, a commit) may wait.
inline constexpr std::chrono::milliseconds kDatabaseDeadline{5000};

struct Blob {
  std::string_view bytes;
};

using Argument = std::variant<std::int64_t, double, std::string_view, Blob>;
using Arguments = std::initializer_list<Argument>;

// Two writes that ran at once collided (a deadlock, a serialization failure, or a key that the other wrote first):
// nothing was written, and the whole request may be tried again, when it will see what the other committed.
class Contention : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The counters that give rows their serial numbers, which order them by when they were made.
enum class Serial {
  kFriendRequests,
  kChallenges,
};

// One engine's way through the rows of a result.
class Cursor {
 public:
  virtual ~Cursor() = default;
  virtual bool Next() = 0;
  virtual std::int64_t Integer(int column) const = 0;
  virtual double Number(int column) const = 0;
  // The bytes of a text or blob; empty for NULL.
  virtual std::string Text(int column) const = 0;
};

// The result of a query, read row by row.
class Rows {
 public:
  explicit Rows(std::unique_ptr<Cursor> cursor) : cursor_(std::move(cursor)) {}
  Rows(const Rows&) = delete;

  bool Next() { return cursor_->Next(); }
  std::int64_t Integer(int column) const { return cursor_->Integer(column); }
  double Number(int column) const { return cursor_->Number(column); }
  std::string Text(int column) const { return cursor_->Text(column); }

 private:
  std::unique_ptr<Cursor> cursor_;
};

// What the hosts of a database have said has changed, by topic (a document store's path, say), handed to the requests
// of this host that wait for some of them.
class Notices {
 public:
  // Hears `topics` from when it is made; one request holds it.
  class Subscription {
   public:
    Subscription(Notices& notices, std::vector<std::string> topics);
    Subscription(const Subscription&) = delete;
    ~Subscription();

    // Whether one of the topics was announced, or every topic may have been, before `until`. Each announcement is
    // heard once.
    bool Wait(std::chrono::steady_clock::time_point until);

   private:
    friend class Notices;
    Notices& notices_;
    std::vector<std::multimap<std::string, Subscription*>::iterator> entries_;
    bool heard_ = false;
  };

  void Announce(const std::string& topic);
  // After a time in which announcements may have been missed.
  void AnnounceAll();
  // Ends every wait, now and to come: the host is stopping.
  void Close();
  bool IsClosed();

 private:
  std::mutex mutex_;
  std::condition_variable announced_;
  std::multimap<std::string, Subscription*> subscribers_;  // by topic
  std::set<Subscription*> all_;
  bool closed_ = false;
};

// One transaction on a connection that it holds alone. Ending it undoes what was not committed.
class Session {
 public:
  virtual ~Session() = default;
  virtual std::unique_ptr<Cursor> Query(Sql sql, Arguments arguments) = 0;
  // A query whose rows no other transaction changes, or locks so, until this one ends: what a write reads before it
  // writes. An engine whose writes take turns runs it as it stands.
  virtual std::unique_ptr<Cursor> Lock(Sql sql, Arguments arguments) { return Query(sql, arguments); }
  // The next number of the counter, never given twice.
  virtual std::int64_t Next(Serial serial) = 0;
  // Every host of the database hears the topic once the transaction commits, after what was committed before it.
  virtual void Announce(const std::string& topic) = 0;
  virtual void Commit() = 0;
};

// Where the host's tables are kept.
class Engine {
 public:
  virtual ~Engine() = default;
  // Connects, and takes the steps of the schema that the database has not yet taken.
  virtual void Open() = 0;
  // Each statement of a write sees what was committed before it began; writes run side by side, and those that must
  // read before they write hold the rows that they read (`Session::Lock`). A read sees the database as one moment left
  // it.
  virtual std::unique_ptr<Session> Begin(bool write) = 0;
  // From now on, hands the notices that it was made with what every host announces, as well as it can; a waiter looks
  // again after `Recheck` in any case, which covers what this engine cannot hear.
  virtual void Hear() = 0;
  virtual std::chrono::milliseconds Recheck() const = 0;
};

class Transaction;

// The host's database: an SQLite file, or a PostgreSQL database that several hosts may share. Any thread may use it;
// failures throw std::runtime_error, and a database that does not answer within `deadline` throws Unavailable.
class Database {
 public:
  // `address` is the path of an SQLite file, or a "postgresql://" (or "postgres://") address.
  Database(const std::string& address, std::function<void(const std::string&)> log,
           std::chrono::milliseconds deadline = kDatabaseDeadline);
  Database(const Database&) = delete;
  ~Database();

  static bool IsServerAddress(std::string_view address);

  void Open();
  Transaction Read();
  Transaction Write();

  // Waits for announcements of `topics`, from now on.
  std::unique_ptr<Notices::Subscription> Subscribe(std::vector<std::string> topics);
  // How long a waiter may rely on hearing an announcement before it should look for itself.
  std::chrono::milliseconds Recheck() const { return engine_->Recheck(); }
  // Ends the waits for announcements, as the host stops, so that no request waits on past it.
  void StopWaiting() { notices_.Close(); }
  bool IsStopping() { return notices_.IsClosed(); }

 private:
  Notices notices_;
  std::unique_ptr<Engine> engine_;
  std::once_flag hearing_;
};

// Sole use of a connection. What it wrote is durable when Commit returns, and undone if Commit is never called.
class Transaction {
 public:
  explicit Transaction(std::unique_ptr<Session> session) : session_(std::move(session)) {}

  Rows Query(Sql sql, Arguments arguments = {});
  // Reads rows and holds them until this transaction ends, so that no other write changes them meanwhile.
  Rows Lock(Sql sql, Arguments arguments = {});
  std::int64_t Next(Serial serial) { return session_->Next(serial); }
  // The first column of the first row.
  std::optional<std::string> Find(Sql sql, Arguments arguments = {});
  void Run(Sql sql, Arguments arguments = {});
  // Tells the waiters of `topic`, on every host, once this commits.
  void Announce(const std::string& topic) { session_->Announce(topic); }
  void Commit();

 private:
  std::unique_ptr<Session> session_;
};

}  // namespace tolv::host
