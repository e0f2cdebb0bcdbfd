#pragma once

#include <ctime>
#include <functional>
#include <string>

#include "host/http/router.h"
#include "host/store/database.h"

namespace tolv::host {

enum class Grant { kUserSession, kAccountSession, kCode };

// Knows who a caller is and what it owns. Every check throws a Refusal: 401 for proof that is missing or unknown,
// 403 for what belongs to somebody else.
class Identity {
 public:
  Identity(Database& database, std::function<std::time_t()> now);

  Caller Admit(const Request& request, Access access);

  // A new token that stands for `player`, good only together with the installation's secret.
  std::string Issue(Transaction& transaction, Grant kind, const std::string& installation, const std::string& player);
  // Uses up a one-time code and gives its user.
  std::string Redeem(Transaction& transaction, const std::string& installation, const std::string& code);

  // Forms name their player in a field. Whatever hands out a player id records its owner, and whatever takes one
  // checks it.
  static void AddOwner(Transaction& transaction, const std::string& installation, const std::string& player);
  static void RequireOwner(Transaction& transaction, const std::string& installation, const std::string& player);
  static bool Owns(Transaction& transaction, const std::string& installation, const std::string& player);

 private:
  std::string Holder(Transaction& transaction, Grant kind, const std::string& installation, const std::string& token);

  Database& database_;
  std::function<std::time_t()> now_;
};

// SHA-256 in lower-case hex.
std::string Hash(std::string_view text);
std::string RandomHex(int bytes);

}  // namespace tolv::host
