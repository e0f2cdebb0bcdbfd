/*
 * Builds the command line of the playtest tool and runs the one command it names. Each Add
 * function registers a subcommand with its own options and a callback, and main parses the
 * arguments, which fills the variables and then calls the chosen callback. All commands share the
 * one Driver::Options in main, so a callback must read it when it runs, not when it is registered.
 * A command reports failure by throwing, which main turns into a message and exit code 1.
 */
#include <sched.h>
#include <CLI/CLI.hpp>

#include <iostream>
#include <iterator>

#include "app/command_line.h"
#include "playtest/bench.h"
#include "playtest/check.h"
#include "playtest/drive.h"
#include "playtest/hint_list.h"
#include "playtest/kills.h"
#include "playtest/minigames.h"
#include "playtest/monkey.h"
#include "playtest/solver.h"
#include "playtest/sweep.h"
#include "playtest/tour/tour.h"

namespace tolv::playtest {
namespace {

void PrintSolved(int level, int actions) { std::cout << "level " << level << " solved: " << actions << " actions\n"; }

// Each command adds itself to the command line, and runs once the common options have been read.
void AddCheck(CLI::App& program, const Driver::Options& options) {
  program.add_subcommand("check", "Load and validate all content")->callback([&options] {
    Driver driver(options);
    std::vector<std::string> report;
    const Problems problems = CheckContent(driver, &report);
    // The report is printed before the problems are thrown, so it is seen even when the check
    // fails.
    for (const std::string& line : report) std::cout << line << '\n';
    if (!problems.IsEmpty()) throw Failure(problems.Text());
    std::cout << "the content is sound\n";
  });
}

void AddDrive(CLI::App& program, const Driver::Options& options) {
  program.add_subcommand("drive", "Carry out a command a line from standard input")->callback([&options] {
    Driver driver(options);
    if (!Drive(driver, std::cin, std::cout)) throw Failure("a command failed");
  });
}

void AddSolve(CLI::App& program, const Driver::Options& options) {
  // CLI11 keeps references to these variables and writes to them during the parse, after this
  // function has returned. They are static to outlive it, which also lets the callback use them
  // without a capture. The other commands do the same.
  static int level = 0;
  static bool skip = false;
  static bool resume = false;
  static std::filesystem::path shots;
  static bool checkText = false;
  static bool checkDrawn = false;
  static bool reportDrawn = false;
  CLI::App* command = program.add_subcommand("solve", "Play a level to its end by its hints and solutions");
  command->add_option("level", level, "The level's number")->required()->type_name("N");
  command->add_flag("--skip", skip, "Skip locks, puzzles and cut scenes");
  command->add_flag("--resume", resume, "Drop the game and restart it from its files after every action");
  command->add_option("--shots", shots, "The folder for a picture of each action")->type_name("DIR");
  command->add_flag("--check-text", checkText, "Fail on text clipped, broken inside a word or short of a glyph");
  command->add_flag("--check-drawn", checkDrawn, "Fail on a thing still drawn whose item is in the bag");
  command->add_flag("--report-drawn", reportDrawn, "Print each thing still drawn whose item is in the bag");
  command->callback([&options] {
    Driver driver(options);
    // The braces fill the fields by position. Most are flags, so two in the wrong order would
    // still compile and silently swap their meaning.
    PrintSolved(level, Solve(driver, level, {skip, resume, shots, checkText, checkDrawn, reportDrawn}));
  });
}

void AddMiniGame(CLI::App& program, const Driver::Options& options) {
  static std::string name;
  static bool lose = false;
  static std::filesystem::path shots;
  CLI::App* command = program.add_subcommand("minigame", "Reach a mini game from the menu and play it to a win");
  // An unknown name is refused during the parse, before a Driver is made.
  command->add_option("name", name, "The game")->required()->check(CLI::IsMember(MiniGameNames()));
  command->add_flag("--lose", lose, "Play to a loss instead");
  command->add_option("--shots", shots, "The folder for pictures of the game")->type_name("DIR");
  command->callback([&options] {
    Driver driver(options);
    if (!shots.empty()) std::filesystem::create_directories(shots);
    const int taps = PlayMiniGame(driver, name, lose, shots);
    std::cout << "mini game " << name << (lose ? " lost: " : " won: ") << taps << " taps\n";
  });
}

void AddMonkey(CLI::App& program, const Driver::Options& options) {
  static std::optional<int> level;
  static std::optional<std::string> miniGame;
  static int events = 0;
  CLI::App* command = program.add_subcommand("monkey", "Play at random");
  command->add_option("--level", level, "Play in this level, and solve it afterwards")->type_name("N");
  // `excludes` looks the other option up by name, so --level must be added before this one.
  command->add_option("--minigame", miniGame, "Play in this mini game, reached by taps")
      ->check(CLI::IsMember(MiniGameNames()))
      ->excludes("--level");
  command->add_option("--events", events, "How many taps, drags, waits and Escapes")
      ->required()
      ->check(CLI::NonNegativeNumber);
  command->callback([&options] {
    Driver driver(options);
    miniGame ? MonkeyInMiniGame(driver, events, *miniGame) : Monkey(driver, events, level);
    std::cout << events << " events survived\n";
    // The same Driver goes on from the state that the random play left, so this shows that the
    // level can still be finished after it.
    if (level) PrintSolved(*level, Solve(driver, *level));
  });
}

void AddTour(CLI::App& program, const Driver::Options& options) {
  static std::filesystem::path shots;
  static std::string only;
  CLI::App* command = program.add_subcommand("tour", "Visit every page and pop-up, and check their text");
  command->add_option("--shots", shots, "The folder for a picture of each")->type_name("DIR");
  command->add_option("--only", only, "Only the legs whose names contain this")->type_name("NAME");
  command->callback([&options] {
    // Walk is given the options and not a Driver, so this callback makes none.
    const Problems problems = Tour::Walk(options, shots, only);
    if (!problems.IsEmpty()) throw Failure(problems.Text());
    std::cout << "the tour is complete\n";
  });
}

// The options are not const here, unlike in the other commands, because --window writes to the
// shared ones.
void AddBench(CLI::App& program, Driver::Options& options) {
  static std::vector<int> levels;
  CLI::App* command = program.add_subcommand("bench", "Measure speed and memory, with drawing on");
  command->add_option("--level", levels, "The levels to play (default: all)")->type_name("N");
  // Counts the cores this process may run on, which can be fewer than the machine has. Eight
  // allowed cores give 4 jobs; one gives 1 / 2 = 0, which is raised to 1, and a failed call gives
  // 1 as well. It is worked out once, at registration, and --jobs then overrides it.
  static int jobs = [] {
    cpu_set_t cores;
    return sched_getaffinity(0, sizeof cores, &cores) == 0 ? std::max(1, CPU_COUNT(&cores) / 2) : 1;
  }();
  command->add_option("--jobs", jobs, "How many processes play the levels side by side (default: half the cores)")
      ->check(CLI::PositiveNumber);
  command->add_flag("--window", options.window, "In a real window, and time the game's start too");
  command->callback([&options] { std::cout << Bench(options, levels, jobs).ToJson() << '\n'; });
}

void AddKills(CLI::App& program, const Driver::Options& options) {
  static int count = 0;
  CLI::App* command = program.add_subcommand("kills", "Kill a playing game at random moments, and check its files");
  command->add_option("--count", count, "How many times")->required()->check(CLI::PositiveNumber);
  command->callback([&options] {
    // This callback makes no Driver, since Kills builds each one inside a child process. The count
    // covers only games that were killed while still running: one that reaches its end first is
    // not counted, so more games than this may be played.
    Kills(options, count);
    std::cout << count << " kills survived\n";
  });
}

void AddHints(CLI::App& program, const Driver::Options& options) {
  static int level = 0;
  static HintListOptions list;
  CLI::App* command = program.add_subcommand("hints", "Turn a walkthrough on standard input into hint records");
  command->add_option("level", level, "The level whose steps and panels it names")->required()->type_name("N");
  command->add_option("--first-id", list.firstId, "The id of the first line's hint")->type_name("ID");
  command->add_flag("--grouped", list.grouped, "A pick-up also completes the room or panel hint before it");
  command->add_flag("--merge", list.merge, "Print the level's own hints too");
  command->add_option("--insert-at", list.insertAt, "The new hints' place in the list")->type_name("INDEX");
  // The pair takes two values after the flag: `--move 7 2` moves the hint with id 7 to index 2.
  command->add_option("--move", list.move, "Then move one hint")->type_name("ID INDEX");
  command->callback([&options] {
    Driver driver(options);
    // Reads standard input to its end before any hint is made.
    const std::string text(std::istreambuf_iterator<char>(std::cin), {});
    // The temporary Solver lives until the whole statement is done, so it is still there while
    // WriteHintList works on its hub.
    std::cout << WriteHintList(Solver(driver, level).Hub(), text, list);
  });
}

void AddSweep(CLI::App& program, const Driver::Options& options) {
  static std::vector<int> levels;
  static int jobs = 1;
  static std::filesystem::path folder = "sweep";
  CLI::App* command =
      program.add_subcommand("sweep", "Tap a grid over every room and close-up of a level, and list what is silent");
  command->add_option("levels", levels, "The levels' numbers")->required()->type_name("N...");
  command->add_option("--jobs", jobs, "How many levels at once")->check(CLI::PositiveNumber);
  command->add_option("--out", folder, "The folder for each level's list and pictures (default: sweep)")
      ->type_name("DIR");
  command->callback([&options] {
    // A single level is swept in this process and its line printed here, with its files in a
    // folder such as sweep/7; --jobs has no effect then. Several levels go to SweepLevels, with no
    // Driver made here.
    if (levels.size() == 1) {
      Driver driver(options);
      std::cout << SweepLine(Sweep(driver, levels.front(), folder / std::to_string(levels.front()))) << '\n';
    } else {
      SweepLevels(options, levels, jobs, folder);
    }
  });
}

void AddCommonOptions(CLI::App& program, Driver::Options& options) {
  program.add_option("--data", options.data, "The player's data (default: a temporary folder)")->type_name("DIR");
  // The size is one text that sets two fields, so it needs a function of its own. ValidationError
  // is one of CLI11's parse errors, so a malformed size is reported as a wrong command line and no
  // command runs.
  const auto setSize = [&options](const std::string& text) {
    const auto sides = app::ParseWindowSize(text);
    if (!sides) throw CLI::ValidationError("--size takes a width and a height, such as 1280x720");
    std::tie(options.width, options.height) = *sides;
  };
  program.add_option_function<std::string>("--size", setSize, "The size of the screen")->type_name("WxH");
  program.add_option("--seed", options.seed, "The seed of all chance")->type_name("N");
  program.add_option("--language", options.language, "The language, such as de or ja")->type_name("CODE");
  program.add_flag("--offline", options.offline, "Play with no network");
}

}  // namespace
}  // namespace tolv::playtest

int main(int argc, char** argv) {
  using namespace tolv::playtest;
  CLI::App program("Plays Tolv on a virtual clock with no window.", "tolv-playtest");
  // Subcommands take over the fallthrough setting when they are created, so it must be set before
  // the Add functions run. It lets the common options also stand after the command's name, as in
  // `solve 3 --seed 5`.
  program.require_subcommand(1)->fallthrough();
  Driver::Options options;
  AddCommonOptions(program, options);
  AddCheck(program, options);
  AddDrive(program, options);
  AddSolve(program, options);
  AddMiniGame(program, options);
  AddMonkey(program, options);
  AddTour(program, options);
  AddBench(program, options);
  AddKills(program, options);
  AddHints(program, options);
  AddSweep(program, options);
  try {
    // The commands run inside this macro. It catches CLI11's own parse errors, which include the
    // request for help, and returns their exit code from main. Other exceptions from a callback
    // pass through it to the handler below, so 0 is returned only after the command has finished.
    CLI11_PARSE(program, argc, argv);
    return 0;
  } catch (const std::exception& failure) {
    std::cerr << failure.what() << '\n';
    return 1;
  }
}
