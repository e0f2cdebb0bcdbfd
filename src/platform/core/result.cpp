/*
 * Maps each Failure to a fixed literal, so the returned view stays valid for the whole run.
 */
#include "platform/core/result.h"

namespace tolv::platform {

std::string_view NameOf(Failure failure) {
  switch (failure) {
    case Failure::kNone: return "Success";
    case Failure::kConnection: return "ConnectionError";
    case Failure::kTimeout: return "Timeout";
    case Failure::kHttp: return "ProtocolError";
    case Failure::kBadReply: return "BadReply";
    case Failure::kNotSignedIn: return "NotSignedIn";
    case Failure::kAlreadyLinked: return "AlreadyLinked";
    case Failure::kNotFound: return "NotFound";
    case Failure::kStorage: return "StorageError";
    case Failure::kUnavailable: return "Unavailable";
    case Failure::kCancelled: return "Cancelled";
  }
  // The switch has no default; only a value cast from outside the enumerators gets here.
  return "";
}

}  // namespace tolv::platform
