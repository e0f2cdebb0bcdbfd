/*
 * Merges packs and folders into one tree through PhysicsFS, with later mounts searched before
 * earlier ones. Zip files are mounted through BufferedPack, folders by PhysicsFS itself. Mounting
 * and unmounting hold `mounts` alone, while Read shares it, so no pack goes away under a file
 * being read. A mount or unmount that succeeds raises `revision`, which caches can compare with
 * the value they saw last.
 */
#include "engine/assets/content.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <physfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <shared_mutex>
#include <vector>

namespace tolv::engine {
namespace {

// PhysicsFS refuses to unmount a pack while one of its files is open, so unmounting waits for the readers.
std::shared_mutex mounts;
std::atomic<std::uint64_t> revision = 0;

// The first caller initialises PhysicsFS, and threads that arrive meanwhile wait until it is done.
void Start() {
  static std::once_flag once;
  std::call_once(once, [] { PHYSFS_init(nullptr); });
}

// A pack's file read through a buffer of its own. Reading a zip's directory takes a few bytes at a time, some twenty
// reads and seeks an entry: without the buffer, opening the built-in pack's thousand entries made tens of thousands of
// system calls before the game could start. Reads go by position, so no two readers share a file offset.
class BufferedPack {
 public:
  static PHYSFS_Io* Open(const std::string& path) {
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return nullptr;
    const off_t end = lseek(file, 0, SEEK_END);
    if (end < 0) {
      close(file);
      return nullptr;
    }
    return Wrap(new BufferedPack(path, file, static_cast<PHYSFS_uint64>(end)));
  }

 private:
  static constexpr size_t kBuffer = 64 * 1024;

  BufferedPack(std::string path, int file, PHYSFS_uint64 length)
      : path_(std::move(path)), file_(file), length_(length) {}
  ~BufferedPack() { close(file_); }

  // The PHYSFS_Io owns the pack through `opaque`, and `destroy` deletes both.
  static PHYSFS_Io* Wrap(BufferedPack* pack) {
    auto* io = new PHYSFS_Io{};
    io->version = 0;
    io->opaque = pack;
    io->read = [](PHYSFS_Io* self, void* into, PHYSFS_uint64 count) { return Of(self).Read(into, count); };
    io->write = [](PHYSFS_Io*, const void*, PHYSFS_uint64) -> PHYSFS_sint64 { return -1; };
    io->seek = [](PHYSFS_Io* self, PHYSFS_uint64 offset) {
      // Seeking to the very end is allowed, and a read from there yields 0 bytes.
      if (offset > Of(self).length_) return 0;
      Of(self).position_ = offset;
      return 1;
    };
    io->tell = [](PHYSFS_Io* self) { return static_cast<PHYSFS_sint64>(Of(self).position_); };
    io->length = [](PHYSFS_Io* self) { return static_cast<PHYSFS_sint64>(Of(self).length_); };
    // The copy has its own descriptor and an empty buffer, and shares only the path and the
    // starting position.
    io->duplicate = [](PHYSFS_Io* self) -> PHYSFS_Io* {
      PHYSFS_Io* copy = Open(Of(self).path_);
      if (copy) Of(copy).position_ = Of(self).position_;
      return copy;
    };
    io->flush = [](PHYSFS_Io*) { return 1; };
    io->destroy = [](PHYSFS_Io* self) {
      delete &Of(self);
      delete self;
    };
    return io;
  }

  static BufferedPack& Of(PHYSFS_Io* io) { return *static_cast<BufferedPack*>(io->opaque); }

  PHYSFS_sint64 Read(void* into, PHYSFS_uint64 count) {
    // Cuts the request at the end of the file: with length 100 and position 90, a count of 20
    // becomes 10. The inner min keeps the unsigned subtraction from wrapping.
    count = std::min(count, length_ - std::min(length_, position_));
    auto* out = static_cast<char*>(into);
    PHYSFS_uint64 done = 0;
    while (done < count) {
      const PHYSFS_uint64 at = position_ + done;
      // An empty buffer matches no position, so the first small read fills it. With bytes 0 to
      // 65535 buffered, a read of 100 at 65500 copies 36, refills from 65536 and copies the other
      // 64.
      if (at >= bufferStart_ && at < bufferStart_ + buffer_.size()) {
        const size_t offset = at - bufferStart_;
        const size_t step = std::min<size_t>(count - done, buffer_.size() - offset);
        std::memcpy(out + done, buffer_.data() + offset, step);
        done += step;
      } else if (count - done >= kBuffer) {
        // Large reads go straight to their destination.
        const ssize_t got = pread(file_, out + done, count - done, static_cast<off_t>(at));
        if (got <= 0) break;
        done += static_cast<PHYSFS_uint64>(got);
      } else {
        buffer_.resize(kBuffer);
        const ssize_t got = pread(file_, buffer_.data(), kBuffer, static_cast<off_t>(at));
        // Shrinks to what arrived, so that a short read near the end, or a failed one, leaves no
        // bytes that weren't read.
        buffer_.resize(got > 0 ? static_cast<size_t>(got) : 0);
        bufferStart_ = at;
        if (got <= 0) break;
      }
    }
    position_ += done;
    // A partial read counts as success. The result is -1 only if bytes were wanted and none came;
    // a count of 0 gives 0.
    return done == count || done > 0 ? static_cast<PHYSFS_sint64>(done) : -1;
  }

