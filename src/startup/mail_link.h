#pragma once

#include <string>

namespace tolv::startup {

// The mailto address of a feedback mail with its subject and form filled in. Empty while no support address is set.
std::string FeedbackMailLink();

}  // namespace tolv::startup
