/*
 * Implements the values that rule tables are built from: conditions tested on demand, effects run
 * in order, and ids resolved after the table is declared. Copies of an id share one slot, so
 * filling it through one copy reaches the others.
 */
#include "level/script/rules.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/core.h>

namespace tolv::level {

Condition operator!(const Condition& condition) {
  // The operands are captured by value, since they are often temporaries, and are tested anew on
  // each call.
  return [condition] { return !static_cast<bool>(condition); };
}

Condition operator&&(const Condition& first, const Condition& second) {
  return [first, second] { return static_cast<bool>(first) && static_cast<bool>(second); };
}

Condition operator||(const Condition& first, const Condition& second) {
  return [first, second] { return static_cast<bool>(first) || static_cast<bool>(second); };
}

Effect::Effect(std::initializer_list<Effect> effects)
    : action_([all = std::vector<Effect>(effects)] {
        for (const Effect& effect : all) effect.Run();
      }) {}

const Rule* FirstThatHolds(const Rules& rules) {
  for (const Rule& rule : rules) {
    // Row order is priority. The pointer refers into the caller's vector and lasts only while that
    // is unchanged.
    if (rule.when) return &rule;
  }
  return nullptr;
}

Id::Id(std::string name, std::source_location where)
    : slot_(std::make_shared<Slot>(Slot{.name = std::move(name), .where = where})) {}

Id Id::Step(int animation, int step) {
  return Id(std::make_shared<Slot>(Slot{.numbers = {animation, step}, .found = true}));
}

int Id::Number(size_t which) const {
  // Throwing keeps an unresolved name from passing as number 0, which is what an index past the
  // end gives.
  if (!slot_->found) throw std::logic_error(fmt::format("'{}' is used before the level has looked it up", slot_->name));
  return which < slot_->numbers.size() ? slot_->numbers[which] : 0;
}

Id Id::As(std::string kind) const {
  if (!IsNamed()) return *this;
  // The copy gets its own unresolved slot, so one name can be looked up as two kinds.
  return Id(std::make_shared<Slot>(Slot{.name = slot_->name, .where = slot_->where, .kind = std::move(kind)}));
}

void Id::Found(std::vector<int> numbers) const {
  slot_->numbers = std::move(numbers);
  slot_->found = true;
}

bool Ids::Has(int id) const {
  // IsFound must be tested first, because comparing an unresolved id throws.
  return std::ranges::any_of(*this, [id](const Id& entry) { return entry.IsFound() && entry == id; });
}

Ids Range(int first, int last) {
  Ids ids;
  for (int id = first; id <= last; ++id) ids.push_back(Id(id));
  return ids;
}

Ids operator+(Ids first, const Ids& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

Names Numbered(const std::string& prefix, int first, int last, const std::string& suffix) {
  Names names;
  for (const int number : Range(first, last)) names.push_back(prefix + std::to_string(number) + suffix);
  return names;
}

bool MatchesAny(std::string_view name, const Names& patterns) {
  return std::ranges::any_of(patterns, [name](std::string_view pattern) {
    // "Letter*" matches "Letter1" and "Letter" itself; a star elsewhere is an ordinary character.
    return pattern.ends_with('*') ? name.starts_with(pattern.substr(0, pattern.size() - 1)) : name == pattern;
  });
}

std::vector<Object*> Objects::In(const Object& scene) const {
  if (one_) return {one_->Get()};
  if (many_) return {many_->begin(), many_->end()};
  return {scene.Find(path_)};
}

}  // namespace tolv::level
