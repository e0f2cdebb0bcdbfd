/*
 * Reads the whole file once, answers from memory and rewrites the whole file after a change.
 */
#include "platform/device/preferences.h"

#include "engine/core/files.h"

namespace tolv::platform {

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {
  // No file is made until the first change.
  if (!std::filesystem::exists(file_)) return;
  auto stored = engine::Value::ParseJson(engine::ReadFile(file_).value_or(""));
  if (stored && stored->IsMap()) {
    values_ = std::move(*stored);
  } else {
    // Moved away because the next Save would overwrite it; the store then starts empty.
    engine::MoveAside(file_);
  }
}

std::string Preferences::GetString(std::string_view key, std::string fallback) const {
  const engine::Value& value = values_[key];
  return value.IsString() ? value.Text() : fallback;
}

void Preferences::Set(std::string_view key, engine::Value value) {
  values_.Set(key, std::move(value));
  Save();
}

void Preferences::Remove(std::string_view key) {
  // Removing a key that is not there leaves the disk alone.
  if (!values_.Take(key).IsNull()) Save();
}

void Preferences::Clear() {
  values_ = engine::Value::Map();
  Save();
}

void Preferences::Save() const { engine::ReplaceFile(file_, values_.ToJson()); }

}  // namespace tolv::platform
