// The whole game on saves that are well formed but make no sense, as a cloud copy or another version may leave them.
// The input picks a level or the menu, and then edits to the files of a game that was really played. TOLV_VERBOSE
// lists the edits.

#include <climits>
#include <map>

#include "data/save_cipher.h"
#include "engine/core/files.h"
#include "fuzz/fuzzer.h"
#include "playtest/menu_steps.h"
#include "playtest/monkey.h"
#include "playtest/solver.h"

namespace tolv::fuzz {
namespace {

namespace fs = std::filesystem;
using playtest::Driver;
using Saves = std::vector<std::pair<fs::path, Value>>;

constexpr int kMenu = 0;
constexpr int kActionsPlayed = 12;
constexpr int kEvents = 25;

constexpr int kWholes[] = {0, 1, -1, 2, 3, 7, 50, 75, 961, 1091, 100'000, INT_MAX, INT_MIN};
constexpr float kFractions[] = {0, -1, 0.5f, 101, 1e10f, 3e38f, -3e38f};
constexpr const char* kTexts[] = {"", "0", "9", "-1", "../x", "{0}", "$x", "<b>", "\xc3\xa9", "99-99-9999 99:99:99"};

template <class Options>
auto Pick(std::string_view& input, const Options& options) {
  return options[Choose(input, std::size(options))];
}

// Keeps each value's type, or the file would merely be refused.
void Edit(Value& value, const std::string& path, std::string_view& input) {
  if (!value.Members().empty()) {
    auto& [name, member] = value.Members()[Choose(input, value.Members().size())];
    return Edit(member, path + "." + name, input);
  }
  if (std::vector<Value>& items = value.Items(); !items.empty()) {
    const std::size_t at = Choose(input, items.size());
    switch (Choose(input, 4)) {
      case 0: items.resize(at % 3); break;
      case 1: items.push_back(Value(items[at])); break;
      default: return Edit(items[at], fmt::format("{}[{}]", path, at), input);
    }
  } else if (value.IsBool()) {
    value = !value.AsBool();
  } else if (value.IsString()) {
    value = Pick(input, kTexts);
  } else if (value.IsNumber()) {
    const bool whole = value.Text().find_first_of(".e") == std::string::npos;
    value = whole ? Value(Pick(input, kWholes)) : Value(Pick(input, kFractions));
  }
  if (std::getenv("TOLV_VERBOSE")) fmt::print(stderr, "edit: {} = {:.80}\n", path, value.ToJson());
}

Saves Play(int level) {
  Driver driver({.offline = true});
  playtest::StartAtQuietMenu(driver);
  if (level != kMenu) {
    int actions = 0;
    playtest::Solver(driver, level, {.skip = true}).PlayUntil("a few actions", [&] {
      return ++actions > kActionsPlayed;
    });
  }
  std::map<fs::path, Value> saves;
  for (const fs::path& file : fs::recursive_directory_iterator(driver.DataFolder())) {
    const auto json = data::SaveCipher::FromSettings().Decrypt(ReadFile(file).value_or(""));
    if (const auto record = Value::ParseJson(json.value_or(""))) {
      saves[file.lexically_relative(driver.DataFolder())] = *record;
    }
  }
  return {saves.begin(), saves.end()};
}

// The menu as often as all levels together.
std::vector<int> Places() {
  std::vector<int> places = playtest::ContentLevels();
  places.resize(2 * places.size(), kMenu);
  return places;
}

}  // namespace

// A run takes a second or more, so each makes many edits.
std::vector<std::string> Seeds() {
  Random random(1);
  std::vector<std::string> seeds;
  for (std::size_t place = 0; place < Places().size(); ++place) {
    std::string edits(600, '\0');
    for (char& byte : edits) byte = static_cast<char>(random.Range(0, 256));
    seeds.push_back(Chosen(place, edits));
  }
  return seeds;
}

void Run(std::string_view input) {
  static std::map<int, Saves> played;
  const int level = Pick(input, Places());
  if (!played.contains(level)) played[level] = Play(level);
  const std::uint64_t seed = std::hash<std::string_view>()(input);

  Saves saves = played[level];
  while (!input.empty()) {
    auto& [file, record] = saves[Choose(input, saves.size())];
    Edit(record, file.stem(), input);
  }
  const fs::path folder = Scratch() / "data";
  fs::remove_all(folder);
  for (const auto& [file, record] : saves) {
    ReplaceFile(folder / file, data::SaveCipher::FromSettings().Encrypt(record.ToJson()));
  }

  Driver driver({.data = folder, .seed = seed});
  playtest::Monkey(driver, kEvents, level == kMenu ? std::nullopt : std::optional(level));
}

}  // namespace tolv::fuzz
