/*
 * Holds what the fuzz targets share, and the two entry points that libFuzzer calls. At the start,
 * logged errors are turned into findings, the built-in content is mounted and the target's seeds
 * are written out. After that each input goes straight to the target's Run.
 */
#include "fuzz/fuzzer.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>

#include "app/game.h"
#include "engine/core/files.h"
#include "engine/core/log.h"

namespace tolv::fuzz {

namespace fs = std::filesystem;

void Require(bool holds, std::string_view promise) {
  if (holds) return;
  fmt::print(stderr, "BROKEN: {}\n", promise);
  std::abort();
}

const fs::path& Scratch() {
  struct Folder {
    fs::path path = fs::temp_directory_path() / fmt::format("tolv-fuzz-{}", getpid());
    Folder() { fs::create_directories(path); }
    ~Folder() { fs::remove_all(path); }
  };
  // Made at the first call and removed at a normal exit; after an abort it stays, since no
  // destructors run.
  static const Folder folder;
  return folder.path;
}

std::size_t Choose(std::string_view& input, std::size_t count) {
  std::size_t number = 0;
  // Takes only as many bytes as `count` needs: none for 1, one for up to 256, two for 257. With a
  // count of 10, a byte of 13 gives 3.
  for (std::size_t reach = 1; reach < count && !input.empty(); reach <<= 8) {
    number = number << 8 | static_cast<unsigned char>(input.front());
    input.remove_prefix(1);
  }
  return number % count;
}

std::string Chosen(std::size_t choice, std::string_view rest) { return static_cast<char>(choice) + std::string(rest); }

}  // namespace tolv::fuzz

// The seeds are written anew into the corpus, which is the first folder among the arguments.
extern "C" int LLVMFuzzerInitialize(int* count, char*** arguments) {
  using namespace tolv;
  engine::Log::SetSink([](engine::Log::Level level, std::string_view line) {
    fuzz::Require(level != engine::Log::Level::kError, line);
  });
  app::MountBuiltInContent();
  for (int i = 1; i < *count; ++i) {
    const std::filesystem::path corpus = (*arguments)[i];
    if (!std::filesystem::is_directory(corpus)) continue;
    int number = 0;
    for (const std::string& seed : fuzz::Seeds()) engine::ReplaceFile(corpus / fmt::format("seed-{}", ++number), seed);
    break;
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  tolv::fuzz::Run({reinterpret_cast<const char*>(bytes), size});
  return 0;
}
