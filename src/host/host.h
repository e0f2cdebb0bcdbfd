#pragma once

#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace tolv::host {

struct Options {
  std::string address = "127.0.0.1";
  int port = 0;                 // 0 takes any free port
  std::filesystem::path data;   // the folder of the database; made when first needed
  std::filesystem::path packs;  // the folder of the packs and their catalogue
  std::string country;          // what the region page answers
  int versionCode = 1;          // the newest published version of the game
  // These two are called on the host's threads. Unset, they are the system clock and standard error.
  std::function<std::time_t()> now;
  std::function<void(const std::string&)> log;
};

// The online services, served over HTTP on threads of their own for as long as this object lives.
class Host {
 public:
  // Only takes the port, so it returns at once. Throws std::runtime_error if the port cannot be had.
  explicit Host(Options options);
  // Cuts open connections instead of waiting for them.
  ~Host();

  // The first request that needs the database opens it; this does so now. Throws std::runtime_error on failure.
  void OpenDatabase();

  int Port() const;
  // "http://127.0.0.1:40123"
  std::string BaseAddress() const;

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace tolv::host
