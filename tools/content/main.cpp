/*
 * Parses the command line, runs the one subcommand that was chosen and turns its errors into the
 * exit status. The subcommands share one set of options, which works because a run takes just one
 * of them. Stamping, icons, box levels and contact sheets each return early, so what follows them
 * is the pack build. That build runs in a fixed order: generated levels first, then the packs that
 * read them, then the promotion files, and each stage runs only if the one before had no errors.
 */
#include <fmt/format.h>

#include <CLI/CLI.hpp>

#include <fstream>

#include "content/box_levels.h"
#include "content/contact_sheets.h"
#include "content/icons.h"
#include "content/pack_build.h"
#include "content/promotion_build.h"
#include "content/system.h"
#include "content/text_stamps.h"
#include "minigames/block_placing/hexa_levels.h"
#include "minigames/slide_path/slide_levels.h"

namespace {

// The levels of the mini games that are made rather than drawn, each proven solvable, as sources of the packs. A
// file whose bytes are unchanged is left alone.
std::vector<std::string> WriteMiniGameLevels(const std::filesystem::path& folder) {
  std::vector<std::string> errors;
  // Both generators run before anything is written and add to the same list of errors, so a
  // failure in either leaves both files as they were.
  const std::pair<std::string, std::string> made[] = {
      {"hexa_levels.yaml", tolv::minigames::HexaLevelsYaml(errors)},
      {"slide_levels.yaml", tolv::minigames::SlideLevelsYaml(errors)},
  };
  if (!errors.empty()) return errors;
  for (const auto& [name, yaml] : made) {
    // The path below `folder` becomes the name in the pack, here pages/minigames/hexa_levels.yaml,
    // so it must stay the one under which the game looks for it.
    const std::filesystem::path file = folder / "pages/minigames" / name;
    // The existence test comes first because ReadFile throws for a file that is not there.
    if (std::filesystem::exists(file) && tolv::content::ReadFile(file) == yaml) continue;
    std::filesystem::create_directories(file.parent_path());
    tolv::content::WriteFile(file, yaml);
  }
  return errors;
}

// Errors go to stderr, which keeps them out of the YAML that box-levels prints to stdout. The
// result is the exit status of the process.
int Report(const std::vector<std::string>& errors) {
  for (const std::string& error : errors) fmt::print(stderr, "error: {}\n", error);
  return errors.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app("Builds the content of Tolv.");
  app.require_subcommand(1);

  tolv::content::BuildOptions options;
  CLI::App* pack = app.add_subcommand("pack", "Bring the packs and their catalogue up to date");
  CLI::App* sheets = app.add_subcommand("sheets", "Draw contact sheets of the pictures");
  for (CLI::App* command : {pack, sheets}) {
    command->add_option("source", options.source, "The content folder")->required()->check(CLI::ExistingDirectory);
    command->add_option("output", options.output, "The folder to write to")->required();
  }
  pack->add_option("--sound-tool", options.soundTool, "The program that renders a sound")->required();
  pack->add_option("--sound-cache", options.soundCache, "Where rendered sounds are kept")->envname("TOLV_SOUND_CACHE");
  std::string folder;
  sheets->add_option("--folder", folder, "Only the pictures under this folder, such as kit/props");
  CLI::App* boxes = app.add_subcommand("box-levels", "Turn drawings of box-matching levels into their records");
  std::vector<std::string> drawings;
  boxes->add_option("drawings", drawings, "Files of drawings of 12 lines of 12 cells, a blank line between two")
      ->required()
      ->check(CLI::ExistingFile);
  CLI::App* icons = app.add_subcommand("icons", "Draw the desktop's icons of the game");
  std::filesystem::path iconFolder;
  icons->add_option("source", options.source, "The content folder")->required()->check(CLI::ExistingDirectory);
  icons->add_option("output", iconFolder, "The folder that gets hicolor/")->required();
  CLI::App* stamp =
      app.add_subcommand("stamp-text", "Record which English the new rows of translated sheets are made from");
  std::vector<std::filesystem::path> translated;
  stamp->add_option("sheets", translated, "Sheets such as content/levels/961/text.de.csv")
      ->required()
      ->check(CLI::ExistingFile);
  // This macro returns from main by itself when parsing fails or help was asked for, so the code
  // below sees only complete options.
  CLI11_PARSE(app, argc, argv);

  // A subcommand converts to true if it was given on the command line.
  if (*stamp) {
    std::vector<std::string> errors;
    for (const std::filesystem::path& sheet : translated) {
      for (std::string& error : tolv::content::StampTranslation(sheet)) errors.push_back(std::move(error));
    }
    return Report(errors);
  }

  if (*icons) return Report(tolv::content::DrawIcons(options.source, iconFolder, "org.tolv.Tolv"));

  if (*boxes) {
    std::vector<std::string> errors;
    // The number runs on across files: if the first file holds three drawings, the second file
    // starts at level 4.
    int level = 0;
    for (const std::string& file : drawings) {
      std::ifstream in(file);
      std::vector<std::string> lines;
      // Ends the drawing gathered so far. Without lines it does nothing, so repeated blank lines
      // use up no level number. A drawing with errors still gets its number and its record.
      const auto flush = [&] {
        if (lines.empty()) return;
        const tolv::content::BoxLevelRecord record = tolv::content::ReadBoxDrawing(lines);
        for (const std::string& error : record.errors) errors.push_back(fmt::format("{}: {}", file, error));
        fmt::print("{}", tolv::content::BoxLevelYaml(record, ++level));
        lines.clear();
      };
      for (std::string line; std::getline(in, line);) {
        if (line.empty()) flush();
        if (!line.empty()) lines.push_back(line);
      }
      // The last drawing of a file need not be followed by a blank line.
      flush();
    }
    return Report(errors);
  }

  if (*sheets) return Report(tolv::content::DrawContactSheets(options.source, folder, options.output));
  // The generated levels of the mini games are sources of the packs like any other.
  options.generated = options.output / "generated";
  // This must come before BuildPacks, which walks the generated folder and would fail if it did
  // not exist.
  if (const auto errors = WriteMiniGameLevels(options.generated); !errors.empty()) return Report(errors);
  const tolv::content::BuildResult result = tolv::content::BuildPacks(options);
  if (!result.written.empty()) fmt::print("Packed {}\n", fmt::join(result.written, ", "));
  if (!result.errors.empty()) return Report(result.errors);
  // What the host promotes of the maker's other games is not part of the game's own content.
  return Report(tolv::content::BuildPromotion(options.source / "promotion", options.output / "packs" / "newpromo"));
}
