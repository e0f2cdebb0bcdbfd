/*
 * Turns a drawn level into cell codes and a goal, and prints such a record as YAML. Reading does
 * not stop at a fault: it collects messages in the record and goes on, so one pass reports every
 * bad line and cell. The record has 144 integers whatever the drawing looked like, and the
 * printing relies on that.
 */
#include "content/box_levels.h"

#include <cstdlib>
#include <map>

#include <fmt/format.h>

namespace tolv::content {
namespace {

constexpr int kSize = 12;

const std::map<char, int> kCodes = {{'.', 0},  {'r', 1},  {'b', 2},  {'g', 3},  {'y', 4},  {'#', 5},  {'p', 6},
                                    {'L', 7},  {'d', 8},  {'B', 9},  {'x', 10}, {'X', 11}, {'T', 12}, {'<', 13},
                                    {'>', 14}, {'R', 15}, {'l', 16}, {'c', 17}, {'s', -1}};
constexpr std::string_view kColoured = "rbgyp";

}  // namespace

BoxLevelRecord ReadBoxDrawing(const std::vector<std::string>& lines) {
  BoxLevelRecord record;
  // Filled up front, so lines or cells that are not drawn stay 0 and BoxLevelYaml finds all 144
  // values.
  record.integers.assign(kSize * kSize, 0);
  if (lines.size() != kSize) record.errors.push_back(fmt::format("a drawing has 12 lines, not {}", lines.size()));
  // A pair's number goes up once both of its pieces have been placed.
  int teleIndex = 100, teleCount = 0, magIndex = 200, magCount = 0;
  // The first piece of a pair gets the number itself and the second its negative: E O E O in a row
  // become 100, -100, 101, -101.
  const auto pairCode = [](int& index, int& count, bool first) {
    const int code = first ? std::abs(index) : -std::abs(index);
    if (++count == 2) count = 0, index = std::abs(index) + 1;
    return code;
  };
  for (int row = 0; row < std::min<int>(kSize, lines.size()); ++row) {
    const std::string& line = lines[row];
    if (line.size() != kSize)
      record.errors.push_back(fmt::format("line {} has {} cells, not 12", row + 1, line.size()));
    // Cells beyond the twelfth are not read; the line's length has been reported already.
    for (int column = 0; column < std::min<int>(kSize, line.size()); ++column) {
      const char cell = line[column];
      int code = 0;
      if (cell == 'E' || cell == 'O') {
        code = pairCode(teleIndex, teleCount, cell == 'E');
      } else if (cell == 'M' || cell == 'S') {
        code = pairCode(magIndex, magCount, cell == 'M');
      } else if (const auto found = kCodes.find(cell); found != kCodes.end()) {
        code = found->second;
      } else {
        // The cell keeps code 0. Line and cell are counted from 1 in the message.
        record.errors.push_back(fmt::format("line {}, cell {}: no piece is drawn as '{}'", row + 1, column + 1, cell));
      }
      // Row 2, column 3, both counted from 0, lands at index 27.
      record.integers[row * kSize + column] = code;
      if (kColoured.find(cell) != std::string_view::npos) ++record.destroyableObjects;
    }
  }
  return record;
}

std::string BoxLevelYaml(const BoxLevelRecord& record, int levelNumber) {
  std::string text =
      fmt::format("    - DestroyableObjects: {}  # {}\n      integers: [", record.destroyableObjects, levelNumber);
  for (int row = 0; row < kSize; ++row) {
    std::vector<std::string> cells;
    for (int column = 0; column < kSize; ++column)
      cells.push_back(std::to_string(record.integers[row * kSize + column]));
    text += fmt::format("{}{}{}", row == 0 ? "" : "                  ", fmt::join(cells, ", "),
                        row + 1 < kSize ? ",\n" : "]\n");
  }
  return text;
}

}  // namespace tolv::content
