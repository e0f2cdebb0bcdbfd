// Cloud slots: a user's named byte strings. The last commit wins.

#include "host/services/services.h"

namespace tolv::host {
namespace {

// Reads, writes and deletes a user's slots, each found by the calling user and the name in the
// request. A commit stores the request body first and then checks the limits on the result, so a
// refusal relies on leaving the transaction uncommitted. A missing slot is no error when read or
// deleted.
constexpr std::int64_t kMostSlots = 16;
constexpr size_t kLongestDescription = 256;

// A slot that was never written reads as empty.
Reply ReadSlot(const Context& context, const Request& request) {
  const auto bytes = context.database.Read().Find(R"(SELECT bytes FROM slots WHERE "user" = ? AND name = ?)",
                                                  {request.caller.player, request.name});
  return {.type = "application/octet-stream", .body = bytes.value_or("")};
}

Reply CommitSlot(const Context& context, const Request& request) {
  const std::string description = request.Text("description", kLongestDescription);
  const std::string& user = request.caller.player;
  Transaction transaction = context.database.Write();
  // A user's slots are counted and measured by one write at a time.
  transaction.Lock("SELECT 1 FROM users WHERE id = ?", {user}).Next();
  transaction.Run(R"(INSERT INTO slots ("user", name, bytes, description, updated) VALUES (?, ?, ?, ?, ?)
                     ON CONFLICT ("user", name) DO UPDATE
                     SET bytes = excluded.bytes, description = excluded.description, updated = excluded.updated)",
                  {user, request.name, Blob{request.body}, description, context.Now()});
  // Skipping 16 rows finds one only if the user has a 17th, so 16 slots pass, and replacing one of
  // them still works.
  if (transaction.Find(R"(SELECT 1 FROM slots WHERE "user" = ? LIMIT 1 OFFSET ?)", {user, kMostSlots})) {
    throw Refusal(Status::kConflict, "too many slots");
  }
  // The sum already holds the new bytes in place of those they replaced, so a full user can still
  // commit a slot that is no larger. A total equal to the limit passes.
  if (Rows stored = transaction.Query(R"(SELECT coalesce(sum(length(bytes)), 0) FROM slots WHERE "user" = ?)", {user});
      stored.Next() && stored.Number(0) > static_cast<double>(context.options.limits.slotBytesPerUser)) {
    throw Refusal(Status::kConflict, "the slots are full");
  }
  transaction.Commit();
  return Reply::Empty();
}

Reply DeleteSlot(const Context& context, const Request& request) {
  Transaction transaction = context.database.Write();
  transaction.Run(R"(DELETE FROM slots WHERE "user" = ? AND name = ?)", {request.caller.player, request.name});
  transaction.Commit();
  return Reply::Empty();
}

}  // namespace

// The handlers take request.caller.player for the user's id, so these routes need kUser access.
void AddSlots(Router& router, Context context) {
  router.Add("GET", "/user/slots/*", Access::kUser, std::bind_front(ReadSlot, context));
  router.Add("PUT", "/user/slots/*", Access::kUser, std::bind_front(CommitSlot, context));
  router.Add("DELETE", "/user/slots/*", Access::kUser, std::bind_front(DeleteSlot, context));
}

}  // namespace tolv::host
