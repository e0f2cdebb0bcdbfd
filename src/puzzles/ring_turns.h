#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace tolv::puzzles {

// Blocks on places, and rings of places that turn: a turn moves every block of the ring one place on along it, the
// last place's to the first, all at once. Rings may share places. A block is of a kind (a letter); the board is solved
// when every place that wants a kind holds a block of it ('.' wants nothing). Blocks that must each reach a place of
// their own are blocks of kinds of their own. The component RingTurns plays it.
struct RingTurnRules {
  static constexpr char kAny = '.';
  static constexpr int kEmpty = -1;

  // For each ring, its places in the order a turn moves them.
  std::vector<std::vector<int>> rings;
  // For each place, the kind it wants.
  std::string wanted;
  // For each block, its kind.
  std::string kinds;
  // For each place, the block on it, or kEmpty.
  std::vector<int> at;

  void Turn(size_t ring) {
    const std::vector<int>& places = rings.at(ring);
    std::vector<int> before;
    for (const int place : places) before.push_back(at.at(static_cast<size_t>(place)));
    for (size_t i = 0; i < places.size(); ++i) at[places[(i + 1) % places.size()]] = before[i];
  }
  bool IsSolved() const {
    for (size_t place = 0; place < wanted.size(); ++place) {
      if (wanted[place] == kAny) continue;
      const int block = at.at(place);
      if (block == kEmpty || kinds.at(static_cast<size_t>(block)) != wanted[place]) return false;
    }
    return true;
  }
  // Every ring names places that exist, each once; every block stands on one place, and the kinds wanted are there.
  bool IsSound() const {
    for (const std::vector<int>& ring : rings) {
      std::vector<int> sorted = ring;
      std::ranges::sort(sorted);
      if (ring.size() < 2 || std::ranges::adjacent_find(sorted) != sorted.end()) return false;
      if (sorted.front() < 0 || sorted.back() >= std::ssize(at)) return false;
    }
    std::vector<int> blocks;
    for (const int block : at) {
      if (block != kEmpty) blocks.push_back(block);
    }
    std::ranges::sort(blocks);
    if (wanted.size() != at.size() || std::ranges::adjacent_find(blocks) != blocks.end() ||
        std::ssize(blocks) != std::ssize(kinds)) {
      return false;
    }
    std::string need;
    for (const char kind : wanted) {
      if (kind != kAny) need += kind;
    }
    std::string have = kinds;
    std::ranges::sort(need);
    std::ranges::sort(have);
    return std::ranges::includes(have, need);
  }
  // A layout that solves the board, for a skip: each wanting place takes a block of its kind, the rest what is left.
  std::vector<int> Solution() const {
    std::vector<int> solved(at.size(), kEmpty);
    std::vector<bool> used(kinds.size(), false);
    const auto take = [&](auto fits) {
      for (size_t block = 0; block < kinds.size(); ++block) {
        if (!used[block] && fits(kinds[block])) {
          used[block] = true;
          return static_cast<int>(block);
        }
      }
      return kEmpty;
    };
    for (size_t place = 0; place < wanted.size(); ++place) {
      if (wanted[place] != kAny) solved[place] = take([&](char kind) { return kind == wanted[place]; });
    }
    for (size_t place = 0; place < at.size(); ++place) {
      if (wanted[place] == kAny && at[place] != kEmpty) solved[place] = take([](char) { return true; });
    }
    return solved;
  }
};

}  // namespace tolv::puzzles
