#pragma once

#include <optional>
#include <string>
#include <string_view>

// The tokens of shared links: a record's JSON, enciphered with the link key and written in Base32.
namespace tolv::services {

std::string ToBase32String(std::string_view bytes);
// Nothing if a character is not of the alphabet.
std::optional<std::string> FromBase32String(std::string_view text);

std::string EncryptString(std::string plainText);
std::optional<std::string> DecryptString(std::string_view token);

// The player who asks to be added as a friend. Nothing for any other link, and for one that names nobody.
std::optional<std::string> FriendOfLink(std::string_view link);
// The code that the host gave that player for its friend link, which lets the one who follows the link befriend it;
// empty if the link holds none.
std::string FriendLinkCodeOf(std::string_view link);

}  // namespace tolv::services
