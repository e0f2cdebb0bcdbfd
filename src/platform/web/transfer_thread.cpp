/*
 * Runs web transfers on one thread of its own through libcurl's multi interface. Start queues a
 * transfer under the lock and wakes the thread, which wraps it in an exchange, drives all
 * exchanges together and concludes those that end or stall. Destroying an exchange is what
 * publishes its reply and fulfils the transfer's promise, so each transfer the thread takes is
 * finished even when the thread stops early.
 */
#include "platform/web/transfer_thread.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <chrono>
#include <map>

namespace tolv::platform {
namespace {

using Clock = std::chrono::steady_clock;

// Stalls are looked for once per round, so this bounds how late one is noticed while transfers are
// open. With none open the thread can sleep long, because Start and the destructor wake it.
constexpr int kBusyPollMilliseconds = 50;
constexpr int kIdlePollMilliseconds = 60000;
constexpr long kMostRedirects = 5;

// A transfer while libcurl has it. Its end, for whatever reason, finishes the transfer.
class Exchange {
 public:
  Exchange(CURLM* multi, std::shared_ptr<Transfer> transfer) : multi_(multi), transfer_(std::move(transfer)) {
    SetTarget();
    SetContent();
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy_, CURLOPT_QUICK_EXIT, 1L);  // never wait for an abandoned name look-up
    curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, static_cast<long>(transfer_->request.timeoutSeconds * 1000));
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, Receive);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy_, CURLOPT_XFERINFOFUNCTION, Watch);
    curl_easy_setopt(easy_, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(easy_, CURLOPT_NOPROGRESS, 0L);
    curl_multi_add_handle(multi_, easy_);
  }
  Exchange(const Exchange&) = delete;

  // The handle must leave the multi before it is cleaned up, and the headers are freed after it
  // because libcurl does not copy the list. The promise comes last: whoever waits on it may read
  // the reply at once.
  ~Exchange() {
    curl_multi_remove_handle(multi_, easy_);
    curl_easy_cleanup(easy_);
    curl_slist_free_all(headers_);
    transfer_->reply = std::move(reply_);
    transfer_->finished.set_value();
  }

  CURL* Handle() const { return easy_; }

  // Measures the time since bytes last moved in either direction, apart from the limit on the
  // whole transfer that CURLOPT_TIMEOUT_MS sets.
  bool HasStalled() const { return Clock::now() - lastMoved_ > std::chrono::duration<double>(transfer_->stallSeconds); }

  // Only sets the reply; the destructor hands it over. It must run while the handle still exists,
  // since the status is read from it.
  void Conclude(CURLcode code) {
    if (code == CURLE_OK) {
      long status = 0;
      curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
      // With a buffer given, the body goes there whatever the HTTP status, and the reply's own
      // body stays empty.
      if (transfer_->request.into) *transfer_->request.into = std::exchange(body_, {});
      const bool success = status / 100 == 2;
      reply_ = {success ? Status{} : Status{Failure::kHttp, fmt::format("HTTP {}", status)}, static_cast<int>(status),
                std::move(body_)};
    } else if (code == CURLE_WRITE_ERROR) {
      reply_ = {{Failure::kBadReply, "The reply is too large"}};
    } else {
      reply_ = {
          {code == CURLE_OPERATION_TIMEDOUT ? Failure::kTimeout : Failure::kConnection, curl_easy_strerror(code)}};
    }
  }

 private:
  void SetTarget() {
    const std::string address = EscapeAddress(transfer_->request.address);
    curl_easy_setopt(easy_, CURLOPT_URL, address.c_str());
    curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
    // An empty proxy overrides one set in the environment, so requests to this machine go direct.
    if (IsLoopback(address)) curl_easy_setopt(easy_, CURLOPT_PROXY, "");
    if (transfer_->secret.empty()) {
      // Only here: a redirect could lead the secret or the session to somebody else.
      curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
      curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, kMostRedirects);
      return;
    }
    AddHeader("Authorization: Bearer " + transfer_->secret);
    if (!transfer_->request.session.empty()) AddHeader("X-Tolv-Session: " + transfer_->request.session);
  }

  void SetContent() {
    const WebRequest& request = transfer_->request;
    if (request.method != "GET") {
      // POSTFIELDS makes the request a POST; for other methods only the verb is replaced and the
      // body is still sent.
      if (request.method != "POST") curl_easy_setopt(easy_, CURLOPT_CUSTOMREQUEST, request.method.c_str());
      curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
      // libcurl keeps this pointer without copying the body, which lives as long as transfer_
      // holds the request.
      curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, request.body.data());
      AddHeader("Content-Type: " + (request.contentType.empty() ? "application/octet-stream" : request.contentType));
      // A header without a value removes the one libcurl may add to larger bodies, which would
      // make it wait for the server's go-ahead.
      AddHeader("Expect:");
    }
    curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
  }

  void AddHeader(const std::string& line) { headers_ = curl_slist_append(headers_, line.c_str()); }

  static size_t Receive(char* bytes, size_t, size_t count, void* exchange) {
    auto& self = *static_cast<Exchange*>(exchange);
    // Returning less than count makes libcurl end the transfer with CURLE_WRITE_ERROR, which
    // Conclude reports as a reply that is too large.
    if (self.body_.size() + count > self.transfer_->request.largestReply) return 0;
    self.body_.append(bytes, count);
    return count;
  }

  static int Watch(void* exchange, curl_off_t expected, curl_off_t received, curl_off_t, curl_off_t sent) {
    auto& self = *static_cast<Exchange*>(exchange);
    // Going from 0 to 500 bytes resets the stall clock; another call still at 500 leaves it
    // running.
    if (std::exchange(self.moved_, received + sent) != received + sent) self.lastMoved_ = Clock::now();
    if (expected > 0) self.transfer_->progress = static_cast<float>(received) / static_cast<float>(expected);
    return 0;
  }

  CURLM* multi_;
  std::shared_ptr<Transfer> transfer_;
  CURL* easy_ = curl_easy_init();
  curl_slist* headers_ = nullptr;
  std::string body_;
  curl_off_t moved_ = 0;
  Clock::time_point lastMoved_ = Clock::now();
  // What the transfer gets if it is destroyed without Conclude, as when the thread stops midway.
  WebReply reply_{{Failure::kConnection, "The request was cut off"}};
};

