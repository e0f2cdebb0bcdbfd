// Score boards. Users and accounts each have their own set; a board holds every player's best score.

#include <nlohmann/json.hpp>

#include "host/services/services.h"

namespace tolv::host {
namespace {

using nlohmann::json;

constexpr std::int64_t kDefaultPage = 10;
constexpr std::int64_t kLargestPage = 1000;
constexpr size_t kLongestMetadata = 1024;
// Whole scores up to here are exact in a double, which holds integers exactly up to 2^53, about
// 9e15.
constexpr double kLargestScore = 1e15;

// What differs between the two sets of boards. The best score has position 0 in both, which is
// shown as rank 1 to users and rank 0 to accounts.
struct Service {
  const char* prefix;
  Access access;
  std::int64_t firstRank;
  Sql entry;   // the columns that Entry reads, by serial
  Sql player;  // the player's own row, held while its scores change
};

constexpr Service kServices[] = {
    {"/user/", Access::kUser, 1,
     "SELECT player, name, score, metadata, updated FROM scores JOIN users ON id = player WHERE serial = ?",
     "SELECT 1 FROM users WHERE id = ?"},
    {"/account/", Access::kAccount, 0,
     "SELECT player, name, score, metadata, updated FROM scores JOIN accounts ON id = player WHERE serial = ?",
     "SELECT 1 FROM accounts WHERE id = ?"},
};

// One board during one request. Positions count from 0.
class Board {
 public:
  // The prefix is part of the key, so boards of the same name for users and accounts stay apart.
  // The board keeps references, so the transaction and service must outlive it.
  Board(Transaction& transaction, const Service& service, const std::string& name)
      : transaction_(transaction), service_(service), key_(service.prefix + name) {}

  void Add(const std::string& player, double score, const std::string& metadata, std::int64_t now) {
    // Level boards hold times, where less is better; the others hold points or counts.
    const double standing = key_.ends_with("_MiniGame") || key_.ends_with("_Total") ? -score : score;
    // Removes the stored score if it is strictly worse, and the insert then fills the gap. With a
    // time of 50 stored, 45 replaces it; for 55 or another 50 nothing is deleted, the insert meets
    // the old row, and that row keeps its metadata and time.
    transaction_.Run("DELETE FROM scores WHERE board = ? AND player = ? AND standing > ?", {key_, player, standing});
    transaction_.Run(
        "INSERT INTO scores (board, player, standing, score, metadata, updated) VALUES (?, ?, ?, ?, ?, ?) "
        "ON CONFLICT (board, player) DO NOTHING",
        {key_, player, standing, score, metadata, now});
  }

  // The order here, standing and then serial, must match the counting in EntryOf, or a player's
  // rank would differ between the two. Beyond the last score the page is empty.
  json Page(std::int64_t first, std::int64_t count) {
    json entries = json::array();
    Rows rows = transaction_.Query(
        "SELECT serial FROM scores WHERE board = ? ORDER BY standing, serial LIMIT ? OFFSET ?", {key_, count, first});
    for (std::int64_t position = first; rows.Next(); ++position) entries.push_back(Entry(rows.Integer(0), position));
    return entries;
  }

  // Null if the player has no score.
  json EntryOf(const std::string& player) {
    // The position is the number of players with a better standing, summed from standings, plus
    // those level with a lower serial. Three better and one such tie give position 4: rank 5 for a
    // user, 4 for an account. It is right only while standings agrees with scores.
    Rows own = transaction_.Query(
        "SELECT serial, (SELECT coalesce(sum(players), 0) FROM standings WHERE board = ?1 AND standing < own.standing) "
        "+ "
        "(SELECT count(*) FROM scores WHERE board = ?1 AND standing = own.standing AND serial < own.serial) "
        "FROM scores AS own WHERE board = ?1 AND player = ?2",
        {key_, player});
    return own.Next() ? Entry(own.Integer(0), own.Integer(1)) : json();
  }

