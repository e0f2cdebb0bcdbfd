#pragma once

#include <string>
#include <string_view>

#include "engine/core/operation.h"

namespace tolv::platform {

enum class Failure {
  kNone,
  kConnection,  // offline, unreachable or cut off
  kTimeout,
  kHttp,      // an error status
  kBadReply,  // too large, nonsense, or not what the catalogue promised
  kNotSignedIn,
  kAlreadyLinked,
  kNotFound,
  kStorage,
  kUnavailable,  // cannot be done now: nothing loaded, nothing to show it on, or already under way
  kCancelled,
};

// "Success", "Timeout", ...
std::string_view NameOf(Failure failure);

// How a request ended.
struct Status {
  Failure failure = Failure::kNone;
  std::string error;  // for the log

  bool Ok() const { return failure == Failure::kNone; }
};

// How a request ended, and what it gave. After a failure `value` is T's default.
template <class T>
struct Result : Status {
  Result() = default;
  Result(Status status) : Status(std::move(status)) {}
  Result(T value) : value(std::move(value)) {}

  T value{};
};

// Every service answers through one of these: in a later Platform::Pump, never inside the asking call, exactly once.
template <class T>
using Pending = engine::Operation<Result<T>>;
using PendingStatus = engine::Operation<Status>;

}  // namespace tolv::platform
