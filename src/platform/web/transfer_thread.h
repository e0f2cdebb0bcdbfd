#pragma once

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/web/web_client.h"

namespace tolv::platform {

// One request on its way. Between Start and `finished` the main thread may touch only `progress`.
struct Transfer {
  WebRequest request;
  std::string secret;  // empty unless the request goes to the host
  double stallSeconds = 0;

  std::atomic<float> progress = 0;
  WebReply reply;
  std::promise<void> finished;
};

// Drives libcurl on a thread of its own, so that neither a name look-up nor a handshake can hold up a frame.
class TransferThread {
 public:
  TransferThread();
  // Ends what is under way as failed, without waiting for it.
  ~TransferThread();

  void Start(std::shared_ptr<Transfer> transfer);

 private:
  void Run();
  std::vector<std::shared_ptr<Transfer>> TakeNew();

  void* multi_;
  std::mutex mutex_;
  std::vector<std::shared_ptr<Transfer>> new_;
  std::atomic<bool> stopping_ = false;
  std::thread thread_;
};

}  // namespace tolv::platform
