#pragma once

#include <functional>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "engine/core/value.h"
#include "platform/core/result.h"
#include "platform/web/web_client.h"

namespace tolv::platform {

class Dispatcher;

// One document of a collection: its id and a map of fields.
struct Document {
  std::string id;
  engine::Value fields;
};
using Snapshot = std::vector<Document>;

// The host's document store (docs/social.md). A path names a collection, such as "TolvFriendRequest/ABC123/Requests";
// each kind of collection has its own rule of who may do what, and a refusal is an ordinary failure.
//
//   documents.Listen(this, path, [this](const Result<Snapshot>& snapshot) { badge = snapshot.value.size(); });
//   documents.Add(path, engine::Value::Map({{"SenderPlayerID", id}, {"RequestStatus", "Pending"}}));
class Documents : public engine::Lifetime {
 public:
  // A field of this value becomes the host's time, in milliseconds, when it is written.
  static engine::Value ServerTime();
  // Twenty letters and digits, made here.
  static std::string NewId();

  Documents(Dispatcher& dispatcher, WebClient& web) : dispatcher_(dispatcher), web_(web) {}

  // Gives the new document's id. Fails if a document has that id already.
  Pending<std::string> Add(const std::string& path, engine::Value fields, std::string id = NewId());
  // Makes or replaces the whole document.
  PendingStatus Set(const std::string& path, const std::string& id, engine::Value fields);
  // Changes one top-level field. Gives whether the document was there; one that was not stays away.
  Pending<bool> Update(const std::string& path, const std::string& id, const std::string& field, engine::Value value);
  // Gives whether the document was there.
  Pending<bool> Delete(const std::string& path, const std::string& id);
  // The collection once, in the order of the ids.
  Pending<Snapshot> Read(const std::string& path);

  // Calls `listener` with the whole collection at once (a failure too, if there is no store to be had), then after
  // every change, this client's own included, until `owner` dies or the number given goes to StopListening. Any read
  // of the path that this client makes hands its listeners what it found before it answers.
  int Listen(const engine::Owner& owner, const std::string& path,
             std::function<void(const Result<Snapshot>&)> listener);
  void StopListening(int listening);

  // While waiting (the menu or a social page is open), a poll waits at the host for a change to what is listened to,
  // made through any host, and the next goes as soon as it answers; one that fails is tried again after a pause that
  // grows, up to half a minute. Otherwise the host is asked every so many frames.
  void SetWaiting(bool waiting) { waiting_ = waiting; }

  // Asks the host what has changed while anybody listens. The platform calls it once a frame.
  void Pump();

 private:
  struct Listener {
    int number;
    engine::Owner owner;
    std::string path;
    std::function<void(const Result<Snapshot>&)> call;
    std::int64_t revision = -1;  // the last one handed to it; -1 before its first snapshot
  };

  engine::Operation<WebReply> Send(const std::string& what, const engine::Value& body);
  // Hands listeners of `path` that have not seen `revision` the snapshot. Gives the snapshot.
  Snapshot Deliver(const std::string& path, const engine::Value& reply);
  // The paths that are listened to, with the revision that each listener has least.
  engine::Value Watched() const;
  void Poll(engine::Value watch, bool wait);

  Dispatcher& dispatcher_;
  WebClient& web_;
  std::list<Listener> listeners_;
  int lastNumber_ = 0;
  int framesToPoll_ = 0;
  bool polling_ = false;
  bool waiting_ = false;
  int lastPoll_ = 0;
  std::vector<std::string> pollingPaths_;  // what the latest poll under way watches
  double nextTry_ = 0;                     // when a waiting poll may go again after a failure, by engine::Clock
  double pause_ = 0;                       // after the latest failure`
};

}  // namespace tolv::platform
