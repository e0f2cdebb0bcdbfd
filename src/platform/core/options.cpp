/*
 * Builds the options from the caller's data path and host, then lets settings override them.
 */
#include "platform/core/options.h"

#include "engine/core/settings.h"
#include "engine/core/strings.h"

namespace tolv::platform {

using engine::Settings;

Options Options::FromSettings(std::filesystem::path data, std::string embedded_host) {
  Options options{.data = std::move(data), .host = std::move(embedded_host)};
  const std::pair<const char*, std::string*> texts[] = {
      {"host", &options.host},
      {"packs_first", &options.firstPacks},
      {"packs_second", &options.secondPacks},
      {"packs_first_regional", &options.firstPacksRegional},
      {"packs_second_regional", &options.secondPacksRegional},
      {"user_key", &options.userKey},
      {"user_name", &options.userName},
      {"store_page", &options.storePage},
  };
  for (const auto& [name, field] : texts) {
    // An empty setting leaves the field as it was, so the embedded host stays unless "host" is
    // set.
    if (std::string value = Settings::Get(name); !value.empty()) *field = std::move(value);
  }
  options.offline = Settings::IsOn("offline");
  // Text that is not a number counts as 0, and only a value above 0 replaces the default stall
  // time.
  if (const float seconds = engine::ParseFloat(Settings::Get("web_stall_seconds")).value_or(0); seconds > 0) {
    options.stallSeconds = seconds;
  }
  return options;
}

}  // namespace tolv::platform
