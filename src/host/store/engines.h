#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "host/store/database.h"

namespace tolv::host {

// One file that one process at a time writes; it is checked as it opens, and set aside when it is found damaged.
std::unique_ptr<Engine> SqliteEngine(std::filesystem::path file, std::function<void(const std::string&)> log);

// A server that any number of hosts share, through a few connections from each.
std::unique_ptr<Engine> PostgresqlEngine(std::string address, std::function<void(const std::string&)> log);

}  // namespace tolv::host
