#pragma once

#include <string>

#include "platform/core/result.h"

namespace tolv::platform {

class Device;
class Dispatcher;
class WebClient;

// Stands in for an app store: the host names the newest version, and reviews and updates happen on a web page.
class AppStore {
 public:
  AppStore(Dispatcher& dispatcher, WebClient& web, Device& device, std::string page)
      : dispatcher_(dispatcher), web_(web), device_(device), page_(std::move(page)) {}

  Pending<bool> IsUpdateAvailable();
  // For a review or an update. Fails as kUnavailable unless the setting `store_page` names an address.
  PendingStatus OpenPage();

 private:
  Dispatcher& dispatcher_;
  WebClient& web_;
  Device& device_;
  std::string page_;
};

}  // namespace tolv::platform
