#include "host/http/throttle.h"

#include <algorithm>

#include "host/store/database.h"

namespace tolv::host {

bool Throttle::Admit(const std::string& address) {
  const std::time_t now = now_();
  Transaction transaction = database_.Write();
  double tries = per_minute_;
  {
    Rows bucket =
        transaction.Query("SELECT tries, filled FROM throttles WHERE kind = ? AND address = ?", {kind_, address});
    if (bucket.Next()) {
      tries = std::min(per_minute_, bucket.Number(0) + per_minute_ * static_cast<double>(now - bucket.Integer(1)) / 60);
    }
  }
  // A refusal writes nothing: the bucket fills from where it was counted as it would from now.
  if (tries < 1) return false;
  // A bucket left alone for a minute is full again, and tells nothing.
  transaction.Run("DELETE FROM throttles WHERE kind = ? AND filled <= ?", {kind_, static_cast<std::int64_t>(now - 60)});
  transaction.Run(
      "INSERT INTO throttles (kind, address, tries, filled) VALUES (?, ?, ?, ?) "
      "ON CONFLICT (kind, address) DO UPDATE SET tries = excluded.tries, filled = excluded.filled",
      {kind_, address, tries - 1, static_cast<std::int64_t>(now)});
  transaction.Commit();
  return true;
}

}  // namespace tolv::host
