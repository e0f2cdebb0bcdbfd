#pragma once

#include <string>
#include <string_view>

namespace tolv::engine {

// Keys, addresses and ids that differ by installation. The defaults are in content/settings.yaml, which must be
// mounted; the environment overrides `save_key` as TOLV_SAVE_KEY.
class Settings {
 public:
  // Empty if the name is nowhere set.
  static std::string Get(std::string_view name);
  static int GetInt(std::string_view name, int fallback = 0);
  // "1", "true", "on" and "yes" are on.
  static bool IsOn(std::string_view name);

  // For tools and tests: holds over both the file and the environment.
  static void Override(std::string_view name, std::string value);
  static void ClearOverrides();
};

}  // namespace tolv::engine
