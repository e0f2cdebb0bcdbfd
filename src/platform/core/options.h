#pragma once

#include <filesystem>
#include <string>

namespace tolv::platform {

// What the platform is made from.
struct Options {
  // `embedded_host` is the base address to use unless the setting `host` names another.
  static Options FromSettings(std::filesystem::path data, std::string embedded_host);

  std::filesystem::path data;
  std::string host;  // "http://127.0.0.1:8712"
  // The folders that hold the packs. An address that starts with '/' is on the host.
  std::string firstPacks = "/packs/first";
  std::string secondPacks = "/packs/second";
  // What the two become in the regional area; empty for no change.
  std::string firstPacksRegional;
  std::string secondPacksRegional;
  std::string userKey;
  std::string userName;
  std::string storePage;
  bool offline = false;
  double stallSeconds = 8;  // a request fails after so long without a byte
};

}  // namespace tolv::platform
