#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tolv::host {

enum class Status {
  kOk = 200,
  kNoContent = 204,
  kBadRequest = 400,
  kUnauthorized = 401,
  kForbidden = 403,
  kNotFound = 404,
  kMethodNotAllowed = 405,
  kConflict = 409,
  kUnsupportedMediaType = 415,
  kPayloadTooLarge = 413,
  kTooManyRequests = 429,
  kInternalError = 500,
  kServiceUnavailable = 503,
};

// Thrown to turn a request down. The text goes to the caller.
class Refusal : public std::runtime_error {
 public:
  Refusal(Status status, const std::string& reason) : std::runtime_error(reason), status(status) {}

  Status status;
};

// Who a request was shown to come from.
struct Caller {
  std::string installation;  // the hash of its secret
  std::string player;        // the user or account, on routes that ask for a session
};

// One request as the services see it. The field readers throw a Refusal for what is missing or malformed.
struct Request {
  std::string method;
  std::string path;
  std::map<std::string, std::string, std::less<>> fields;  // from the query and a posted form
  std::string body;
  std::string secret;
  std::string session;
  std::string address;  // the caller's, as numbers

  // Set by the router.
  std::string name;  // the last path component, on routes that end in "/*"
  Caller caller;

  // Valid UTF-8 without control, zero-width or direction characters (text::IsShownText); empty if absent.
  std::string Text(std::string_view field, size_t longest) const;
  std::int64_t Integer(std::string_view field, std::int64_t least, std::int64_t most,
                       std::optional<std::int64_t> if_absent = std::nullopt) const;
  double Number(std::string_view field) const;
};

struct Reply {
  Status status = Status::kOk;
  std::string type = "text/plain; charset=utf-8";
  std::string body;
  std::filesystem::path file;  // sent in place of the body

  static Reply Empty() { return {.status = Status::kNoContent}; }
  static Reply Json(std::string text) { return {.type = "application/json", .body = std::move(text)}; }
};

std::optional<std::int64_t> ParseInteger(std::string_view text);

}  // namespace tolv::host
