#pragma once

#include <string>
#include <string_view>

namespace tolv::startup {

// A mail to the support address. Both are empty while no such address is set.
std::string MailLink(std::string_view subject, std::string_view body);
std::string FeedbackMailLink();

}  // namespace tolv::startup
