#include "host/http/throttle.h"

#include <cstdint>

#include "host/store/database.h"

namespace tolv::host {

bool Throttle::Admit(const std::string& address) {
  if (per_minute_ < 1) return false;
  const std::int64_t now = now_();
  Transaction transaction = database_.Write();
  // A bucket left alone for a minute is full again, and tells nothing.
  transaction.Run("DELETE FROM throttles WHERE kind = ? AND filled <= ?", {kind_, now - 60});
  // One statement counts the try, so that tries that come at once through different hosts each take their own: the
  // bucket fills from where it was counted, and a refusal writes nothing.
  const bool admitted = transaction
                            .Query(
                                "INSERT INTO throttles (kind, address, tries, filled) VALUES (?1, ?2, ?3 - 1, ?4) "
                                "ON CONFLICT (kind, address) DO UPDATE SET filled = excluded.filled, tries = CASE "
                                "WHEN throttles.tries + ?3 * (?4 - throttles.filled) / 60.0 < ?3 "
                                "THEN throttles.tries + ?3 * (?4 - throttles.filled) / 60.0 ELSE ?3 END - 1 "
                                "WHERE throttles.tries + ?3 * (?4 - throttles.filled) / 60.0 >= 1 RETURNING tries",
                                {kind_, address, per_minute_, now})
                            .Next();
  transaction.Commit();
  return admitted;
}

}  // namespace tolv::host
