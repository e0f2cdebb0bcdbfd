/*
 * Looks a name up in the overrides, then the environment, then the settings file, and reads the
 * text found as a string, number or switch. One mutex guards both the overrides and the loading of
 * the defaults, so Defaults must be called with it held.
 */
#include "engine/core/settings.h"

#include <cstdlib>
#include <mutex>

#include "engine/assets/content.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/core/value.h"

namespace tolv::engine {
namespace {

constexpr std::string_view kFile = "settings.yaml";

std::mutex mutex;
Value overrides;

// Read once: a pack that is downloaded and mounted later cannot change a setting.
const Value& Defaults() {
  static Value defaults;
  // Null stands for not loaded: if the file could not be read, the next lookup that gets this far
  // tries again.
  if (!defaults.IsNull()) return defaults;
  if (const auto text = Content::Read(kFile)) {
    Problems problems;
    defaults = Value::ParseYaml(*text, kFile, problems);
    if (!problems.IsEmpty()) Log::Error("{}", problems.Text());
  }
  return defaults;
}

}  // namespace

std::string Settings::Get(std::string_view name) {
  const std::lock_guard lock(mutex);
  if (const Value* value = overrides.Find(name)) return value->Text();
  // The name "volume" asks for TOLV_VOLUME. A variable that is set but empty still wins over the
  // file.
  if (const char* value = std::getenv(("TOLV_" + ToUpper(std::string(name))).c_str())) return value;
  return Defaults()[name].Text();
}

int Settings::GetInt(std::string_view name, int fallback) { return ParseInt(Get(name)).value_or(fallback); }

bool Settings::IsOn(std::string_view name) {
  // Lowered first, so "On" and "TRUE" count too; other text, or none, means off.
  const std::string value = ToLower(Get(name));
  return value == "1" || value == "true" || value == "on" || value == "yes";
}

void Settings::Override(std::string_view name, std::string value) {
  const std::lock_guard lock(mutex);
  overrides.Set(name, std::move(value));
}

void Settings::ClearOverrides() {
  const std::lock_guard lock(mutex);
  overrides = {};
}

}  // namespace tolv::engine
