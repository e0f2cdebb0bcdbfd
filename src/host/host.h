#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace tolv::host {

// What one caller may take of the host. docs/host.md gives the reasons for the defaults.
struct Limits {
  // Connections are held without a thread while they are idle or still sending a request, so slow ones cost little.
  int connections = 8192;          // open at once, from everywhere
  int connectionsPerAddress = 64;  // open at once from one address
  int workers = 64;                // threads that serve requests once they have come in whole
  double idleSeconds = 5;          // between the requests of one connection
  double headSeconds = 10;         // from a request's first byte to the end of its head
  double slowestUpload = 8 << 10;  // bytes a second: a body may take as much longer as it needs at this speed
  double stallSeconds = 15;        // the longest wait for a reply to move on
  int signInsPerMinute = 20;       // from one address: sign-ins and code redemptions, and so key guesses
  int boardsPerPlayer = 4096;      // boards that hold one player's score
  int achievementsPerUser = 256;   // the game has 53
  std::int64_t slotBytesPerUser = 8 << 20;
  int pushesPerMinute = 60;             // that one installation sends
  int pushesQueued = 100;               // waiting for one installation; the oldest go first
  double databaseSeconds = 5;           // the longest that a call to the database waits; then the request is 503
  int waitingPolls = 32;                // document polls that wait for a change at once; more answer at once
  int waitingPollsPerAddress = 4;       // of those, from one address
  int waitingPollsPerInstallation = 2;  // and from one installation
  std::int64_t replyBytes = 4 << 20;    // the most that one poll or read hands back; the rest comes with the next
  // Bodies of more than 64 KB that are on their way in, by what their heads declare. Past either, the next is 503.
  std::int64_t bodyBytes = 256 << 20;           // of all connections
  std::int64_t bodyBytesPerAddress = 16 << 20;  // of one address
  // What one player may have others keep for it, and what it may do to others.
  int documentsPerCollection = 200;               // an inbox or a chat
  int documentsFromOneSender = 20;                // in one collection; of friend requests, one
  std::int64_t documentBytesPerPlayer = 1 << 20;  // in all the collections that the player owns
  int giftsPerDay = 50;                           // that one player gives
  std::int64_t largestGift = 1'000'000;           // gold or keys in one gift
  int challengesPerPairPerDay = 20;               // from one player to one friend
  int referralsPerDay = 10;                       // that one shared device is credited with
  int referralsInAll = 100;
};

struct Options {
  std::string address = "127.0.0.1";
  int port = 0;                // 0 takes any free port
  std::filesystem::path data;  // the folder of the database; made when first needed
  // The database: an SQLite file wherever it lies, empty for host.db in the data folder, or a postgresql:// address
  // of a database that several hosts may share.
  std::string database;
  std::filesystem::path packs;  // the folder of the packs and their catalogue
  std::string country;          // what the region page answers
  int versionCode = 1;          // the newest published version of the game
  Limits limits;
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
