/*
 * Recognises callers by the hash of their installation secret, and ties tokens and players to that
 * hash. Tokens are stored only as hashes, so a lookup hashes what the caller sent and compares.
 * Issuing writes a grant that `Holder` later checks, both for admission and for redeeming a code.
 * Ownership of players is kept apart, in its own table. Whatever is written here lasts only if the
 * caller commits the transaction it passed in.
 */
#include "host/store/identity.h"

#include <fmt/format.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>
#include <vector>

namespace tolv::host {
namespace {

constexpr size_t kShortestSecret = 32;
constexpr int kTokenBytes = 32;
constexpr std::time_t kCodeSeconds = 600;
// Sign-ins may overlap, so a new token does not end the one before it; only the oldest are dropped.
constexpr std::int64_t kGrantsKept = 16;

// Indexed by the enum's value, so the order must follow `Grant`. The names are stored in the rows
// of grants, and changing one would leave its existing rows unfound.
std::string_view NameOf(Grant kind) {
  constexpr std::array kNames = {"user", "account", "code"};
  return kNames[static_cast<size_t>(kind)];
}

}  // namespace

std::string Hash(std::string_view text) {
  std::array<unsigned char, SHA256_DIGEST_LENGTH> digest;
  SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest.data());
  return fmt::format("{:02x}", fmt::join(digest, ""));
}

std::string RandomHex(int bytes) {
  std::vector<unsigned char> random(bytes);
  // The buffer starts as zeroes, so going on after a failure would give a predictable token.
  if (RAND_bytes(random.data(), bytes) != 1) throw std::runtime_error("no source of random bytes");
  return fmt::format("{:02x}", fmt::join(random, ""));
}

// The clock both stamps grants and measures their age, so it must keep to one time scale.
Identity::Identity(Database& database, std::function<std::time_t()> now) : database_(database), now_(std::move(now)) {}

Caller Identity::Admit(const Request& request, Access access) {
  if (access == Access::kAnyone) return {};
  // An installation needs no row of its own: a secret that is long enough names one by its hash.
  if (request.secret.size() < kShortestSecret) throw Refusal(Status::kUnauthorized, "no installation secret");
  Caller caller{.installation = Hash(request.secret)};
  if (access != Access::kInstallation) {
    // Every level that gets here and is not `kUser` asks for an account session, which a new level
    // would do too.
    const Grant kind = access == Access::kUser ? Grant::kUserSession : Grant::kAccountSession;
    Transaction transaction = database_.Read();
    caller.player = Holder(transaction, kind, caller.installation, request.session);
  }
  return caller;
}

std::string Identity::Issue(Transaction& transaction, Grant kind, const std::string& installation,
                            const std::string& player) {
  const std::string token = RandomHex(kTokenBytes);
  transaction.Run("INSERT INTO grants (token_hash, kind, installation, player, issued) VALUES (?, ?, ?, ?, ?)",
                  {Hash(token), NameOf(kind), installation, player, std::int64_t{now_()}});
  // Counted from the newest, OFFSET 16 lands on the 17th grant of this installation and kind, and
  // that one and all older go. With 16 or fewer the subquery is NULL, the comparison is never
  // true, and nothing is deleted.
  transaction.Run(
      "DELETE FROM grants WHERE installation = ?1 AND kind = ?2 AND serial <= "
      "(SELECT serial FROM grants WHERE installation = ?1 AND kind = ?2 ORDER BY serial DESC LIMIT 1 OFFSET ?3)",
      {installation, NameOf(kind), kGrantsKept});
  return token;
}

std::string Identity::Redeem(Transaction& transaction, const std::string& installation, const std::string& code) {
  // The deletion below goes by hash alone, so kind, age and installation must be checked first.
  const std::string user = Holder(transaction, Grant::kCode, installation, code);
  // Whoever deletes it redeems it: of two redemptions at once, the other finds it gone.
  if (!transaction.Query("DELETE FROM grants WHERE token_hash = ? RETURNING serial", {Hash(code)}).Next()) {
    throw Refusal(Status::kUnauthorized, "the code is not valid");
  }
  return user;
}

std::string Identity::Holder(Transaction& transaction, Grant kind, const std::string& installation,
                             const std::string& token) {
  Rows grant = transaction.Query("SELECT installation, player, issued FROM grants WHERE token_hash = ? AND kind = ?",
                                 {Hash(token), NameOf(kind)});
  // The row must be fetched before its time is read. A code issued at 1000 still works at 1600 and
  // is refused from 1601; sessions have no age limit here.
  if (!grant.Next() || (kind == Grant::kCode && now_() - grant.Integer(2) > kCodeSeconds)) {
    throw Refusal(Status::kUnauthorized, kind == Grant::kCode ? "the code is not valid" : "not signed in");
  }
  if (grant.Text(0) != installation) throw Refusal(Status::kForbidden, "the token belongs to another installation");
  return grant.Text(1);
}

void Identity::AddOwner(Transaction& transaction, const std::string& installation, const std::string& player) {
  // A row that would clash with one already there is skipped without an error, so callers need not
  // look first.
  transaction.Run("INSERT INTO owners (player, installation) VALUES (?, ?) ON CONFLICT DO NOTHING",
                  {player, installation});
}

bool Identity::Owns(Transaction& transaction, const std::string& installation, const std::string& player) {
  return transaction.Find("SELECT 1 FROM owners WHERE player = ? AND installation = ?", {player, installation})
      .has_value();
}

// Reads through the caller's transaction, so an owner added earlier in it already counts. A player
// that does not exist is refused just like one that belongs to somebody else.
void Identity::RequireOwner(Transaction& transaction, const std::string& installation, const std::string& player) {
  if (!Owns(transaction, installation, player)) {
    throw Refusal(Status::kForbidden, "not your player");
  }
}

}  // namespace tolv::host
