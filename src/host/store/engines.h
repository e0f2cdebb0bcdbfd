#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "host/store/database.h"

namespace tolv::host {

// One file that one process at a time writes; it is checked as it opens, and set aside when it is found damaged.
// Its announcements reach the hosts of the same process at once, and those of other processes at their next look.
std::unique_ptr<Engine> SqliteEngine(std::filesystem::path file, std::function<void(const std::string&)> log,
                                     Notices& notices, std::chrono::milliseconds deadline);

// A server that any number of hosts share, through a few connections from each.
// Its announcements reach this host at once and every other through the server, just after their commits.
// Every call waits for the server `deadline` at most, and a connection that ran over it is dropped.
std::unique_ptr<Engine> PostgresqlEngine(std::string address, std::function<void(const std::string&)> log,
                                         Notices& notices, std::chrono::milliseconds deadline);

}  // namespace tolv::host
