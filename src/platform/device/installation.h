#pragma once

#include <filesystem>
#include <string>

namespace tolv::platform {

// One data folder: a lock that keeps a second game out of it, and the random secret by which the host knows it.
class Installation {
 public:
  // Makes the folder if need be. Throws std::runtime_error if that fails or another game holds it.
  explicit Installation(const std::filesystem::path& folder);
  // Throws as the constructor does, and keeps nothing: for refusing a second game before its window opens.
  static void CheckFree(const std::filesystem::path& folder);

  const std::string& Secret() const { return secret_; }
  // Whether this start found the secret damaged and made a new one, which the host takes for another player.
  bool WasSecretReplaced() const { return replaced_; }
  // As lasting as the secret, and safe to show.
  std::string PublicId() const;

 private:
  // The system lets go of it when the process dies, so a crash leaves no stale lock.
  class Lock {
   public:
    explicit Lock(const std::filesystem::path& folder);
    Lock(const Lock&) = delete;
    ~Lock();

   private:
    int file_;
  };

  Lock lock_;
  bool replaced_ = false;
  std::string secret_;
};

}  // namespace tolv::platform
