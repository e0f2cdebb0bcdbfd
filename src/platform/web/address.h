#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tolv::platform {

// Fields in order; a name may come twice.
using Form = std::vector<std::pair<std::string, std::string>>;

// Escapes all but letters, digits and "-._~", so that the text stays one value or one path component.
std::string EscapeComponent(std::string_view text);
// Escapes only what no address may hold (blanks, control characters, quotes, other scripts).
std::string EscapeAddress(std::string_view address);
// "a=1&b=2"
std::string EncodeForm(const Form& form);

// Whether a web address names this machine.
bool IsLoopback(const std::string& address);

}  // namespace tolv::platform
