#include "data/record_file.h"

#include "data/save_cipher.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"

namespace tolv::data {

bool RecordFile::Exists() const {
  std::error_code ignored;
  return std::filesystem::exists(path_, ignored);
}

bool RecordFile::Delete() const {
  std::error_code ignored;
  return std::filesystem::remove(path_, ignored);
}

bool RecordFile::Write(std::string json) const {
  if (engine::ReplaceFile(path_, SaveCipher::FromSettings().Encrypt(std::move(json)))) return true;
  Report(texts_.write, "the file cannot be written");
  return false;
}

RecordFile::LoadResult RecordFile::Read(const std::function<bool(std::string_view)>& parse) const {
  // A mistyped key must stop here, before it makes every sound file look damaged.
  const SaveCipher cipher = SaveCipher::FromSettings();
  if (!Exists()) return LoadResult::kMissing;

  const std::optional<std::string> bytes = engine::ReadFile(path_);
  const std::optional<std::string> json = bytes ? cipher.Decrypt(*bytes) : std::nullopt;
  if (json && parse(*json)) return LoadResult::kLoaded;

  std::string reason = !bytes ? "it cannot be read" : !json ? "it cannot be decrypted" : "it holds no such record";
  if (const auto kept = engine::MoveAside(path_)) reason += "; kept as " + kept->filename().string();
  Report(texts_.read, reason);
  return LoadResult::kDamaged;
}

void RecordFile::Report(std::string_view text, std::string_view reason) const {
  engine::Log::Warning("{}",
                       engine::ReplaceAll(std::string(text), "{0}", fmt::format("{}: {}", path_.string(), reason)));
}

}  // namespace tolv::data
