/*
 * Fills the missing tail of a list of links from a pattern in the settings.
 */
#include "minigames/core/walkthroughs.h"

#include <fmt/format.h>

#include "engine/core/settings.h"

namespace tolv::minigames {

void FillWalkthroughLinks(std::vector<std::string>& links, int state, int levels) {
  const std::string pattern = engine::Settings::Get("minigame_walkthrough_link");
  // Starts after the links already there; levels count from 1 in the link, and without a pattern
  // the new entries are empty.
  for (int level = static_cast<int>(links.size()); level < levels; ++level)
    links.push_back(pattern.empty() ? std::string() : fmt::format(fmt::runtime(pattern), state, level + 1));
}

}  // namespace tolv::minigames
