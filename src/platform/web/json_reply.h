#pragma once

#include <functional>
#include <optional>

#include "engine/core/value.h"
#include "platform/web/web_client.h"

namespace tolv::platform {

// The outcome of a request whose reply says nothing more.
inline PendingStatus StatusOf(const engine::Operation<WebReply>& request, const engine::Owner& service) {
  PendingStatus pending;
  request.Then(service, [pending](const WebReply& reply) { pending.Complete(reply); });
  return pending;
}

// The outcome of a request that is answered in JSON. `read` gives nothing for a reply that makes no sense.
template <class T>
Pending<T> ReadJson(const engine::Operation<WebReply>& request, const engine::Owner& service,
                    std::function<std::optional<Result<T>>(const engine::Value&)> read) {
  Pending<T> pending;
  request.Then(service, [pending, read = std::move(read)](const WebReply& reply) {
    if (!reply.Ok()) return pending.Complete(Status(reply));
    const auto json = engine::Value::ParseJson(reply.body);
    const auto result = json ? read(*json) : std::nullopt;
    pending.Complete(result.value_or(Status{Failure::kBadReply, "Error parsing JSON response"}));
  });
  return pending;
}

}  // namespace tolv::platform
