#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/lifetime.h"
#include "platform/core/options.h"
#include "platform/core/result.h"
#include "platform/web/address.h"

namespace tolv::platform {

class Dispatcher;
class TransferThread;

struct WebRequest {
  std::string method = "GET";
  std::string address;  // http or https; one that starts with '/' is on the host
  std::string body;
  std::string contentType;
  std::string session;  // sent to the host only
  size_t largestReply = 8 << 20;
  double timeoutSeconds = 30;
  std::function<void(float)> onProgress;  // 0..1, once a frame on the main thread
  std::shared_ptr<std::string> into;      // takes the body in place of the reply, so that a large one can be handed on

  static WebRequest Post(std::string address, const Form& form);
};

struct WebReply : Status {
  int status = 0;    // 0 if no reply came
  std::string body;  // also of an error status; never a part of one that was cut off
};

// HTTP. Requests run side by side, off the main thread. Only those to the host carry the installation's secret.
//
//   web.Get("/time").Then(this, [this](const WebReply& reply) { ... });
class WebClient : public engine::Lifetime {
 public:
  WebClient(Dispatcher& dispatcher, const Options& options, std::string secret);
  ~WebClient() override;

  engine::Operation<WebReply> Send(WebRequest request);
  engine::Operation<WebReply> Get(std::string address) { return Send({.address = std::move(address)}); }
  engine::Operation<WebReply> Post(std::string address, const Form& form) {
    return Send(WebRequest::Post(std::move(address), form));
  }

  // The round trip to the host in milliseconds: 0 for one on this machine, -1 for no answer.
  engine::Operation<int> Ping();

  // The host's base address, with no slash at the end.
  const std::string& Host() const { return host_; }
  // Makes no request. A host on this machine counts as a network.
  bool IsReachable() const;
  // Offline, every request fails, those under way included.
  void SetOffline(bool offline);

 private:
  Dispatcher& dispatcher_;
  std::string host_;
  bool hostIsLocal_;
  std::string secret_;
  double stallSeconds_;
  bool offline_;
  std::unique_ptr<TransferThread> thread_;  // started by the first request
};

}  // namespace tolv::platform
