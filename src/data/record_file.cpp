#include "data/record_file.h"

#include <pthread.h>
#include <algorithm>

#include <condition_variable>
#include <mutex>
#include <thread>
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

// Puts a write after the others, in place of an earlier one to the same file: the files are written in the order of
// their last writes, so that a record that a later one empties, as a completed level's, goes after that.
void Queue(std::vector<Held>& queue, Held write) {
  std::erase_if(queue, [&](const Held& each) { return each.file.Path() == write.file.Path(); });
  queue.push_back(std::move(write));
}

// The frame's writes, held until its end, and the writes handed to the writer, which makes them one after the other
// on a thread of its own so that no frame waits for the disk.
struct Writer {
  std::mutex mutex;
  std::condition_variable wake, idle;
  bool holding = false;
  std::vector<Held> held;
  std::vector<Held> queue;
  bool busy = false;
  bool stop = false;
  std::thread* thread = nullptr;  // Left behind, not joined, by a forked process, which has no such thread.
  std::thread::id threadId;

  Writer() {
    pthread_atfork([] { Get().mutex.lock(); }, [] { Get().mutex.unlock(); },
                   [] {
                     // The parent makes its own writes; the child starts with none and a writer of its own.
                     Writer& writer = Get();
                     writer.queue.clear();
                     writer.busy = false;
                     writer.thread = nullptr;
                     writer.threadId = {};
                     writer.mutex.unlock();
                   });
  }
  // What is handed over is written before the process ends.
  ~Writer() {
    std::unique_lock lock(mutex);
    idle.wait(lock, [&] { return !thread || (queue.empty() && !busy); });
    stop = true;
    wake.notify_all();
    lock.unlock();
    if (thread) thread->join();
  }

  static Writer& Get() {
    static Writer writer;
    return writer;
  }

  // With the lock held.
  void Hand(std::vector<Held>& writes) {
    for (Held& write : writes) Queue(queue, std::move(write));
    writes.clear();
    if (queue.empty()) return;
    if (!thread) {
      thread = new std::thread([this] { Run(); });
      threadId = thread->get_id();
    }
    wake.notify_all();
  }

  void Run() {
    std::unique_lock lock(mutex);
    while (true) {
      wake.wait(lock, [&] { return stop || !queue.empty(); });
      if (queue.empty()) return;
      const Held next = std::move(queue.front());
      queue.erase(queue.begin());
      busy = true;
      lock.unlock();
      next.file.WriteNow(next.bytes);
      lock.lock();
      busy = false;
      if (queue.empty()) idle.notify_all();
    }
  }
};

}  // namespace

void RecordFile::HoldWrites() {
  Writer& writer = Writer::Get();
  const std::lock_guard lock(writer.mutex);
  writer.holding = true;
}

void RecordFile::WriteHeld() {
  Writer& writer = Writer::Get();
  const std::lock_guard lock(writer.mutex);
  writer.holding = false;
  writer.Hand(writer.held);
}

void RecordFile::Flush() {
  Writer& writer = Writer::Get();
  std::unique_lock lock(writer.mutex);
  // A listener to the log that reads a file while the writer reports a failure sees the files as they stand.
  if (std::this_thread::get_id() == writer.threadId) return;
  writer.Hand(writer.held);
  writer.idle.wait(lock, [&] { return writer.queue.empty() && !writer.busy; });
}

bool RecordFile::Exists() const {
  Flush();
  std::error_code ignored;
  return std::filesystem::exists(path_, ignored);
}

bool RecordFile::Delete() const {
  Flush();
  std::error_code ignored;
  return std::filesystem::remove(path_, ignored);
}

bool RecordFile::Write(std::string json) const {
  std::string bytes = SaveCipher::FromSettings().Encrypt(std::move(json));
  {
    Writer& writer = Writer::Get();
    const std::lock_guard lock(writer.mutex);
    if (writer.holding) {
      Queue(writer.held, {*this, std::move(bytes)});
      return true;
    }
  }
  // Outside a frame, at once, after what was handed over before.
  Flush();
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
