/*
 * Stores and reads documents on the host through JSON posts, and keeps listeners up to date by
 * polling. A listener's first snapshot normally comes from a read made in Listen; after that Pump
 * sends polls that name the revision known for each path, and Deliver passes on what is newer.
 * Polls are either short ones every so many frames or, while waiting_ is set, long ones that the
 * host may hold open. Revisions decide who hears what, so replies may arrive in any order.
 */
#include "platform/online/documents.h"

#include <openssl/rand.h>

#include <algorithm>
#include <array>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "platform/core/dispatcher.h"

namespace tolv::platform {
namespace {

using engine::Value;

// Counted in calls of Pump, not in time: about a second at 60 frames a second.
constexpr int kPollFrames = 60;
constexpr int kIdLetters = 20;
// How long a waiting poll waits at the host, and the longest that its reply may take.
constexpr int kWaitMilliseconds = 20'000;
// Must stay above the 20 seconds that the host may hold a poll, or a quiet poll would end as a
// timeout.
constexpr double kWaitTimeoutSeconds = 30;
constexpr double kFirstPause = 1;
constexpr double kLongestPause = 30;

Status BadReply() { return {Failure::kBadReply, "the document store's reply makes no sense"}; }

// Accepts only a JSON object, since the callers look up members by name.
std::optional<Value> Parse(const WebReply& reply) {
  auto json = Value::ParseJson(reply.body);
  if (!json || !json->IsMap()) return std::nullopt;
  return json;
}

Snapshot SnapshotOf(const Value& reply) {
  Snapshot documents;
  for (const Value& each : reply["documents"].Items()) documents.push_back({each["id"].Text(), each["fields"]});
  return documents;
}

// A reply without a revision counts as 0, which Deliver passes on only to listeners that have had
// nothing yet.
std::int64_t RevisionOf(const Value& reply) { return reply["revision"].ToInteger().value_or(0); }

}  // namespace

// A marker, not a time: it is sent to the host as it stands.
Value Documents::ServerTime() { return Value::Map({{"$serverTime", true}}); }

std::string Documents::NewId() {
  constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::array<unsigned char, kIdLetters> random;
  if (RAND_bytes(random.data(), kIdLetters) != 1) throw std::runtime_error("no source of random bytes");
  std::string id;
  // The remainder picks one of 62 letters: byte 65 leaves 3, which is 'D'.
  for (const unsigned char byte : random) id += kLetters[byte % kLetters.size()];
  return id;
}

engine::Operation<WebReply> Documents::Send(const std::string& what, const Value& body) {
  return web_.Send(
      {.method = "POST", .address = "/documents/" + what, .body = body.ToJson(), .contentType = "application/json"});
}

Pending<std::string> Documents::Add(const std::string& path, Value fields, std::string id) {
  Pending<std::string> pending;
  Send("write", Value::Map({{"path", path}, {"id", id}, {"mode", "add"}, {"fields", std::move(fields)}}))
      .Then(this, [this, pending, path, id](const WebReply& reply) {
        if (!reply.Ok()) return pending.Complete(Status(reply));
        framesToPoll_ = 0;  // so that listeners hear of it soon
        // The caller's own id comes back; the reply's body is not read.
        pending.Complete(id);
      });
  return pending;
}

PendingStatus Documents::Set(const std::string& path, const std::string& id, Value fields) {
  PendingStatus pending;
  Send("write", Value::Map({{"path", path}, {"id", id}, {"mode", "set"}, {"fields", std::move(fields)}}))
      .Then(this, [this, pending](const WebReply& reply) {
        if (reply.Ok()) framesToPoll_ = 0;
        pending.Complete(reply);
      });
  return pending;
}

Pending<bool> Documents::Update(const std::string& path, const std::string& id, const std::string& field, Value value) {
  Pending<bool> pending;
  Send("write",
       Value::Map({{"path", path}, {"id", id}, {"mode", "update"}, {"field", field}, {"value", std::move(value)}}))
      .Then(this, [this, pending](const WebReply& reply) {
        if (!reply.Ok()) return pending.Complete(Status(reply));
        const auto json = Parse(reply);
        if (!json) return pending.Complete(BadReply());
        framesToPoll_ = 0;
        // False means that the request went well but the host knew no such document; a failed
        // request ends above.
        pending.Complete((*json)["existed"].AsBool());
      });
  return pending;
}

Pending<bool> Documents::Delete(const std::string& path, const std::string& id) {
  Pending<bool> pending;
  Send("delete", Value::Map({{"path", path}, {"id", id}})).Then(this, [this, pending](const WebReply& reply) {
    if (!reply.Ok()) return pending.Complete(Status(reply));
    const auto json = Parse(reply);
    if (!json) return pending.Complete(BadReply());
    framesToPoll_ = 0;
    pending.Complete((*json)["existed"].AsBool());
  });
  return pending;
}

Pending<Snapshot> Documents::Read(const std::string& path) {
  Pending<Snapshot> pending;
  Send("read", Value::Map({{"path", path}})).Then(this, [this, pending, path](const WebReply& reply) {
    if (!reply.Ok()) return pending.Complete(Status(reply));
    const auto json = Parse(reply);
    if (!json) return pending.Complete(BadReply());
    // What a plain read brings also goes to listeners on the path that are behind, so they need
    // not wait for a poll.
    pending.Complete(Deliver(path, *json));
  });
  return pending;
}

Snapshot Documents::Deliver(const std::string& path, const Value& reply) {
  const std::int64_t revision = RevisionOf(reply);
  const Snapshot documents = SnapshotOf(reply);
  for (Listener& listener : listeners_) {
    // Keeps a late reply from taking a listener back: one at revision 7 takes 9, and then ignores
    // 8.
    if (listener.path != path || listener.revision >= revision || !listener.owner.IsAlive()) continue;
    // Set before the call, so this revision counts as delivered whatever the listener does.
    listener.revision = revision;
    engine::Guarded([&] { listener.call(documents); });
  }
  return documents;
}

int Documents::Listen(const engine::Owner& owner, const std::string& path,
                      std::function<void(const Result<Snapshot>&)> listener) {
  const int number = ++lastNumber_;
  listeners_.push_back({number, owner, path, std::move(listener)});
  // The first snapshot comes from a read of its own, so that it comes at once.
  Send("read", Value::Map({{"path", path}})).Then(this, [this, number, path](const WebReply& reply) {
    const auto json = reply.Ok() ? Parse(reply) : std::nullopt;
    // Looked up by number, because the listener may have been stopped while the read was under
    // way.
    for (Listener& each : listeners_) {
      if (each.number != number || !each.owner.IsAlive()) continue;
      if (json) {
        each.revision = RevisionOf(*json);
        engine::Guarded([&] { each.call(SnapshotOf(*json)); });
      } else {
        each.revision = 0;  // the next poll that reaches the host brings the collection
        const Status failure = reply.Ok() ? BadReply() : Status(reply);
        engine::Guarded([&] { each.call(failure); });
      }
    }
  });
  return number;
}

void Documents::StopListening(int listening) {
  // A number that is unknown or already stopped removes nothing.
  std::erase_if(listeners_, [listening](const Listener& each) { return each.number == listening; });
}

void Documents::Pump() {
  // Done first, so that no poll is made for listeners whose owner is gone.
  std::erase_if(listeners_, [](const Listener& each) { return !each.owner.IsAlive(); });
  if (listeners_.empty()) return;
  if (waiting_) {
    // Holds back waiting polls during the pause that a failed or early answer set.
    if (engine::Clock::Now() < nextTry_) return;
    Value watch = Watched();
    // A poll under way that watches every path hears what this one would; a path added since needs one of its own.
    const bool covered = std::ranges::all_of(watch.Members(), [this](const auto& member) {
      return std::ranges::find(pollingPaths_, member.first) != pollingPaths_.end();
    });
    // With a poll out for path "a" and a new listener on "b", this does not return, and a second
    // poll goes out for both.
    if (polling_ && covered) return;
    Poll(std::move(watch), true);
    return;
  }
  // The count stands still while a poll is out. A write sets it to 0, so the next call takes it to
  // -1 and polls at once.
  if (polling_ || --framesToPoll_ > 0) return;
  framesToPoll_ = kPollFrames;
  Poll(Watched(), false);
}

Value Documents::Watched() const {
  Value watch = Value::Map();
  for (const Listener& each : listeners_) {
    if (each.revision < 0) continue;  // its first snapshot is on its way
    const Value* known = watch.Find(each.path);
    // Listeners on one path share an entry with the lowest revision among them. For 5 and 3 the
    // poll asks from 3, and Deliver skips the one at 5 if nothing newer came.
    if (!known || known->ToInteger().value_or(0) > each.revision) watch.Set(each.path, each.revision);
  }
  return watch;
}

void Documents::Poll(Value watch, bool wait) {
  // Happens while each listener still waits for its first snapshot; polling_ must stay false, as
  // no reply would clear it.
  if (watch.Members().empty()) return;
  polling_ = true;
  const int number = ++lastPoll_;
  pollingPaths_.clear();
  // Copied before the map is moved into the body below.
  for (const auto& [path, revision] : watch.Members()) pollingPaths_.push_back(path);
  Value body = Value::Map({{"watch", std::move(watch)}});
  if (wait) body.Set("wait", kWaitMilliseconds);
  const double asked = engine::Clock::Now();
  web_.Send({.method = "POST",
             .address = "/documents/poll",
             .body = body.ToJson(),
             .contentType = "application/json",
             .timeoutSeconds = wait ? kWaitTimeoutSeconds : WebRequest().timeoutSeconds})
      .Then(this, [this, number, wait, asked](const WebReply& reply) {
        // A reply to an overtaken poll must not clear the state of the newer one. Its changes are
        // still delivered, since Deliver sorts out old revisions.
        if (number == lastPoll_) {
          polling_ = false;
          pollingPaths_.clear();
        }
        const auto json = reply.Ok() ? Parse(reply) : std::nullopt;
        const Value* changes = json ? json->Find("changes") : nullptr;
        // A host that answers at once with nothing lets no more polls wait: that too is a pause.
        const bool answered_early =
            changes && changes->Members().empty() && engine::Clock::Now() - asked < kWaitMilliseconds / 2000.0;
        // Early means within 10 seconds, as dividing by 2000 both halves the wait and turns it
        // into seconds. Without a pause Pump would ask again at its next call. From 0 the pauses
        // run 1, 2, 4, 8, 16 and then 30 seconds.
        if (wait && (!changes || answered_early)) {
          pause_ = std::clamp(pause_ * 2, kFirstPause, kLongestPause);
          nextTry_ = engine::Clock::Now() + pause_;
        } else if (changes) {
          // An answer with changes, or an empty one that was held long enough, makes the next
          // pause start from 1 second again.
          pause_ = 0;
        }
        if (!changes) return;  // tried again at the next turn
        for (const auto& [path, snapshot] : changes->Members()) Deliver(path, snapshot);
      });
}

}  // namespace tolv::platform
