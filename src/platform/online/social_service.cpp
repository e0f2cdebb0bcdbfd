/*
 * Posts forms to the social service and takes its text replies apart. Post gives either a failure
 * or readable text, which ReadRecords splits into records and ReadFields into fields; the other
 * helpers log failures, build location fields and check names and ids.
 */
#include "platform/online/social_service.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/shown_text.h"
#include "engine/core/strings.h"

namespace tolv::platform {
namespace {

constexpr std::string_view kRecordSeparator = "|---|---|";
constexpr std::string_view kFieldSeparator = "|--|--|";
constexpr size_t kLongestReply = 1 << 20;

// Replies are short texts; one that holds a control character is not one of them.
bool IsReadable(std::string_view text) {
  // The unsigned type matters: where char is signed, the bytes of UTF-8 letters beyond ASCII would
  // be negative and pass for control characters.
  return std::ranges::none_of(text, [](unsigned char c) { return c < ' ' && c != '\n' && c != '\r' && c != '\t'; });
}

}  // namespace

engine::Operation<SocialReply> SocialService::Post(const char* link, const Form& form) {
  engine::Operation<SocialReply> pending;
  WebRequest request = WebRequest::Post(link, form);
  request.largestReply = kLongestReply;
  web_.Send(std::move(request)).Then(this, [pending](const WebReply& reply) {
    // Keeps just the status part of the web reply, so the text stays empty.
    if (!reply.Ok()) return pending.Complete({reply});
    if (!IsReadable(reply.body)) return pending.Complete({{Failure::kBadReply, "the reply is not text"}});
    pending.Complete({{}, reply.body});
  });
  return pending;
}

std::vector<std::vector<std::string>> SocialService::ReadRecords(std::string_view reply) {
  std::vector<std::vector<std::string>> records;
  // "A|--|--|B|---|---|C|---|---|" gives {A, B} and {C}; the nothing after the last separator adds
  // no record.
  for (const std::string& record : engine::Split(reply, kRecordSeparator)) {
    if (!record.empty()) records.push_back(ReadFields(record));
  }
  return records;
}

std::vector<std::string> SocialService::ReadFields(std::string_view record) {
  return engine::Split(record, kFieldSeparator);
}

void SocialService::LogFailure(const Status& failure, std::string_view what) {
  engine::Log::Warning("Jor : {}ERROR {} : {}", failure.failure == Failure::kHttp ? "HTTP " : "", what, failure.error);
}

Form SocialService::Location(int scope, const std::string& country, const std::string& state, const std::string& city) {
  // All three fields are always sent, those beyond the scope empty: scope 2 sends country and
  // state with an empty city.
  return {{"PlayerCountry", scope >= 1 ? country : ""},
          {"PlayerState", scope >= 2 ? state : ""},
          {"PlayerCity", scope >= 3 ? city : ""}};
}

bool SocialService::IsAcceptableName(std::string_view name) { return text::IsShownName(name); }

bool SocialService::IsPlayerId(std::string_view id) {
  // Accepts 1 to 32 characters: "AB12" passes, "ab12" does not.
  return !id.empty() && id.size() <= 32 &&
         std::ranges::all_of(id, [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

}  // namespace tolv::platform
