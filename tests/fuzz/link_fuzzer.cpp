// Any bytes as a deep link, and as the record inside its token, since everybody has the link key.

#include "fuzz/fuzzer.h"
#include "platform/web/address.h"
#include "services/link_token.h"

namespace tolv::fuzz {

std::vector<std::string> Seeds() {
  const std::string record = R"({"playerId":"p7"})";
  return {record, "tolv://open?addfriends=" + services::EncryptString(record) + "&from=mail"};
}

void Run(std::string_view input) {
  const std::string token = services::EncryptString(std::string(input));
  Require(services::DecryptString(token) == input, "a token gives back what went in");

  for (const std::string& link : {std::string(input), "tolv://open?addfriends=" + token}) {
    const std::optional<std::string> player = services::FriendOfLink(link);
    if (!player) continue;
    Require(!player->empty(), "a friend has an id");
    Require(platform::EncodeForm({{"id", *player}}).find_first_of("&\r\n") == std::string::npos, "an id is one field");
  }
}

}  // namespace tolv::fuzz
