#include "data/record_file.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "data/save_cipher.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"

namespace tolv::data {
namespace {

struct Held {
  RecordFile file;
  std::string bytes;
};

// Only between HoldWrites and WriteHeld, within one frame.
std::mutex heldMutex;
bool holding = false;
bool writing = false;
std::vector<Held> held;

}  // namespace

void RecordFile::HoldWrites() {
  const std::lock_guard lock(heldMutex);
  holding = true;
}

void RecordFile::WriteHeld() {
  {
    const std::lock_guard lock(heldMutex);
    holding = false;
  }
  WriteWhatIsHeld();
}

void RecordFile::WriteWhatIsHeld() {
  std::unique_lock lock(heldMutex);
  // One read by a listener to the log while these are written sees the files as they stand.
  if (std::exchange(writing, true)) return;
  while (!held.empty()) {
    const Held next = std::move(held.front());
    held.erase(held.begin());
    lock.unlock();
    next.file.WriteNow(next.bytes);
    lock.lock();
  }
  writing = false;
}

bool RecordFile::Exists() const {
  WriteWhatIsHeld();
  std::error_code ignored;
  return std::filesystem::exists(path_, ignored);
}

bool RecordFile::Delete() const {
  WriteWhatIsHeld();
  std::error_code ignored;
  return std::filesystem::remove(path_, ignored);
}

bool RecordFile::Write(std::string json) const {
  std::string bytes = SaveCipher::FromSettings().Encrypt(std::move(json));
  {
    const std::lock_guard lock(heldMutex);
    if (holding) {
      // In the order of their last writes, so that a record that a later one empties, as a completed level's, goes
      // after that.
      std::erase_if(held, [&](const Held& each) { return each.file.path_ == path_; });
      held.push_back({*this, std::move(bytes)});
      return true;
    }
  }
  return WriteNow(bytes);
}

bool RecordFile::WriteNow(const std::string& bytes) const {
  if (engine::ReplaceFile(path_, bytes)) return true;
  Report(texts_.write, "the file cannot be written");
  return false;
}

RecordFile::LoadResult RecordFile::Read(const std::function<bool(std::string_view)>& parse) const {
  // A mistyped key must stop here, before it makes every sound file look damaged.
  const SaveCipher cipher = SaveCipher::FromSettings();
  if (!Exists()) return LoadResult::kMissing;  // Which writes what is held.

  std::error_code unknown;
  const bool too_large = std::filesystem::file_size(path_, unknown) > kLargestFile && !unknown;
  const std::optional<std::string> bytes = too_large ? std::nullopt : engine::ReadFile(path_);
  const std::optional<std::string> json = bytes ? cipher.Decrypt(*bytes) : std::nullopt;
  if (json && parse(*json)) return LoadResult::kLoaded;

  std::string reason = too_large ? "it is larger than any record"
                       : !bytes  ? "it cannot be read"
                       : !json   ? "it cannot be decrypted"
                                 : "it holds no such record";
  if (const auto kept = engine::MoveAside(path_)) reason += "; kept as " + kept->filename().string();
  Report(texts_.read, reason);
  return LoadResult::kDamaged;
}

void RecordFile::Report(std::string_view text, std::string_view reason) const {
  engine::Log::Warning("{}",
                       engine::ReplaceAll(std::string(text), "{0}", fmt::format("{}: {}", path_.string(), reason)));
}

}  // namespace tolv::data
