/*
 * Turns reads, commits and deletes into web requests that queue up per slot. Each request starts
 * when the one before it for the same slot has ended, while different slots do not wait for each
 * other.
 */
#include "platform/online/cloud_slots.h"

#include "platform/online/session.h"
#include "platform/web/json_reply.h"

namespace tolv::platform {

Pending<std::string> CloudSlots::Read(const std::string& slot) {
  Pending<std::string> pending;
  Enqueue(slot, {}).Then(&session_, [pending](const WebReply& reply) {
    if (!reply.Ok()) return pending.Complete(Status(reply));
    pending.Complete(reply.body);
  });
  return pending;
}

PendingStatus CloudSlots::Commit(const std::string& slot, std::string bytes, const std::string& description) {
  // Only the query: Enqueue puts the slot's path in front of it.
  const std::string query = '?' + EncodeForm({{"description", description}});
  return StatusOf(Enqueue(slot, {.method = "PUT", .address = query, .body = std::move(bytes)}), &session_);
}

PendingStatus CloudSlots::Delete(const std::string& slot) {
  return StatusOf(Enqueue(slot, {.method = "DELETE"}), &session_);
}

engine::Operation<WebReply> CloudSlots::Enqueue(const std::string& slot, WebRequest request) {
  request.address.insert(0, "slots/" + EscapeComponent(slot));
  // The caller needs an operation now, though the request may be sent much later.
  const engine::Operation<WebReply> operation;
  const auto send = [this, operation, request = std::move(request)] {
    session_.Send(request).Then(&session_, [operation](const WebReply& reply) { operation.Complete(reply); });
  };
  if (const auto before = newest_.find(slot); before != newest_.end()) {
    // Goes on however the earlier request ended, so a failed commit does not block the slot.
    before->second.Then(&session_, [send](const WebReply&) { send(); });
  } else {
    send();
  }
  // Set after the lookup, or the request would wait for itself. After commits A, B and C, C waits
  // for B and B for A.
  newest_[slot] = operation;
  return operation;
}

}  // namespace tolv::platform