  std::string path_;
  int file_;
  PHYSFS_uint64 length_;
  PHYSFS_uint64 position_ = 0;
  std::vector<char> buffer_;
  PHYSFS_uint64 bufferStart_ = 0;
};

// Mount, Unmount and IsMounted must agree on this name, since PhysicsFS finds a pack by it.
// "packs/../a.zip" and "a.zip" give the same one.
std::string MountName(const std::filesystem::path& pack) {
  return std::filesystem::absolute(pack).lexically_normal().string();
}

std::optional<PHYSFS_FileType> TypeOf(std::string_view path) {
  Start();
  PHYSFS_Stat stat;
  if (!PHYSFS_stat(std::string(path).c_str(), &stat)) return std::nullopt;
  return stat.filetype;
}

void Collect(const std::string& folder, std::string_view ending, std::vector<std::string>& found) {
  for (const std::string& name : Content::List(folder)) {
    // An empty folder adds no slash, so paths from the root come out as "levels", not "/levels".
    const std::string path = folder.empty() || folder.ends_with('/') ? folder + name : folder + '/' + name;
    if (Content::IsFolder(path)) {
      Collect(path, ending, found);
    } else if (name.ends_with(ending)) {
      found.push_back(path);
    }
  }
}

}  // namespace

bool Content::Mount(const std::filesystem::path& pack, std::string* error) { return MountAt(pack, {}, error); }

bool Content::MountAt(const std::filesystem::path& pack, std::string_view at, std::string* error) {
  Start();
  const std::string name = MountName(pack);
  const std::string point(at);
  // Covers the check and the mount together, so two threads can't both find the same pack absent.
  const std::unique_lock lock(mounts);
  // A pack mounted already stays as it is, as PhysicsFS would keep it.
  if (PHYSFS_getMountPoint(name.c_str())) return true;
  std::error_code ignored;
  PHYSFS_Io* buffered = std::filesystem::is_regular_file(name, ignored) ? BufferedPack::Open(name) : nullptr;
  const bool mounted =
      buffered ? PHYSFS_mountIo(buffered, name.c_str(), point.empty() ? nullptr : point.c_str(), /*appendToPath=*/0)
               : PHYSFS_mount(name.c_str(), point.empty() ? nullptr : point.c_str(), /*appendToPath=*/0);
  // PhysicsFS takes over the stream only when the mount succeeds; otherwise it is still ours to
  // free.
  if (buffered && !mounted) buffered->destroy(buffered);
  if (!mounted) {
    const char* reason = PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode());
    if (error) *error = fmt::format("cannot open the content pack {}: {}", name, reason);
    return false;
  }
  ++revision;
  return true;
}

bool Content::MountBuiltIn(std::string* error) { return Mount(BuiltInPack(), error); }

void Content::Unmount(const std::filesystem::path& pack) {
  Start();
  const std::unique_lock lock(mounts);
  // A pack that wasn't mounted leaves the revision alone, so caches aren't emptied for nothing.
  if (PHYSFS_unmount(MountName(pack).c_str())) ++revision;
}

bool Content::IsMounted(const std::filesystem::path& pack) {
  Start();
  return PHYSFS_getMountPoint(MountName(pack).c_str()) != nullptr;
}

std::filesystem::path Content::ProgramFolder() {
  Start();
  // PhysicsFS ends the folder with a separator, so parent_path() only drops that: "/opt/bin/"
  // becomes "/opt/bin". BuiltInPack relies on this when it goes one folder up.
  return std::filesystem::path(PHYSFS_getBaseDir()).parent_path();
}

std::filesystem::path Content::BuiltInPack() { return ProgramFolder().parent_path() / "share/tolv/builtin.zip"; }

bool Content::Exists(std::string_view path) { return TypeOf(path).has_value(); }

bool Content::IsFolder(std::string_view path) { return TypeOf(path) == PHYSFS_FILETYPE_DIRECTORY; }

std::optional<std::string> Content::Read(std::string_view path) {
  // Held until the file is closed. Several readers may hold it at once, but an unmount waits for
  // them all.
  const std::shared_lock lock(mounts);
  if (TypeOf(path) != PHYSFS_FILETYPE_REGULAR) return std::nullopt;
  PHYSFS_File* file = PHYSFS_openRead(std::string(path).c_str());
  if (!file) return std::nullopt;

  // Read in steps: the length that a damaged pack states cannot be trusted with an allocation.
  std::string bytes;
  char step[32 * 1024];
  for (PHYSFS_sint64 count; (count = PHYSFS_readBytes(file, step, sizeof step)) > 0;) bytes.append(step, count);
  // Catches a read that broke off early. An unknown length is -1, which no size equals, so it
  // fails as well.
  const bool whole = std::ssize(bytes) == PHYSFS_fileLength(file);
  PHYSFS_close(file);
  if (!whole) return std::nullopt;
  return bytes;
}

std::vector<std::string> Content::List(std::string_view folder) {
  Start();
  std::vector<std::string> names;
  if (char** list = PHYSFS_enumerateFiles(std::string(folder).c_str())) {
    for (char** name = list; *name; ++name) names.emplace_back(*name);
    PHYSFS_freeList(list);
  }
  std::ranges::sort(names);
  return names;
}

std::vector<std::string> Content::Find(std::string_view folder, std::string_view ending) {
  std::vector<std::string> found;
  Collect(std::string(folder), ending, found);
  // Collect's order by folder isn't the order of full paths: it finds "a/x" before "a.txt", though
  // '.' sorts before '/'.
  std::ranges::sort(found);
  return found;
}

std::uint64_t Content::Revision() { return revision; }

}  // namespace tolv::engine
