#pragma once

#include <optional>
#include <string>

#include "data/chapters.h"

namespace tolv::services {

// The walkthrough videos of the story chapters 1 to 39, in a default set and a regional one, by a level's walkthrough
// number in its chapter (chapters 3 and 5 continue the lists of 2 and 4). Nothing for a chapter or number without a
// video; the reason is logged.
std::optional<std::string> GetLink(int level, data::EnumLevelCategory category);
// The same with the set chosen: it does not fall back on the other one.
std::optional<std::string> GetLink(int level, data::EnumLevelCategory category, bool regional);

}  // namespace tolv::services
