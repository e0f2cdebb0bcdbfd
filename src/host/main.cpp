/*
 * Starts the host from its command line and keeps it running until SIGINT or SIGTERM. Defaults are
 * worked out first, the options given overwrite them, and the listen address is split into its
 * parts last. The main thread then builds the host, opens its database, prints the address and
 * sleeps in sigwait. It exits with 2 for a bad listen address, 1 if the host throws and 0 after a
 * signal.
 */
#include <fmt/format.h>
#include <signal.h>

#include <CLI/CLI.hpp>
#include <cstdlib>

#include "host/host.h"
#include "host/http/message.h"

namespace {

using tolv::host::Options;

// Splits at the last colon, so "[::1]:8712" gives address "::1" and port 8712. An empty address is
// refused, and options stay as they were unless the port is good.
bool ReadListenAddress(const std::string& text, Options& options) {
  const size_t colon = text.rfind(':');
  if (colon == 0 || colon == std::string::npos) return false;
  const auto port = tolv::host::ParseInteger(text.substr(colon + 1));
  if (!port || *port < 0 || *port > 65535) return false;
  options.port = static_cast<int>(*port);
  options.address = text.substr(0, colon);
  if (options.address.starts_with('[') && options.address.ends_with(']')) {
    options.address = options.address.substr(1, options.address.size() - 2);
  }
  return true;
}

std::filesystem::path DefaultDataFolder() {
  // A variable that is set but empty counts as unset. Without HOME the folder is relative to the
  // working directory.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return std::filesystem::path(data) / "tolv-host";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home ? home : ".") / ".local/share/tolv-host";
}

// Installed, the host's packs are in ../share/tolv-host/packs beside its program; in the build, ../packs.
std::filesystem::path DefaultPacksFolder() {
  std::error_code ignored;
  // Drops the program's name and then its folder: /usr/bin/tolv-host gives /usr. If the link
  // cannot be read the prefix is empty, and the paths below become relative.
  const std::filesystem::path prefix =
      std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path().parent_path();
  const std::filesystem::path installed = prefix / "share/tolv-host/packs";
  return std::filesystem::is_directory(installed, ignored) ? installed : prefix / "packs";
}

}  // namespace

int main(int argc, char** argv) {
  Options options{.data = DefaultDataFolder(), .packs = DefaultPacksFolder()};
  std::string listen = "127.0.0.1:8712";

  CLI::App command("The online services of Tolv: packs, sign-in, cloud slots, boards, achievements and ratings.");
  // Applies to options added after it: help shows the variable's value as the default. default_str
  // replaces that shown text alone, not the value used.
  command.option_defaults()->always_capture_default();
  command.add_option("--listen", listen, "Where to listen; port 0 takes a free one")->type_name("ADDRESS:PORT");
  command.add_option("--data", options.data, "The folder of the database")
      ->type_name("DIR")
      ->default_str("$XDG_DATA_HOME/tolv-host");
  command
      .add_option("--database", options.database,
                  "The SQLite file, if not host.db in the data folder, or the postgresql:// address of a database "
                  "that several hosts share")
      ->type_name("FILE|ADDRESS");
  // The check runs on a folder given on the command line, not on the default.
  command.add_option("--packs", options.packs, "The folder of the packs")
      ->check(CLI::ExistingDirectory)
      ->default_str("../share/tolv-host/packs beside the program");
  command.add_option("--country", options.country, "The country that the region page names");
  command.add_option("--version-code", options.versionCode, "The newest published version code of the game");
  // Behind a balancer every caller has its address: it limits each caller, and these are raised to match.
  command
      .add_option("--connections-per-address", options.limits.connectionsPerAddress,
                  "Connections open at once from one address")
      ->check(CLI::Range(1, 1 << 20));
  command.add_option("--sign-ins-per-minute", options.limits.signInsPerMinute, "Sign-ins a minute from one address")
      ->check(CLI::Range(1, 1 << 30));
  command
      .add_option("--waiting-polls-per-address", options.limits.waitingPollsPerAddress,
                  "Document polls from one address that wait for a change at once")
      ->check(CLI::Range(1, 1 << 20));
  command
      .add_option("--body-bytes-per-address", options.limits.bodyBytesPerAddress,
                  "Bytes of large bodies on their way in from one address")
      ->check(CLI::Range(std::int64_t{1} << 20, std::int64_t{1} << 40));
  command.set_version_flag("--version", "tolv-host " TOLV_VERSION);
  // Returns from main on a parse error, and also after --help or --version, so none of these
  // starts a host.
  CLI11_PARSE(command, argc, argv);
  if (!ReadListenAddress(listen, options)) {
    fmt::print(stderr, "tolv-host: --listen needs ADDRESS:PORT, not '{}'\n", listen);
    return 2;
  }

  // Blocked before any thread starts, so that only the wait below takes them.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

  try {
    tolv::host::Host host(options);
    host.OpenDatabase();
    fmt::print("listening on {}\n", host.BaseAddress());
    // Output to a pipe is buffered, so without the flush a program waiting for this line would not
    // see it while the host runs.
    std::fflush(stdout);
    int received = 0;
    // A signal that came during the start is still pending and ends this wait at once. Leaving the
    // block then destroys the host before main returns.
    sigwait(&stop_signals, &received);
  } catch (const std::exception& failure) {
    fmt::print(stderr, "tolv-host: {}\n", failure.what());
    return 1;
  }
  return 0;
}
