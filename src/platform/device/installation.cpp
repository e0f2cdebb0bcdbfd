#include "platform/device/installation.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "engine/core/files.h"
#include "engine/core/strings.h"
#include "platform/core/digest.h"

namespace tolv::platform {
namespace {

constexpr size_t kSecretBytes = 32;

// `replaced` tells whether a damaged secret was set aside for a new one.
std::string LoadSecret(const std::filesystem::path& file, bool& replaced) {
  std::string secret(engine::Trim(engine::ReadFile(file).value_or("")));
  if (secret.size() == 2 * kSecretBytes && secret.find_first_not_of("0123456789abcdef") == std::string::npos) {
    return secret;
  }
  replaced = std::filesystem::exists(file);
  if (replaced) engine::MoveAside(file);

  std::array<unsigned char, kSecretBytes> random;
  if (getentropy(random.data(), random.size()) != 0) throw std::runtime_error("The system gives no random numbers.");
  secret = fmt::format("{:02x}", fmt::join(random, ""));
  engine::ReplaceFile(file, secret, engine::FileAccess::kOwnerOnly);
  return secret;
}

}  // namespace

Installation::Lock::Lock(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // The folder is asked too: an earlier run's lock file may still open in one that takes no saves.
  if (!error && (access(folder.c_str(), W_OK) != 0 ||
                 (file_ = open((folder / "lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) < 0)) {
    error.assign(errno, std::generic_category());
  }
  if (error)
    throw std::runtime_error(fmt::format("Cannot use the data folder {}: {}", folder.string(), error.message()));
  // A file system that has no locks is no reason not to play.
  if (flock(file_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    close(file_);
    throw std::runtime_error(fmt::format("Tolv is already running with the data folder {}", folder.string()));
  }
}

Installation::Lock::~Lock() { close(file_); }

void Installation::CheckFree(const std::filesystem::path& folder) { const Lock probe(folder); }

Installation::Installation(const std::filesystem::path& folder)
    : lock_(folder), secret_(LoadSecret(folder / "installation.secret", replaced_)) {}

std::string Installation::PublicId() const { return Sha256("device:" + secret_).substr(0, 32); }

}  // namespace tolv::platform
