// The data store's questions to the server: its time, and how good the connection is.

#include "data/store/server_clock.h"

#include "data/data_manager.h"
#include "platform/platform.h"
#include "platform/web/web_client.h"

namespace tolv::data {
namespace {

// Asks the server for its time and measures the connection, returning operations that complete
// when the web client answers. GetServerDateTime fetches a page and ExtractDateTime cuts the date
// out of its text. A failed request or unreadable page completes with kNoDateTime, so callers must
// compare with it before using the result.
constexpr std::string_view kTimePrefix = "Current date and local time on this server is ";
constexpr std::string_view kTimePattern = "dd-MM-yyyy HH:mm:ss";
constexpr std::size_t kZoneLength = std::string_view(" (UTC)").size();
constexpr int kSlowestGoodPing = 150;

}  // namespace

Operation<DateTime> ServerClock::GetServerDateTime() {
  // The device's time makes each address new, so that no cache can answer.
  return GetServerDateTime(UtilityData::TimerServerLink() + FormatDateTime(DeviceNow(), "yyyyMMddHHmmss"));
}

Operation<DateTime> ServerClock::GetServerDateTime(const std::string& address) {
  const Operation<DateTime> time;
  // Keeps what follows the last slash, for the log. Without a slash, npos + 1 wraps to 0 and the
  // whole address is kept.
  const std::string page = address.substr(address.rfind('/') + 1);
  platform::Platform::Get().GetWeb().Get(address).Then(&store_, [time, page](const platform::WebReply& reply) {
    if (reply.Ok()) return time.Complete(ExtractDateTime(reply.body));
    Log::Warning("{}: {}: {}", page, reply.failure == platform::Failure::kHttp ? "HTTP Error" : "Error", reply.error);
    time.Complete(kNoDateTime);
  });
  return time;
}

DateTime ServerClock::ExtractDateTime(std::string_view page) {
  if (page.starts_with(kTimePrefix)) {
    std::string text(Trim(page.substr(kTimePrefix.size())));
    const std::size_t zone = text.find('(');
    // For "05-03-2024 10:20:30 (UTC)" the bracket is at 20, so six characters go from 19 on, the
    // space included, and "05-03-2024 10:20:30" remains. The test for zone > 0 keeps zone - 1 from
    // wrapping.
    if (zone != std::string::npos && zone > 0) text.erase(zone - 1, kZoneLength);
    if (const auto time = ParseDateTime(text, kTimePattern)) return *time;
    Log::Warning("Failed to parse DateTime: {:.80}", text);
  }
  Log::Warning("Using default DateTime value due to parsing failure.");
  return kNoDateTime;
}

// A ping of 0 to 150 counts as good; 151 does not, nor does a negative result.
Operation<bool> ServerClock::CheckInternetSpeedGood() {
  const Operation<bool> good;
  platform::Platform::Get().GetWeb().Ping().Then(
      &store_, [good](int milliseconds) { good.Complete(milliseconds >= 0 && milliseconds <= kSlowestGoodPing); });
  return good;
}

}  // namespace tolv::data
