#pragma once

#include <string>
#include <string_view>

#include "data/date_time.h"
#include "engine/engine.h"

namespace tolv::data {

class DataManager;

// The store's questions to the server: its time, and how good the connection is. kNoDateTime stands for no answer.
class ServerClock {
 public:
  explicit ServerClock(DataManager& store) : store_(store) {}

  Operation<DateTime> GetServerDateTime();
  Operation<DateTime> GetServerDateTime(const std::string& address);
  static DateTime ExtractDateTime(std::string_view page);
  Operation<bool> CheckInternetSpeedGood();

  // The server's time when this run began, once it has answered.
  bool GotServerTime = false;
  DateTime appOpenDateTime = kNoDateTime;

 private:
  DataManager& store_;
};

}  // namespace tolv::data
