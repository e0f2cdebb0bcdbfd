#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "platform/core/result.h"

namespace tolv::social {

// The currencies that friends give and ask for, by the names that gifts, asks and pushes carry.
inline constexpr const char* kGoldCoin = "Gold Coin";
inline constexpr const char* kSilverCoin = "Silver Coin";
inline constexpr const char* kKey = "Key";

// One gift or ask, as its document holds it.
struct SharingData {
  int value = 0;
  std::string senderId, senderName, type;
  std::string SharingId;       // the document's id once loaded; empty in one that is about to be written
  std::int64_t timestamp = 0;  // the sender's clock, in milliseconds
};

// Gifts and asks between friends: a document each, under the receiver, in "TolvPlayers/ID/Sharing" (gifts not yet
// claimed) and "TolvPlayers/ID/Requests" (asks not yet answered). Only a friend may add one there, in its own name,
// and only the receiver reads and removes them, so every document in them is pending. Replies go to `owner`.
class SharingManager {
 public:
  explicit SharingManager(engine::Owner owner) : owner_(std::move(owner)) {}
  SharingManager(const SharingManager&) = delete;
  ~SharingManager();

  static std::string SharesPath(const std::string& receiver) { return "TolvPlayers/" + receiver + "/Sharing"; }
  static std::string RequestsPath(const std::string& receiver) { return "TolvPlayers/" + receiver + "/Requests"; }

  // Fail when the document was not written; the log says why.
  platform::PendingStatus CreateShare(const std::string& receiverUserID, const SharingData& data);
  platform::PendingStatus CreateRequest(const std::string& receiverUserID, const SharingData& data);
  // A failed read gives no records. A document that lacks a field, or whose amount is no whole number, is skipped.
  platform::Pending<std::vector<SharingData>> LoadShares(const std::string& receiverUserID);
  platform::Pending<std::vector<SharingData>> LoadRequest(const std::string& receiverUserID);
  // Gives whether this delete removed the document: only then has the gift been claimed by this call.
  platform::Pending<bool> RemoveShare(const std::string& receiverUserID, const std::string& sharingID);
  platform::Pending<bool> RemoveRequest(const std::string& receiverUserID, const std::string& requestID);

  // Live counts. Listening again for the same kind first stops the one before.
  void ListenToSharesCount(const std::string& receiverUserID, std::function<void(int)> callback);
  void ListenToRequestCount(const std::string& receiverUserID, std::function<void(int)> callback);
  void ListenToSharesAndRequestsCount(const std::string& receiverUserID, std::function<void(int)> callback);

 private:
  platform::PendingStatus Create(const std::string& path, const SharingData& data, const char* what);
  platform::Pending<std::vector<SharingData>> Load(const std::string& path, const char* what);
  platform::Pending<bool> Remove(const std::string& path, const std::string& id, const char* what);
  int Listen(int& registration, const std::string& path, std::function<void(int)> count, const char* what);

  engine::Owner owner_;
  int sharesListener1 = 0, requestListener1 = 0;
  int sharesListener2 = 0, requestListener2 = 0;
  std::shared_ptr<std::pair<int, int>> counts_;  // of the combined listener: gifts, asks
};

}  // namespace tolv::social
