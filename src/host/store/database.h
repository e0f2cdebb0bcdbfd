#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace tolv::host {

// SQL text that was fixed at compile time, so that nothing from a request can become part of a statement.
struct Sql {
  consteval Sql(const char* text) : text(text) {}

  const char* text;
};

struct Blob {
  std::string_view bytes;
};

using Arguments = std::initializer_list<std::variant<std::int64_t, double, std::string_view, Blob>>;

// The result of a query, read row by row.
class Rows {
 public:
  explicit Rows(sqlite3_stmt* statement) : statement_(statement) {}
  Rows(const Rows&) = delete;
  ~Rows();

  bool Next();
  std::int64_t Integer(int column) const;
  double Number(int column) const;
  std::string Text(int column) const;

 private:
  sqlite3_stmt* statement_;
};

class Transaction;

// The host's SQLite file. Any thread may use it, one transaction at a time. Failures throw std::runtime_error.
class Database {
 public:
  Database(std::filesystem::path file, std::function<void(const std::string&)> log);
  Database(const Database&) = delete;
  ~Database();

  void Open();
  Transaction Read();
  Transaction Write();

 private:
  friend class Transaction;

  void EnsureOpen();
  int Connect();
  void Close();
  void MoveAside();
  sqlite3_stmt* Prepare(Sql sql);

  std::filesystem::path file_;
  std::function<void(const std::string&)> log_;
  std::mutex mutex_;
  sqlite3* connection_ = nullptr;
  std::map<const char*, sqlite3_stmt*> statements_;
};

// Sole use of the database. What it wrote is on disk when Commit returns, and undone if Commit is never called.
class Transaction {
 public:
  Transaction(Database& database, Sql begin);
  ~Transaction();

  Rows Query(Sql sql, Arguments arguments = {});
  // The first column of the first row.
  std::optional<std::string> Find(Sql sql, Arguments arguments = {});
  void Run(Sql sql, Arguments arguments = {});
  void Commit();

 private:
  Database& database_;
  std::unique_lock<std::mutex> lock_;
};

}  // namespace tolv::host
