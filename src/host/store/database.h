#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tolv::host {

// SQL text that was fixed at compile time, so that nothing from a request can become part of a statement. It is
// written for SQLite, in the part of SQLite's language that PostgreSQL shares; the PostgreSQL engine turns its
// placeholders (`?` and `?N`) and the one function that the two name differently into its own.
struct Sql {
  consteval Sql(const char* text) : text(text) {}

  const char* text;
};

struct Blob {
  std::string_view bytes;
};

using Argument = std::variant<std::int64_t, double, std::string_view, Blob>;
using Arguments = std::initializer_list<Argument>;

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

// One transaction on a connection that it holds alone. Ending it undoes what was not committed.
class Session {
 public:
  virtual ~Session() = default;
  virtual std::unique_ptr<Cursor> Query(Sql sql, Arguments arguments) = 0;
  virtual void Commit() = 0;
};

// Where the host's tables are kept.
class Engine {
 public:
  virtual ~Engine() = default;
  // Connects, and takes the steps of the schema that the database has not yet taken.
  virtual void Open() = 0;
  // A write waits for every other write, on every host of the database, so that each sees the one before it whole.
  virtual std::unique_ptr<Session> Begin(bool write) = 0;
};

class Transaction;

// The host's database: an SQLite file, or a PostgreSQL database that several hosts may share. Any thread may use it;
// failures throw std::runtime_error.
class Database {
 public:
  // `address` is the path of an SQLite file, or a "postgresql://" (or "postgres://") address.
  Database(const std::string& address, std::function<void(const std::string&)> log);
  Database(const Database&) = delete;
  ~Database();

  static bool IsServerAddress(std::string_view address);

  void Open();
  Transaction Read();
  Transaction Write();

 private:
  std::unique_ptr<Engine> engine_;
};

// Sole use of a connection. What it wrote is durable when Commit returns, and undone if Commit is never called.
class Transaction {
 public:
  explicit Transaction(std::unique_ptr<Session> session) : session_(std::move(session)) {}

  Rows Query(Sql sql, Arguments arguments = {});
  // The first column of the first row.
  std::optional<std::string> Find(Sql sql, Arguments arguments = {});
  void Run(Sql sql, Arguments arguments = {});
  void Commit();

 private:
  std::unique_ptr<Session> session_;
};

}  // namespace tolv::host
