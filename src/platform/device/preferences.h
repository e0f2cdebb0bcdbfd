#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/value.h"

namespace tolv::platform {

// A small key-value store. Every change is on disk when the call returns. A key of another type reads as the fallback.
class Preferences {
 public:
  explicit Preferences(std::filesystem::path file);

  bool Has(std::string_view key) const { return values_.Has(key); }
  int GetInt(std::string_view key, int fallback = 0) const { return values_[key].AsInt(fallback); }
  float GetFloat(std::string_view key, float fallback = 0) const { return values_[key].AsFloat(fallback); }
  std::string GetString(std::string_view key, std::string fallback = "") const;

  void SetInt(std::string_view key, int value) { Set(key, value); }
  void SetFloat(std::string_view key, float value) { Set(key, value); }
  void SetString(std::string_view key, std::string value) { Set(key, std::move(value)); }
  void Remove(std::string_view key);
  void Clear();

 private:
  void Set(std::string_view key, engine::Value value);
  void Save() const;

  std::filesystem::path file_;
  engine::Value values_ = engine::Value::Map();
};

}  // namespace tolv::platform