 private:
  json Entry(std::int64_t serial, std::int64_t position) {
    Rows row = transaction_.Query(service_.entry, {serial});
    // The join yields no row if the player is gone. The router answers this with status 500, as it
    // is no Refusal.
    if (!row.Next()) throw std::runtime_error("a score has no player");
    json entry;
    entry["player"] = row.Text(0);
    entry["name"] = row.Text(1);
    entry["score"] = row.Number(2);
    entry["metadata"] = row.Text(3);
    entry["updated"] = row.Integer(4);
    entry["rank"] = position + service_.firstRank;
    return entry;
  }

  Transaction& transaction_;
  const Service& service_;
  std::string key_;
};

// Input is checked before the transaction opens, so a bad request takes no lock. The reply holds
// the player's best score, which may not be the one just sent.
Reply AddScore(const Context& context, const Service& service, const Request& request) {
  const double score = request.Number("score");
  if (score < 0 || score > kLargestScore) throw Refusal(Status::kBadRequest, "'score' is out of range");
  const std::string metadata = request.Text("metadata", kLongestMetadata);
  Transaction transaction = context.database.Write();
  // One score of a player at a time, so that its boards are counted, and a better score is never lost to a worse one
  // sent at once.
  transaction.Lock(service.player, {request.caller.player}).Next();
  Board board(transaction, service, request.name);
  // The limit counts the player's rows over all boards and applies only to a board where the
  // player has none, so known boards can still be improved.
  if (board.EntryOf(request.caller.player).is_null() &&
      transaction.Find("SELECT 1 FROM scores WHERE player = ? LIMIT 1 OFFSET ?",
                       {request.caller.player, std::int64_t{context.options.limits.boardsPerPlayer - 1}})) {
    throw Refusal(Status::kConflict, "too many boards");
  }
  board.Add(request.caller.player, score, metadata, context.Now());
  // Read before the commit, so the rank includes this write and belongs to the same transaction.
  const json entry = board.EntryOf(request.caller.player);
  transaction.Commit();
  return Reply::Json(entry.dump());
}

json Select(Board& board, const Service& service, const Request& request) {
  const std::int64_t count = request.Integer("count", 1, kLargestPage, kDefaultPage);
  const std::string view = request.Text("view", 16);
  if (view.empty() || view == "top") return board.Page(0, count);
  if (view != "around" && view != "friends") throw Refusal(Status::kBadRequest, "'view' is top, around or friends");

  json own = board.EntryOf(request.caller.player);
  // Without a score there is no place to centre on, so both views are empty.
  if (own.is_null()) return json::array();
  // Turns the shown rank back into a position from 0, as Page expects.
  const std::int64_t position = own["rank"].get<std::int64_t>() - service.firstRank;
  // The host keeps no friendships, so a player's circle is the player alone.
  if (view == "friends") own["rank"] = service.firstRank;
  if (view == "friends" || count == 1) return json::array({own});
  // Position 7 with count 5 starts at 5 and shows 5 to 9. Position 1 with count 10 would start at
  // -4, so it is raised to 0. Near the end the page is just shorter.
  return board.Page(std::max<std::int64_t>(0, position - count / 2), count);
}

Reply ListScores(const Context& context, const Service& service, const Request& request) {
  json reply;
  {
    // The inner block ends the transaction before the reply is written out as text.
    Transaction transaction = context.database.Read();
    Board board(transaction, service, request.name);
    reply["entries"] = Select(board, service, request);
  }
  return Reply::Json(reply.dump());
}

}  // namespace

void AddBoards(Router& router, Context context) {
  for (const Service& service : kServices) {
    const std::string path = std::string(service.prefix) + "boards/*";
    // bind_front copies the service and context into the handler, so they last as long as the
    // route.
    router.Add("POST", path, service.access, std::bind_front(AddScore, context, service));
    router.Add("GET", path, service.access, std::bind_front(ListScores, context, service));
  }
}

}  // namespace tolv::host
