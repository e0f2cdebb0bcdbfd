#include "host/store/database.h"

#include <utility>

#include "host/store/engines.h"

namespace tolv::host {

bool Database::IsServerAddress(std::string_view address) {
  return address.starts_with("postgresql://") || address.starts_with("postgres://");
}

Database::Database(const std::string& address, std::function<void(const std::string&)> log)
    : engine_(IsServerAddress(address) ? PostgresqlEngine(address, std::move(log))
                                       : SqliteEngine(address, std::move(log))) {}

Database::~Database() = default;

void Database::Open() { engine_->Open(); }

Transaction Database::Read() { return Transaction(engine_->Begin(false)); }

Transaction Database::Write() { return Transaction(engine_->Begin(true)); }

Rows Transaction::Query(Sql sql, Arguments arguments) { return Rows(session_->Query(sql, arguments)); }

std::optional<std::string> Transaction::Find(Sql sql, Arguments arguments) {
  Rows rows = Query(sql, arguments);
  if (!rows.Next()) return std::nullopt;
  return rows.Text(0);
}

void Transaction::Run(Sql sql, Arguments arguments) { Query(sql, arguments).Next(); }

void Transaction::Commit() { session_->Commit(); }

}  // namespace tolv::host
