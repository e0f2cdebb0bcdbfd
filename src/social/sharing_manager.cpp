/*
 * Writes, reads, deletes and counts gift and ask documents through the platform's document store.
 * The public methods choose a path and a word for the log, then hand over to one shared helper for
 * each kind of operation. Create, Load and Remove return a pending result at once and complete it
 * from the store's reply. Listeners instead stay registered under ids kept in the object until
 * they are replaced or the object is destroyed.
 */
#include "social/sharing_manager.h"

#include <climits>

#include "engine/core/clock.h"
#include "platform/online/documents.h"
#include "platform/platform.h"

namespace tolv::social {
namespace {

using engine::Value;
using platform::Documents;
using platform::Platform;
using platform::Result;
using platform::Snapshot;

Documents& Store() { return Platform::Get().GetDocuments(); }

// A document of this program, or nothing for one that lacks a field or holds the wrong kind of value.
std::optional<SharingData> Read(const platform::Document& document) {
  const Value& fields = document.fields;
  const std::optional<std::int64_t> value = fields["value"].ToInteger();
  for (const char* text : {"senderId", "senderName", "type"}) {
    // A field that is present but not a string, such as a number in senderId, refuses the document
    // just as a missing one does.
    if (!fields.Find(text) || !fields[text].IsString()) return std::nullopt;
  }
  // The range test keeps the cast below exact: 2147483647 passes and 2147483648 is refused.
  if (!fields["value"].IsNumber() || !value || *value < INT32_MIN || *value > INT32_MAX) return std::nullopt;
  // The id comes from the document itself, as Create writes the SharingId field without a value. A
  // missing timestamp does not refuse the document; it reads as 0.
  return SharingData{.value = static_cast<int>(*value),
                     .senderId = fields["senderId"].Text(),
                     .senderName = fields["senderName"].Text(),
                     .type = fields["type"].Text(),
                     .SharingId = document.id,
                     .timestamp = fields["timestamp"].ToInteger().value_or(0)};
}

}  // namespace

SharingManager::~SharingManager() {
  // The platform may already be gone at shutdown, and Store() needs it. An id of 0 means that
  // nothing was registered in that slot.
  if (!Platform::Exists()) return;
  for (const int registration : {sharesListener1, requestListener1, sharesListener2, requestListener2}) {
    if (registration) Store().StopListening(registration);
  }
}

// `done` is both returned and captured, so the caller's handle is completed by the callback.
// `what` is kept as a bare pointer until the reply, so it must outlive the call, as the string
// literals passed here do.
platform::PendingStatus SharingManager::Create(const std::string& path, const SharingData& data, const char* what) {
  platform::PendingStatus done;
  // The SharingId and timestamp in `data` are not used: the store gives the id on adding, and the
  // time is taken here, with 12.5 seconds written as 12500.
  const Value fields = Value::Map({{"value", data.value},
                                   {"type", data.type},
                                   {"senderId", data.senderId},
                                   {"senderName", data.senderName},
                                   {"SharingId", Value()},
                                   {"timestamp", static_cast<std::int64_t>(engine::Clock::Now() * 1000)}});
  Store().Add(path, fields).Then(owner_, [done, path, what](const Result<std::string>& added) {
    if (!added.Ok()) {
      Log::Warning("Error creating {} record: {}", what, added.error);
      return done.Complete(added);
    }
    Log::Info("Successfully created {} record in {}, id {}", what, path, added.value);
    done.Complete();
  });
  return done;
}

platform::PendingStatus SharingManager::CreateShare(const std::string& receiverUserID, const SharingData& data) {
  return Create(SharesPath(receiverUserID), data, "sharing");
}

platform::PendingStatus SharingManager::CreateRequest(const std::string& receiverUserID, const SharingData& data) {
  return Create(RequestsPath(receiverUserID), data, "request");
}

platform::Pending<std::vector<SharingData>> SharingManager::Load(const std::string& path, const char* what) {
  platform::Pending<std::vector<SharingData>> done;
  Store().Read(path).Then(owner_, [done, path, what](const Result<Snapshot>& read) {
    if (!read.Ok()) {
      Log::Warning("Error loading {} records: {}", what, read.error);
      // A failed read completes with its error, which keeps it apart from a receiver with no
      // documents, who gets a successful empty list.
      return done.Complete(read);
    }
    std::vector<SharingData> records;
    for (const platform::Document& document : read.value) {
      // One unreadable document is logged and passed over, so it does not hide the others.
      if (std::optional<SharingData> record = Read(document)) {
        records.push_back(std::move(*record));
      } else {
        Log::Warning("Error loading {} records: {} is not one", what, document.id);
      }
    }
    Log::Info("Loaded {} {} records for {}", records.size(), what, path);
    done.Complete(std::move(records));
  });
  return done;
}

platform::Pending<std::vector<SharingData>> SharingManager::LoadShares(const std::string& receiverUserID) {
  return Load(SharesPath(receiverUserID), "sharing");
}

platform::Pending<std::vector<SharingData>> SharingManager::LoadRequest(const std::string& receiverUserID) {
  return Load(RequestsPath(receiverUserID), "request");
}

platform::Pending<bool> SharingManager::Remove(const std::string& path, const std::string& id, const char* what) {
  platform::Pending<bool> done;
  Store().Delete(path, id).Then(owner_, [done, path, id, what](const Result<bool>& gone) {
    if (!gone.Ok()) {
      Log::Warning("Error deleting {} record: {}", what, gone.error);
    } else {
      Log::Info("Deleted {} record {} of {}: {}", what, id, path, gone.value ? "it was there" : "it was gone");
    }
    // The result is passed on whole, so a caller can tell three outcomes apart: an error, true for
    // a document removed now, and false for one that was already gone.
    done.Complete(gone);
  });
  return done;
}

platform::Pending<bool> SharingManager::RemoveShare(const std::string& receiverUserID, const std::string& sharingID) {
  return Remove(SharesPath(receiverUserID), sharingID, "sharing");
}

platform::Pending<bool> SharingManager::RemoveRequest(const std::string& receiverUserID, const std::string& requestID) {
  return Remove(RequestsPath(receiverUserID), requestID, "request");
}

// `registration` refers to one of the four listener members, so the new id lands where the next
// call and the destructor look for it.
int SharingManager::Listen(int& registration, const std::string& path, std::function<void(int)> count,
                           const char* what) {
  // Without this the old listener would keep reporting, and its id would be lost once overwritten.
  if (registration) Store().StopListening(registration);
  registration = Store().Listen(owner_, path, [count, what](const Result<Snapshot>& snapshot) {
    // On an error `count` is not called, so the receiver keeps the last number it was given.
    if (!snapshot.Ok()) return Log::Warning("{} snapshot is missing: {}", what, snapshot.error);
    // This counts documents without reading them, so one that Load would skip is included.
    if (count) count(static_cast<int>(snapshot.value.size()));
    Log::Info("Real-time {} count updated: {}", what, snapshot.value.size());
  });
  return registration;
}

void SharingManager::ListenToSharesCount(const std::string& receiverUserID, std::function<void(int)> callback) {
  // The single listeners have slots apart from the combined one's, so both kinds can run side by
  // side.
  Listen(sharesListener1, SharesPath(receiverUserID), std::move(callback), "shares");
}

void SharingManager::ListenToRequestCount(const std::string& receiverUserID, std::function<void(int)> callback) {
  Listen(requestListener1, RequestsPath(receiverUserID), std::move(callback), "request");
}

// Until the first count of one kind comes, it counts as 0 in the sum.
void SharingManager::ListenToSharesAndRequestsCount(const std::string& receiverUserID,
                                                    std::function<void(int)> callback) {
  // Each call makes a new pair, which its two callbacks share and keep alive. Callbacks of an
  // earlier call hold the earlier pair, so they cannot alter the new sum.
  counts_ = std::make_shared<std::pair<int, int>>(0, 0);
  const auto counts = counts_;
  Listen(
      sharesListener2, SharesPath(receiverUserID),
      [counts, callback](int n) {
        // Each side replaces its own half and reports the sum: 3 gifts give 3, then 2 asks give 5,
        // and a gift claimed after that gives 4.
        counts->first = n;
        if (callback) callback(counts->first + counts->second);
      },
      "shares");
  Listen(
      requestListener2, RequestsPath(receiverUserID),
      [counts, callback](int n) {
        counts->second = n;
        if (callback) callback(counts->first + counts->second);
      },
      "request");
}

}  // namespace tolv::social
