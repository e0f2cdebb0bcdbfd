/*
 * Reads the command line into the game's options, then opens the window, makes the game and runs
 * its loop until it quits. Play does the work and reports trouble by throwing; main alone turns
 * that into a line on stderr and an exit code.
 */
#include <CLI/CLI.hpp>
#include <cstdio>

#include "app/command_line.h"
#include "app/game.h"
#include "app/main_loop.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/render/window.h"
#include "platform/device/device.h"
#include "platform/device/installation.h"

namespace tolv::app {
namespace {

void Play(Game::Options options, std::string_view size, bool fullscreen) {
  const auto sides = ParseWindowSize(size);
  if (!sides) throw std::runtime_error("--size takes a width and a height, such as 1280x720");
  if (options.data.empty()) options.data = DefaultDataFolder();
  // A second game on the same data folder is told so before any window flashes up.
  platform::Installation::CheckFree(options.data);
  // Game's constructor calls this too and then finds the content mounted.
  MountBuiltInContent();

  std::string error;
  const auto window = engine::Window::Open({.title = "Tolv",
                                            .icon = "kit/ui/window_icon",
                                            .width = sides->first,
                                            .height = sides->second,
                                            .fullscreen = fullscreen},
                                           &error);
  if (!window) throw std::runtime_error(error);

  engine::Random::Get().Seed(static_cast<std::uint64_t>(engine::Clock::Now() * 1000));
  // Declared after the window, so it is destroyed first, also when the loop throws: its last saves
  // are flushed while the window still exists.
  Game game(options);
  game.Start();
  RunMainLoop(game, *window);
}

}  // namespace
}  // namespace tolv::app

int main(int argc, char** argv) {
  tolv::app::Game::Options options;
  std::string size = "1280x720";
  bool fullscreen = false;

  CLI::App command("Tolv, a story-driven escape-room game.", "tolv");
  command.add_option("link", options.link, "A deep link to open");
  command.add_option("--data", options.data, "The folder of the player's data (default: $XDG_DATA_HOME/tolv)")
      ->type_name("DIR");
  command.add_option("--size", size, "The size of the window")->type_name("WxH")->capture_default_str();
  command.add_flag("--fullscreen", fullscreen, "Fill the screen");
  command.set_version_flag("--version", "tolv " + std::string(tolv::platform::Device::Version()));
  // Returns from main by itself, for --help and --version as well as for arguments it cannot
  // parse, so nothing below has run by then.
  CLI11_PARSE(command, argc, argv);

  // A bad --size, a missing home folder, a data folder in use and a window that does not open all
  // end here, with exit code 1.
  try {
    tolv::app::Play(options, size, fullscreen);
    return 0;
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "tolv: %s\n", failure.what());
    return 1;
  }
}
