// The document store: collections of JSON documents at paths such as "TolvFriendRequest/PLAYER/Requests", each
// changed only as the rule of its kind allows, and a poll that tells a client which of the collections it watches
// have changed since it last looked. docs/social.md describes the requests and how to add a kind of collection.

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/shown_text.h"
#include "host/services/services.h"

namespace tolv::host {
namespace {

using nlohmann::json;

constexpr size_t kLongestSegment = 128;
constexpr size_t kLargestDocument = 64 << 10;
constexpr size_t kLargestMessage = 8 << 10;  // a chat message, with its fields
constexpr size_t kMostWatched = 256;
constexpr std::int64_t kMostDocuments = 500;
constexpr std::int64_t kLongestWaitMilliseconds = 25'000;

// Who a rule lets do something. A caller is the installation's players.
enum class Who {
  kNobody,
  kOwner,
  kAnyPlayer,
  // The owner; or any player, who then sees only the documents that name one of its players as their sender.
  kOwnerOrSender,
  // The player named as the sender of the document that is there.
  kSender,
  // Either of the two players whose ids, joined by "_", the smaller first, make the middle segment.
  kMember,
  // A friend of the owner, who must also be the one named as the sender.
  kFriendOfOwner,
};

// What a kind of collection holds, for the checks that go beyond who may write it.
enum class Holds { kFriendRequests, kChallenges, kMessages, kGifts, kAsks };

// A kind of collection: a path of three segments whose middle one is the player who owns it, or for a chat the two.
struct Rule {
  Holds holds;
  std::string_view root;
  std::string_view leaf;
  Who adds;
  Who reads;  // also listens
  Who removes;
  Who changes;                    // sets a whole document again, or updates one field
  std::string_view senderField;   // names a player of the caller in every document written
  std::string_view partnerField;  // names the other member of a chat in every document written
};

constexpr Rule kRules[] = {
    {Holds::kFriendRequests, "TolvFriendRequest", "Requests", Who::kAnyPlayer, Who::kOwner, Who::kOwner, Who::kNobody,
     "SenderPlayerID", ""},
    {Holds::kChallenges, "TolvPlayerChallenges", "Challenges", Who::kAnyPlayer, Who::kOwnerOrSender, Who::kOwner,
     Who::kSender, "ChallengerID", ""},
    {Holds::kMessages, "TolvChat", "messages", Who::kMember, Who::kMember, Who::kMember, Who::kMember, "senderId",
     "receiverId"},
    {Holds::kGifts, "TolvPlayers", "Sharing", Who::kFriendOfOwner, Who::kOwner, Who::kOwner, Who::kNobody, "senderId",
     ""},
    {Holds::kAsks, "TolvPlayers", "Requests", Who::kFriendOfOwner, Who::kOwner, Who::kOwner, Who::kNobody, "senderId",
     ""},
};

bool IsSegment(std::string_view segment) {
  const auto plain = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  };
  return !segment.empty() && segment.size() <= kLongestSegment && std::ranges::all_of(segment, plain);
}

struct Place {
  std::string path;
  std::string owner;
  const Rule* rule = nullptr;
};

Place PlaceOf(const std::string& path) {
  const size_t first = path.find('/');
  const size_t second = first == std::string::npos ? first : path.find('/', first + 1);
  if (second == std::string::npos || path.find('/', second + 1) != std::string::npos) {
    throw Refusal(Status::kBadRequest, "a path is three segments");
  }
  const std::string root = path.substr(0, first);
  const std::string owner = path.substr(first + 1, second - first - 1);
  const std::string leaf = path.substr(second + 1);
  if (!IsSegment(root) || !IsSegment(owner) || !IsSegment(leaf)) {
    throw Refusal(Status::kBadRequest, "a segment is letters, digits, '_' and '-'");
  }
  const auto rule =
      std::ranges::find_if(kRules, [&](const Rule& each) { return each.root == root && each.leaf == leaf; });
  if (rule == std::end(kRules)) throw Refusal(Status::kNotFound, "no such collection");
  return {path, owner, &*rule};
}

bool Owns(Transaction& transaction, const Request& request, const std::string& player) {
  return transaction
      .Find("SELECT 1 FROM owners WHERE player = ? AND installation = ?", {player, request.caller.installation})
      .has_value();
}

bool IsPlayer(std::string_view id) {
  return !id.empty() &&
         std::ranges::all_of(id, [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

// The two players of a chat, "A_B" with A before B byte by byte, so that both sides name it alike; none otherwise.
std::optional<std::pair<std::string, std::string>> MembersOf(const std::string& chat) {
  const size_t join = chat.find('_');
  if (join == std::string::npos) return std::nullopt;
  std::string first = chat.substr(0, join);
  std::string second = chat.substr(join + 1);
  if (!IsPlayer(first) || !IsPlayer(second) || !(first < second)) return std::nullopt;
  return std::pair{std::move(first), std::move(second)};
}

bool IsMember(Transaction& transaction, const Request& request, const Place& place) {
  const auto members = MembersOf(place.owner);
  return members && (Owns(transaction, request, members->first) || Owns(transaction, request, members->second));
}

bool HasPlayer(Transaction& transaction, const Request& request) {
  return transaction
      .Find("SELECT 1 FROM owners JOIN social_players ON id = player WHERE installation = ?",
            {request.caller.installation})
      .has_value();
}

// Names the sender field of `fields` a player of the caller?
bool SentByCaller(Transaction& transaction, const Request& request, const Place& place, const json& fields) {
  const auto sender = fields.find(place.rule->senderField);
  return sender != fields.end() && sender->is_string() && Owns(transaction, request, *sender);
}

// `stored` is the document that is there, for the rules that look at it.
void Allow(Transaction& transaction, const Request& request, const Place& place, Who who,
           const std::optional<json>& stored = std::nullopt) {
  bool allowed = false;
  switch (who) {
    case Who::kNobody: break;
    case Who::kOwner: allowed = Owns(transaction, request, place.owner); break;
    case Who::kAnyPlayer:
    case Who::kOwnerOrSender: allowed = HasPlayer(transaction, request); break;
    case Who::kSender: allowed = stored && SentByCaller(transaction, request, place, *stored); break;
    case Who::kMember: allowed = IsMember(transaction, request, place); break;
    case Who::kFriendOfOwner:
      allowed = transaction
                    .Find(
                        "SELECT 1 FROM owners o JOIN social_friends f ON f.friend = o.player "
                        "WHERE o.installation = ? AND f.player = ?",
                        {request.caller.installation, place.owner})
                    .has_value();
      break;
  }
  if (!allowed) throw Refusal(Status::kForbidden, "");
}

json Body(const Request& request) {
  json body = json::parse(request.body, nullptr, false);
  if (!body.is_object()) throw Refusal(Status::kBadRequest, "the body must be a JSON object");
  return body;
}

std::string TextOf(const json& body, const char* field) {
  const auto found = body.find(field);
  if (found == body.end() || !found->is_string())
    throw Refusal(Status::kBadRequest, fmt::format("'{}' is missing", field));
  return *found;
}

std::string DocumentId(const json& body) {
  std::string id = TextOf(body, "id");
  if (!IsSegment(id)) throw Refusal(Status::kBadRequest, "an id is letters, digits, '_' and '-'");
  return id;
}

// A field {"$serverTime": true} becomes the host's time in milliseconds, later than any that a host on this database
// gave before in the collection, so that the messages of a chat keep the order in which they came even within one
// second, and even when they came through different hosts whose clocks differ. `given` is the collection's latest.
json Resolved(const Context& context, std::int64_t& given, json value) {
  if (!value.is_object() || value.size() != 1 || !value.contains("$serverTime")) return value;
  given = std::max(context.Now() * 1000, given + 1);
  return given;
}

void CheckSender(Transaction& transaction, const Request& request, const Place& place, const json& fields) {
  if (place.rule->senderField.empty()) return;
  if (!SentByCaller(transaction, request, place, fields)) throw Refusal(Status::kForbidden, "");
  // Gifts and asks come from a friend, and the one named must be that friend.
  if (place.rule->adds == Who::kFriendOfOwner &&
      !transaction.Find("SELECT 1 FROM social_friends WHERE player = ? AND friend = ?",
                        {place.owner, fields[std::string(place.rule->senderField)].get_ref<const std::string&>()})) {
    throw Refusal(Status::kForbidden, "");
  }
  if (place.rule->partnerField.empty()) return;
  // The other member is the one that the sender is not.
  const auto members = MembersOf(place.owner);
  const std::string& sender = fields[std::string(place.rule->senderField)];
  const std::string& other = sender == members->first ? members->second : members->first;
  const auto partner = fields.find(place.rule->partnerField);
  if ((sender != members->first && sender != members->second) || partner == fields.end() || *partner != other) {
    throw Refusal(Status::kForbidden, "");
  }
}

// A write holds its collection from its first look to its commit, so that writes to one collection take turns on
// every host, each seeing the one before it whole, while writes to others go on beside them. Gives the collection's
// latest server time.
std::int64_t Hold(Transaction& transaction, const std::string& path) {
  transaction.Run("INSERT INTO collections (path, revision) VALUES (?, 0) ON CONFLICT (path) DO NOTHING", {path});
  Rows held = transaction.Lock("SELECT given FROM collections WHERE path = ?", {path});
  held.Next();
  return held.Integer(0);
}

// The next revision of a held collection, and the latest server time that it gave.
std::int64_t Touch(Transaction& transaction, const std::string& path, std::int64_t given) {
  transaction.Announce(path);
  Rows touched = transaction.Query(
      "UPDATE collections SET revision = revision + 1, given = ? WHERE path = ? RETURNING revision", {given, path});
  touched.Next();
  return touched.Integer(0);
}

std::int64_t RevisionOf(Transaction& transaction, const std::string& path) {
  return std::stoll(transaction.Find("SELECT revision FROM collections WHERE path = ?", {path}).value_or("0"));
}

// What the caller may see of a collection: all of it, or under kOwnerOrSender only what it sent there.
json Snapshot(Transaction& transaction, const Request& request, const Place& place) {
  const bool onlySent = place.rule->reads == Who::kOwnerOrSender && !Owns(transaction, request, place.owner);
  json documents = json::array();
  Rows rows = transaction.Query("SELECT id, fields FROM documents WHERE collection = ? ORDER BY id LIMIT ?",
                                {place.path, kMostDocuments});
  while (rows.Next()) {
    json fields = json::parse(rows.Text(1));
    if (onlySent && !SentByCaller(transaction, request, place, fields)) continue;
    documents.push_back({{"id", rows.Text(0)}, {"fields", std::move(fields)}});
  }
  return {{"revision", RevisionOf(transaction, place.path)}, {"documents", std::move(documents)}};
}

bool AreFriends(Transaction& transaction, const std::string& player, const std::string& other) {
  return transaction.Find("SELECT 1 FROM social_friends WHERE player = ? AND friend = ?", {player, other}).has_value();
}

bool IsGift(const Rule& rule) { return rule.holds == Holds::kGifts || rule.holds == Holds::kAsks; }

// A gift or an ask names a currency that can be given, and a whole amount of it that a player may hold.
void CheckGift(const Context& context, const json& fields) {
  const auto type = fields.find("type");
  if (type == fields.end() || !type->is_string() || (*type != "Gold Coin" && *type != "Key")) {
    throw Refusal(Status::kBadRequest, R"('type' is "Gold Coin" or "Key")");
  }
  const auto value = fields.find("value");
  const std::int64_t largest = context.Bounds().largestGift;
  if (value == fields.end() || !value->is_number_integer() || value->get<double>() < 1 ||
      value->get<double>() > static_cast<double>(largest)) {
    throw Refusal(Status::kBadRequest, fmt::format("'value' is a whole number from 1 to {}", largest));
  }
}

// A gift is paid from what its sender has: the balance that the game last reported, less what it gave since. One
// statement takes it, so two gifts written at once through two hosts never spend it twice.
void PayGift(Transaction& transaction, const Context& context, const std::string& sender, const json& fields) {
  if (!CountToday(transaction, context, "gift", sender, context.Bounds().giftsPerDay)) {
    throw Refusal(Status::kTooManyRequests, fmt::format("{} gifts a day at most", context.Bounds().giftsPerDay));
  }
  const std::int64_t value = fields["value"].get<std::int64_t>();
  const bool paid =
      fields["type"] == "Key"
          ? transaction
                .Find(
                    "UPDATE social_players SET key_count = key_count - ?1 WHERE id = ?2 AND key_count >= ?1 "
                    "RETURNING id",
                    {value, sender})
                .has_value()
          : transaction
                .Find("UPDATE social_players SET gold = gold - ?1 WHERE id = ?2 AND gold >= ?1 RETURNING id",
                      {value, sender})
                .has_value();
  if (!paid) throw Refusal(Status::kConflict, "the sender does not have that much");
}

// What a document may hold beyond who may write it, and how much one player may have others keep for it.
void CheckContent(Transaction& transaction, const Context& context, const Request& request, const Place& place,
                  const std::string& id, const json& fields, bool is_new, size_t size) {
  const Rule& rule = *place.rule;
  const Limits& limits = context.Bounds();
  const std::string sender = fields.value(std::string(rule.senderField), std::string());
  if (rule.holds == Holds::kMessages) {
    const auto members = MembersOf(place.owner);
    if (!AreFriends(transaction, members->first, members->second)) {
      throw Refusal(Status::kForbidden, "a chat is between friends");
    }
  } else {
    if (!transaction.Find("SELECT 1 FROM social_players WHERE id = ?", {place.owner})) {
      throw Refusal(Status::kNotFound, "no such player");
    }
    // Requests, challenges and gifts go to somebody else: never to a player of the sender's own installation.
    if (Owns(transaction, request, place.owner)) throw Refusal(Status::kForbidden, "not to a player of your own");
  }
  if (IsGift(rule)) CheckGift(context, fields);
  if (rule.holds == Holds::kFriendRequests &&
      transaction.Find("SELECT 1 FROM documents WHERE collection = ? AND sender = ? AND id != ?",
                       {place.path, sender, id})) {
    throw Refusal(Status::kConflict, "a request from this player waits already");
  }
  if (is_new) {
    const std::int64_t held =
        std::stoll(transaction.Find("SELECT count(*) FROM documents WHERE collection = ?", {place.path}).value());
    if (held >= limits.documentsPerCollection) throw Refusal(Status::kConflict, "the collection is full");
    // A chat has two senders, so its own bound is theirs.
    const std::int64_t sent =
        rule.holds == Holds::kMessages
            ? 0
            : std::stoll(
                  transaction
                      .Find("SELECT count(*) FROM documents WHERE collection = ? AND sender = ?", {place.path, sender})
                      .value());
    if (sent >= limits.documentsFromOneSender) {
      throw Refusal(Status::kConflict, "the collection holds as much from this sender as it may");
    }
  }
  if (rule.holds != Holds::kMessages) {
    const std::int64_t stored = std::stoll(
        transaction
            .Find("SELECT coalesce(sum(length(fields)), 0) FROM documents WHERE owner = ? AND NOT (collection = ? "
                  "AND id = ?)",
                  {place.owner, place.path, id})
            .value());
    if (stored + static_cast<std::int64_t>(size) > limits.documentBytesPerPlayer) {
      throw Refusal(Status::kConflict, "the player's collections are full");
    }
  }
  if (rule.holds == Holds::kGifts && is_new) PayGift(transaction, context, sender, fields);
}

// A message shows its text as it is: nothing in it may hide or turn the text around it.
void CheckMessage(const Place& place, const json& fields) {
  if (place.rule->holds != Holds::kMessages) return;
  const auto message = fields.find("message");
  if (message != fields.end() &&
      (!message->is_string() || !text::IsShownText(message->get_ref<const std::string&>(), U"\n"))) {
    throw Refusal(Status::kBadRequest, "a message may not hold control, zero-width or direction characters");
  }
}

// "add" makes a document that must be new, "set" makes or replaces one, "update" changes one field of one that is
// there.
Reply Write(const Context& context, const Request& request) {
  const json body = Body(request);
  const Place place = PlaceOf(TextOf(body, "path"));
  const std::string id = DocumentId(body);
  const std::string mode = TextOf(body, "mode");
  Transaction transaction = context.database.Write();
  std::int64_t given = Hold(transaction, place.path);
  const auto stored =
      transaction.Find("SELECT fields FROM documents WHERE collection = ? AND id = ?", {place.path, id});
  json fields;
  const std::optional<json> before = stored ? std::optional(json::parse(*stored)) : std::nullopt;
  const bool chat = place.rule->holds == Holds::kMessages;
  if (mode == "update") {
    if (!stored) {
      // A rule that asks who sent the document has none to ask; whoever may look learns that it is gone.
      Allow(transaction, request, place, place.rule->changes == Who::kSender ? place.rule->reads : place.rule->changes);
      return Reply::Json(json{{"existed", false}, {"revision", RevisionOf(transaction, place.path)}}.dump());
    }
    Allow(transaction, request, place, place.rule->changes, before);
    fields = *before;
    const std::string field = TextOf(body, "field");
    if (field == place.rule->senderField || field == place.rule->partnerField) throw Refusal(Status::kForbidden, "");
    // Either member marks a message seen; only its sender changes what it says.
    if (chat && field != "seenBy" && !SentByCaller(transaction, request, place, *before)) {
      throw Refusal(Status::kForbidden, "");
    }
    fields[field] = Resolved(context, given, body.value("value", json()));
  } else if (mode == "add" || mode == "set") {
    Allow(transaction, request, place, mode == "add" || !stored ? place.rule->adds : place.rule->changes, before);
    if (mode == "add" && stored) throw Refusal(Status::kConflict, "the document is there already");
    if (chat && before && !SentByCaller(transaction, request, place, *before)) throw Refusal(Status::kForbidden, "");
    if (!body.contains("fields") || !body["fields"].is_object())
      throw Refusal(Status::kBadRequest, "'fields' is missing");
    for (const auto& [name, value] : body["fields"].items()) fields[name] = Resolved(context, given, value);
    CheckSender(transaction, request, place, fields);
  } else {
    throw Refusal(Status::kBadRequest, "'mode' is add, set or update");
  }
  CheckMessage(place, fields);
  const std::string text = fields.dump();
  if (text.size() > (chat ? kLargestMessage : kLargestDocument)) {
    throw Refusal(Status::kBadRequest, "the document is too large");
  }
  if (mode != "update") CheckContent(transaction, context, request, place, id, fields, !stored, text.size());
  const std::string sender = fields.value(std::string(place.rule->senderField), std::string());
  transaction.Run(
      "INSERT INTO documents (collection, id, fields, owner, sender) VALUES (?, ?, ?, ?, ?) "
      "ON CONFLICT (collection, id) DO UPDATE SET fields = excluded.fields, sender = excluded.sender",
      {place.path, id, text, place.owner, sender});
  const std::int64_t revision = Touch(transaction, place.path, given);
  transaction.Commit();
  return Reply::Json(json{{"existed", stored.has_value()}, {"revision", revision}}.dump());
}

Reply Remove(const Context& context, const Request& request) {
  const json body = Body(request);
  const Place place = PlaceOf(TextOf(body, "path"));
  const std::string id = DocumentId(body);
  Transaction transaction = context.database.Write();
  Allow(transaction, request, place, place.rule->removes);
  const std::int64_t given = Hold(transaction, place.path);
  // Of deletes of one document at once, through any hosts, only the one that removed it hears that it existed: a
  // gift claimed by deleting it pays once.
  const bool existed =
      transaction.Query("DELETE FROM documents WHERE collection = ? AND id = ? RETURNING id", {place.path, id}).Next();
  const std::int64_t revision = existed ? Touch(transaction, place.path, given) : RevisionOf(transaction, place.path);
  transaction.Commit();
  return Reply::Json(json{{"existed", existed}, {"revision", revision}}.dump());
}

Reply Read(const Context& context, const Request& request) {
  const Place place = PlaceOf(TextOf(Body(request), "path"));
  Transaction transaction = context.database.Read();
  Allow(transaction, request, place, place.rule->reads);
  return Reply::Json(Snapshot(transaction, request, place).dump());
}

// The polls that wait for a change: so many in all, and a few from each address and each installation, so that no
// one caller keeps them from the others.
class Waiting {
 public:
  explicit Waiting(const Limits& limits) : limits_(limits) {}

  // A seat, given back as the poll ends; none if there is no seat for this caller.
  std::shared_ptr<void> Take(const Request& request) {
    const std::lock_guard lock(mutex_);
    int& from_address = by_address_[request.address];
    int& from_installation = by_installation_[request.caller.installation];
    if (all_ >= limits_.waitingPolls || from_address >= limits_.waitingPollsPerAddress ||
        from_installation >= limits_.waitingPollsPerInstallation) {
      Forget(request);
      return nullptr;
    }
    ++all_, ++from_address, ++from_installation;
    return std::shared_ptr<void>(this, [this, request](void*) {
      const std::lock_guard lock(mutex_);
      --all_, --by_address_[request.address], --by_installation_[request.caller.installation];
      Forget(request);
    });
  }

 private:
  void Forget(const Request& request) {
    if (by_address_[request.address] <= 0) by_address_.erase(request.address);
    if (by_installation_[request.caller.installation] <= 0) by_installation_.erase(request.caller.installation);
  }

  const Limits& limits_;
  std::mutex mutex_;
  int all_ = 0;
  std::map<std::string, int> by_address_;
  std::map<std::string, int> by_installation_;
};

// {"watch": {PATH: REVISION}} gives {"changes": {PATH: snapshot}} for the paths that have moved on, as many as fit in
// Limits::replyBytes; the rest are news for the next poll. With "wait" (in milliseconds), a poll that finds nothing
// new waits that long for a change to one of them, made through any host of the database, and answers as soon as one
// commits; without, it answers at once. Only so many polls wait at once, so that they never take every worker; the
// others answer at once.
Reply Poll(const Context& context, Waiting& waiting, const Request& request) {
  const json body = Body(request);
  const auto watch = body.find("watch");
  if (watch == body.end() || !watch->is_object() || watch->size() > kMostWatched) {
    throw Refusal(Status::kBadRequest, "'watch' must map paths to revisions");
  }
  const json wait = body.value("wait", json(0));
  if (!wait.is_number_integer() || wait.get<std::int64_t>() < 0 ||
      wait.get<std::int64_t>() > kLongestWaitMilliseconds) {
    throw Refusal(Status::kBadRequest, fmt::format("'wait' is 0 to {} milliseconds", kLongestWaitMilliseconds));
  }
  const auto changes = [&] {
    Transaction transaction = context.database.Read();
    json changed = json::object();
    std::int64_t bytes = 0;
    for (const auto& [path, known] : watch->items()) {
      const Place place = PlaceOf(path);
      Allow(transaction, request, place, place.rule->reads);
      if (bytes < context.Bounds().replyBytes &&
          (!known.is_number_integer() || RevisionOf(transaction, path) > known.get<std::int64_t>())) {
        json snapshot = Snapshot(transaction, request, place);
        bytes += static_cast<std::int64_t>(snapshot.dump().size());
        if (bytes <= context.Bounds().replyBytes || changed.empty()) changed[path] = std::move(snapshot);
      }
    }
    return changed;
  };

  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait.get<std::int64_t>());
  const std::shared_ptr<void> seat = wait.get<std::int64_t>() > 0 ? waiting.Take(request) : nullptr;
  std::unique_ptr<Notices::Subscription> heard;
  if (seat) {
    std::vector<std::string> paths;
    for (const auto& [path, known] : watch->items()) paths.push_back(path);
    // Before the first look, so that nothing committed after it goes unheard.
    heard = context.database.Subscribe(std::move(paths));
  }
  json changed = changes();
  while (heard && changed.empty() && std::chrono::steady_clock::now() < until && !context.database.IsStopping()) {
    heard->Wait(std::min(until, std::chrono::steady_clock::now() + context.database.Recheck()));
    changed = changes();
  }
  return Reply::Json(json{{"changes", std::move(changed)}}.dump());
}

}  // namespace

void AddDocuments(Router& router, Context context) {
  router.Add("POST", "/documents/write", Access::kInstallation, std::bind_front(Write, context));
  router.Add("POST", "/documents/delete", Access::kInstallation, std::bind_front(Remove, context));
  router.Add("POST", "/documents/read", Access::kInstallation, std::bind_front(Read, context));
  auto waiting = std::make_shared<Waiting>(context.options.limits);
  router.Add("POST", "/documents/poll", Access::kInstallation,
             [context, waiting](const Request& request) { return Poll(context, *waiting, request); });
}

}  // namespace tolv::host
