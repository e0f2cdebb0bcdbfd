#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/describe.h"

namespace tolv::data {

// One described record as an encrypted JSON file: the form of every save of the game. A write replaces the file in one
// step, and a file that cannot be read is moved aside, so that no save is ever lost to a later write.
class RecordFile {
 public:
  enum class LoadResult { kLoaded, kMissing, kDamaged };
  // The warnings to log; {0} stands for the reason.
  struct FailureTexts {
    std::string_view write;
    std::string_view read;
  };

  explicit RecordFile(std::filesystem::path path, FailureTexts texts = {"Failed to save {0}", "Failed to load {0}"})
      : path_(std::move(path)), texts_(texts) {}

  // Waiting for the disk would hold up the picture, so while a frame is made the writes wait for its end, when
  // WriteHeld hands each file's last record to a writer of their own, which writes them in turn while the next frames
  // are made. Reading, finding or deleting a file, or writing one outside a frame, first waits for what is handed
  // over; so does the process's end.
  static void HoldWrites();
  static void WriteHeld();
  // Writes what is held and waits until everything handed over is written.
  static void Flush();
  // At once, whatever is held or handed over.
  bool WriteNow(const std::string& bytes) const;

  const std::filesystem::path& Path() const { return path_; }
  bool Exists() const;
  // False if there was nothing to delete.
  bool Delete() const;

  // Makes missing folders.
  template <class Record>
  bool Save(const Record& record) const {
    std::string json;
    json.reserve(kRoomForGameRecord);
    engine::AppendJson(record, json);
    return Write(std::move(json));
  }

  // Members that the file lacks take the values of a fresh record. Only kLoaded changes `record`.
  template <class Record>
  LoadResult Load(Record& record) const {
    return Read([&record](std::string_view json) {
      Record loaded{};
      if (!engine::FromJson(json, loaded)) return false;
      record = std::move(loaded);
      return true;
    });
  }

 public:
  // A file beyond this is damaged and is not read: a long-played game record takes less than a tenth of it.
  static constexpr std::uintmax_t kLargestFile = 4 << 20;

 private:
  // Growing a buffer to this size step by step takes longer than filling it.
  static constexpr std::size_t kRoomForGameRecord = 300 << 10;

  bool Write(std::string json) const;
  LoadResult Read(const std::function<bool(std::string_view json)>& parse) const;
  void Report(std::string_view text, std::string_view reason) const;

  std::filesystem::path path_;
  FailureTexts texts_;
};

}  // namespace tolv::data