CURLM* MakeMulti() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  return curl_multi_init();
}

}  // namespace

TransferThread::TransferThread() : multi_(MakeMulti()), thread_([this] { Run(); }) {}

TransferThread::~TransferThread() {
  stopping_ = true;
  curl_multi_wakeup(multi_);
  thread_.join();
  // The thread has been joined, so new_ needs no lock. These transfers were never taken; the
  // temporary exchange finishes each with a connection failure.
  for (const auto& transfer : new_) Exchange(multi_, transfer).Conclude(CURLE_COULDNT_CONNECT);
  curl_multi_cleanup(multi_);
}

void TransferThread::Start(std::shared_ptr<Transfer> transfer) {
  {
    const std::lock_guard lock(mutex_);
    new_.push_back(std::move(transfer));
  }
  // A wake-up sent while the thread is not polling makes its next poll return at once, so a
  // transfer queued just after TakeNew does not wait out the idle time.
  curl_multi_wakeup(multi_);
}

std::vector<std::shared_ptr<Transfer>> TransferThread::TakeNew() {
  const std::lock_guard lock(mutex_);
  return std::exchange(new_, {});
}

void TransferThread::Run() {
  std::map<CURL*, std::unique_ptr<Exchange>> exchanges;
  while (!stopping_) {
    for (auto& transfer : TakeNew()) {
      auto exchange = std::make_unique<Exchange>(multi_, std::move(transfer));
      exchanges.emplace(exchange->Handle(), std::move(exchange));
    }
    int unused = 0;
    curl_multi_perform(multi_, &unused);
    while (const CURLMsg* ended = curl_multi_info_read(multi_, &unused)) {
      // The extracted entry lives to the end of the statement, so the message is read before the
      // exchange is destroyed and its handle, to which the message belongs, is cleaned up.
      exchanges.extract(ended->easy_handle).mapped()->Conclude(ended->data.result);
    }
    std::erase_if(exchanges, [](const auto& entry) {
      const bool stalled = entry.second->HasStalled();
      if (stalled) entry.second->Conclude(CURLE_OPERATION_TIMEDOUT);
      return stalled;
    });
    curl_multi_poll(multi_, nullptr, 0, exchanges.empty() ? kIdlePollMilliseconds : kBusyPollMilliseconds, nullptr);
  }
}

}  // namespace tolv::platform
