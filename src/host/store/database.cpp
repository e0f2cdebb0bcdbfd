/*
 * Routes database work to the one engine that the address selects, and passes announced topics to
 * the requests waiting for them. Each transaction owns a session begun by that engine and sends
 * its statements through it. One mutex guards the subscriber lists, the closed flag and the heard
 * flag of every subscription.
 */
#include "host/store/database.h"

#include <utility>

#include "host/store/engines.h"

namespace tolv::host {

bool Database::IsServerAddress(std::string_view address) {
  return address.starts_with("postgresql://") || address.starts_with("postgres://");
}

// The engine keeps a reference to `notices_`, which is declared before it and so outlives it:
// threads of the engine may still announce while it is being destroyed.
Database::Database(const std::string& address, std::function<void(const std::string&)> log,
                   std::chrono::milliseconds deadline)
    : engine_(IsServerAddress(address) ? PostgresqlEngine(address, std::move(log), notices_, deadline)
                                       : SqliteEngine(address, std::move(log), notices_, deadline)) {}

Database::~Database() = default;

void Database::Open() { engine_->Open(); }

Transaction Database::Read() { return Transaction(engine_->Begin(false)); }

Transaction Database::Write() { return Transaction(engine_->Begin(true)); }

// Hearing starts with the first subscription and only once; if starting it throws, the next
// subscription tries again.
std::unique_ptr<Notices::Subscription> Database::Subscribe(std::vector<std::string> topics) {
  std::call_once(hearing_, [this] { engine_->Hear(); });
  return std::make_unique<Notices::Subscription>(notices_, std::move(topics));
}

Notices::Subscription::Subscription(Notices& notices, std::vector<std::string> topics) : notices_(notices) {
  const std::lock_guard lock(notices_.mutex_);
  // Multimap iterators stay valid while other entries come and go, so the destructor removes
  // exactly its own entries, even under a topic that others share.
  for (std::string& topic : topics) entries_.push_back(notices_.subscribers_.emplace(std::move(topic), this));
  notices_.all_.insert(this);
}

Notices::Subscription::~Subscription() {
  const std::lock_guard lock(notices_.mutex_);
  for (const auto entry : entries_) notices_.subscribers_.erase(entry);
  notices_.all_.erase(this);
}

// Returns at once if something was heard since the last wait. Several announcements between two
// waits count as one, and running out of time or closing gives false unless one was heard.
bool Notices::Subscription::Wait(std::chrono::steady_clock::time_point until) {
  std::unique_lock lock(notices_.mutex_);
  notices_.announced_.wait_until(lock, until, [this] { return heard_ || notices_.closed_; });
  return std::exchange(heard_, false);
}

void Notices::Announce(const std::string& topic) {
  const std::lock_guard lock(mutex_);
  const auto [first, last] = subscribers_.equal_range(topic);
  if (first == last) return;
  for (auto each = first; each != last; ++each) each->second->heard_ = true;
  // All waiters share one condition variable, so all are woken and each checks its own flag.
  announced_.notify_all();
}

void Notices::Close() {
  const std::lock_guard lock(mutex_);
  closed_ = true;
  announced_.notify_all();
}

bool Notices::IsClosed() {
  const std::lock_guard lock(mutex_);
  return closed_;
}

void Notices::AnnounceAll() {
  const std::lock_guard lock(mutex_);
  for (Subscription* each : all_) each->heard_ = true;
  announced_.notify_all();
}

Rows Transaction::Query(Sql sql, Arguments arguments) { return Rows(session_->Query(sql, arguments)); }

Rows Transaction::Lock(Sql sql, Arguments arguments) { return Rows(session_->Lock(sql, arguments)); }

// No row gives nullopt, while a NULL in the first column gives an empty string.
std::optional<std::string> Transaction::Find(Sql sql, Arguments arguments) {
  Rows rows = Query(sql, arguments);
  if (!rows.Next()) return std::nullopt;
  return rows.Text(0);
}

void Transaction::Run(Sql sql, Arguments arguments) { Query(sql, arguments).Next(); }

void Transaction::Commit() { session_->Commit(); }

}  // namespace tolv::host
