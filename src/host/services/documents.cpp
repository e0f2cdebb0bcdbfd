// The document store: collections of JSON documents at paths such as "TolvFriendRequest/PLAYER/Requests", each
// changed only as the rule of its kind allows, and a poll that tells a client which of the collections it watches
// have changed since it last looked. docs/social.md describes the requests and how to add a kind of collection.

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <nlohmann/json.hpp>
#include <optional>

#include "host/services/services.h"

namespace tolv::host {
namespace {

using nlohmann::json;

constexpr size_t kLongestSegment = 128;
constexpr size_t kLargestDocument = 64 << 10;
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

// A kind of collection: a path of three segments whose middle one is the player who owns it, or for a chat the two.
struct Rule {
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
    {"TolvFriendRequest", "Requests", Who::kAnyPlayer, Who::kOwner, Who::kOwner, Who::kNobody, "SenderPlayerID", ""},
    {"TolvPlayerChallenges", "Challenges", Who::kAnyPlayer, Who::kOwnerOrSender, Who::kOwner, Who::kSender,
     "ChallengerID", ""},
    {"TolvChat", "messages", Who::kMember, Who::kMember, Who::kMember, Who::kMember, "senderId", "receiverId"},
    {"TolvPlayers", "Sharing", Who::kFriendOfOwner, Who::kOwner, Who::kOwner, Who::kNobody, "senderId", ""},
    {"TolvPlayers", "Requests", Who::kFriendOfOwner, Who::kOwner, Who::kOwner, Who::kNobody, "senderId", ""},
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
    fields[field] = Resolved(context, given, body.value("value", json()));
  } else if (mode == "add" || mode == "set") {
    Allow(transaction, request, place, mode == "add" || !stored ? place.rule->adds : place.rule->changes, before);
    if (mode == "add" && stored) throw Refusal(Status::kConflict, "the document is there already");
    if (!body.contains("fields") || !body["fields"].is_object())
      throw Refusal(Status::kBadRequest, "'fields' is missing");
    for (const auto& [name, value] : body["fields"].items()) fields[name] = Resolved(context, given, value);
    CheckSender(transaction, request, place, fields);
  } else {
    throw Refusal(Status::kBadRequest, "'mode' is add, set or update");
  }
  const std::string text = fields.dump();
  if (text.size() > kLargestDocument) throw Refusal(Status::kBadRequest, "the document is too large");
  transaction.Run(
      "INSERT INTO documents (collection, id, fields) VALUES (?, ?, ?) "
      "ON CONFLICT (collection, id) DO UPDATE SET fields = excluded.fields",
      {place.path, id, text});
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

// {"watch": {PATH: REVISION}} gives {"changes": {PATH: snapshot}} for the paths that have moved on. With "wait" (in
// milliseconds), a poll that finds nothing new waits that long for a change to one of them, made through any host of
// the database, and answers as soon as one commits; without, it answers at once. Only so many polls wait at once, so
// that they never take every worker; the others answer at once.
Reply Poll(const Context& context, std::atomic<int>& waiting, const Request& request) {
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
    for (const auto& [path, known] : watch->items()) {
      const Place place = PlaceOf(path);
      Allow(transaction, request, place, place.rule->reads);
      if (!known.is_number_integer() || RevisionOf(transaction, path) > known.get<std::int64_t>()) {
        changed[path] = Snapshot(transaction, request, place);
      }
    }
    return changed;
  };

  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait.get<std::int64_t>());
  // A seat among the polls that wait, given back however the poll ends.
  const std::unique_ptr<std::atomic<int>, void (*)(std::atomic<int>*)> seat(
      wait.get<std::int64_t>() > 0 ? &waiting : nullptr, [](std::atomic<int>* taken) { --*taken; });
  std::unique_ptr<Notices::Subscription> heard;
  if (seat && ++waiting <= context.options.limits.waitingPolls) {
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
  auto waiting = std::make_shared<std::atomic<int>>(0);
  router.Add("POST", "/documents/poll", Access::kInstallation,
             [context, waiting](const Request& request) { return Poll(context, *waiting, request); });
}

}  // namespace tolv::host
