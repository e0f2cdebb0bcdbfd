/*
 * Sends each WebRequest as a Transfer on the TransferThread and answers through an Operation that
 * the dispatcher completes. Send settles the address, the secret and the callbacks on the calling
 * thread, registers with the dispatcher and only then starts the transfer; Ping is an ordinary
 * request to the host that is timed. The offline_ flag is read when a request is made and again
 * when it ends, so switching it changes the answer of requests already under way.
 */
#include "platform/web/web_client.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <chrono>

#include "platform/core/dispatcher.h"
#include "platform/web/transfer_thread.h"

namespace tolv::platform {
namespace {

constexpr double kPingTimeoutSeconds = 3;

WebReply OfflineReply() { return {{Failure::kConnection, "No network connection"}}; }

std::string WithoutEndSlashes(std::string address) {
  while (address.ends_with('/')) address.pop_back();
  return address;
}

// Looks for an interface that is running and is not loopback. The list belongs to the caller once
// getifaddrs succeeds, so it is walked to the end and then freed.
bool HasNetworkInterface() {
  ifaddrs* interfaces = nullptr;
  if (getifaddrs(&interfaces) != 0) return true;  // A request will tell.
  bool found = false;
  for (const ifaddrs* each = interfaces; each; each = each->ifa_next) {
    found |= (each->ifa_flags & IFF_RUNNING) && !(each->ifa_flags & IFF_LOOPBACK);
  }
  freeifaddrs(interfaces);
  return found;
}

}  // namespace

WebRequest WebRequest::Post(std::string address, const Form& form) {
  return {.method = "POST",
          .address = std::move(address),
          .body = EncodeForm(form),
          .contentType = "application/x-www-form-urlencoded"};
}

WebClient::WebClient(Dispatcher& dispatcher, const Options& options, std::string secret)
    : dispatcher_(dispatcher),
      host_(WithoutEndSlashes(options.host)),
      hostIsLocal_(IsLoopback(host_)),
      secret_(std::move(secret)),
      stallSeconds_(options.stallSeconds),
      offline_(options.offline) {}

WebClient::~WebClient() = default;

engine::Operation<WebReply> WebClient::Send(WebRequest request) {
  if (offline_) return dispatcher_.Answer(OfflineReply());
  if (request.address.starts_with('/')) {
    if (host_.empty()) return dispatcher_.Answer(WebReply{{Failure::kConnection, "No host is set"}});
    request.address.insert(0, host_);
  }

  const auto transfer = std::make_shared<Transfer>();
  // The slash must follow host_ directly, so a longer host name that merely begins with the same
  // text gets no secret. Addresses given as a bare path match here because host_ was put before
  // them above.
  if (!host_.empty() && request.address.starts_with(host_ + '/')) transfer->secret = secret_;
  auto on_progress = std::exchange(request.onProgress, {});  // stays on this thread
  transfer->request = std::move(request);
  transfer->stallSeconds = stallSeconds_;

  engine::Operation<WebReply> operation;
  dispatcher_.When(
      transfer->finished.get_future(),
      [this, operation, transfer] { operation.Complete(offline_ ? OfflineReply() : std::move(transfer->reply)); },
      [operation, transfer, on_progress = std::move(on_progress)] {
        operation.SetProgress(transfer->progress);
        if (on_progress) on_progress(transfer->progress);
      });
  if (!thread_) thread_ = std::make_unique<TransferThread>();
  thread_->Start(transfer);
  return operation;
}

engine::Operation<int> WebClient::Ping() {
  using std::chrono::steady_clock;
  engine::Operation<int> operation;
  Send({.address = "/generate_204", .timeoutSeconds = kPingTimeoutSeconds})
      .Then(this, [this, operation, start = steady_clock::now()](const WebReply& reply) {
        const auto taken = std::chrono::duration_cast<std::chrono::milliseconds>(steady_clock::now() - start);
        // A busy machine is not a slow network.
        operation.Complete(!reply.Ok() ? -1 : hostIsLocal_ ? 0 : static_cast<int>(taken.count()));
      });
  return operation;
}

bool WebClient::IsReachable() const { return !offline_ && (hostIsLocal_ || HasNetworkInterface()); }

void WebClient::SetOffline(bool offline) {
  // Set before the thread goes, so that transfers ended by its destructor are answered as offline.
  // The first request after coming back online makes a new thread.
  offline_ = offline;
  if (offline) thread_.reset();
}

}  // namespace tolv::platform
