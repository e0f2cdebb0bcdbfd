#pragma once

// What the tables of level scripts and hint routers are made of.

#include <concepts>
#include <functional>
#include <initializer_list>
#include <memory>
#include <source_location>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace tolv::level {

// A question about the level, asked each time it is tested. Any lambda that gives a bool is one.
class Condition {
 public:
  template <std::predicate Test>
  Condition(Test test) : test_(std::move(test)) {}

  explicit operator bool() const { return test_(); }

 private:
  std::function<bool()> test_;
};

Condition operator!(const Condition& condition);
Condition operator&&(const Condition& first, const Condition& second);
Condition operator||(const Condition& first, const Condition& second);

// Something to do: a verb, a lambda, or a list of these in order.
class Effect {
 public:
  Effect() = default;
  template <std::invocable Action>
  Effect(Action action) : action_(std::move(action)) {}
  Effect(std::initializer_list<Effect> effects);

  void Run() const {
    if (action_) action_();
  }

 private:
  std::function<void()> action_;
};

// One row of a decision table.
struct Rule {
  Condition when;
  Effect then;
};
using Rules = std::vector<Rule>;

// The first row whose condition holds; null if none does.
const Rule* FirstThatHolds(const Rules& rules);

// An entry of level.yaml that a row means, by its name there: "bolted", "garage.lift" (a name after its room or
// close-up), or a `called` name. A script not yet moved to names gives its number instead. A name is looked up as the
// level loads, for the kind of entry that the verb takes, and one that the level lacks is refused there.
struct NoEntry {};

class Id {
 public:
  // None, until one is given.
  Id() : Id(-1) {}
  // By its number: an id that no entry has any more but an older save may hold. An entry goes by its name.
  explicit Id(int number) : slot_(std::make_shared<Slot>(Slot{.numbers = {number, 0}, .found = true})) {}
  // None, where a list wants a place for it: the end of a chain of tasks.
  Id(NoEntry) : Id(-1) {}
  Id(const char* name, std::source_location where = std::source_location::current()) : Id(std::string(name), where) {}
  // A literal 0 is no name.
  Id(std::nullptr_t) = delete;
  Id(std::string name, std::source_location where = std::source_location::current());
  // A step by its two numbers: the animated object and its step.
  static Id Step(int animation, int step);

  // The number (for a step, the animated object's); a name must have been found.
  operator int() const { return Number(0); }
  int Number(size_t which) const;
  bool IsNamed() const { return !slot_->name.empty(); }
  bool IsFound() const { return slot_->found; }
  const std::string& Name() const { return slot_->name; }
  const std::source_location& Where() const { return slot_->where; }
  // What the verb takes: "hint", "step"... Set once, by the verb.
  const std::string& Kind() const { return slot_->kind; }
  // A copy that is looked up as this kind of entry.
  Id As(std::string kind) const;
  void Found(std::vector<int> numbers) const;

 private:
  struct Slot {
    std::string name;
    std::source_location where;
    std::string kind;
    std::vector<int> numbers;
    bool found = false;
  };
  explicit Id(std::shared_ptr<Slot> slot) : slot_(std::move(slot)) {}

  // Shared by the copies that rows and their lambdas hold, so that a name found after the table was declared reaches
  // them all.
  std::shared_ptr<Slot> slot_;
};

// One entry, a list of them, or a Range of numbers.
struct Ids : std::vector<Id> {
  Ids() = default;
  Ids(const char* name, std::source_location where = std::source_location::current())
      : std::vector<Id>{Id(name, where)} {}
  Ids(std::nullptr_t) = delete;
  Ids(std::string name, std::source_location where = std::source_location::current())
      : std::vector<Id>{Id(std::move(name), where)} {}
  Ids(Id id) : std::vector<Id>{std::move(id)} {}
  Ids(std::initializer_list<Id> ids) : std::vector<Id>(ids) {}

  bool Has(int id) const;
  // Of ids that are found.
  std::vector<int> Numbers() const { return {begin(), end()}; }
};
// Both ends included.
Ids Range(int first, int last);
Ids operator+(Ids first, const Ids& second);

// An item's collectables, by their numbers among the item's own (`scripted: [1, 2, 3]`).
struct Collectables : std::vector<int> {
  Collectables(int one) : std::vector<int>{one} {}
  Collectables(std::initializer_list<int> some) : std::vector<int>(some) {}
};

using Names = std::vector<std::string>;
// "Letter1" to "Letter15", or "Text0Played" to "Text4Played".
Names Numbered(const std::string& prefix, int first, int last, const std::string& suffix = "");
// A pattern ending in '*' matches every name that begins so.
bool MatchesAny(std::string_view name, const Names& patterns);

// Objects that a verb acts on: a path from the scene's root, or a field of the script, which is read when it is used.
class Objects {
 public:
  Objects(const char* path) : path_(path) {}
  Objects(std::string path) : path_(std::move(path)) {}
  Objects(const Ref<Object>& field) : one_(&field) {}
  Objects(const std::vector<Ref<Object>>& field) : many_(&field) {}
  Objects(Ref<Object>&&) = delete;

  // An entry is null where the scene lacks the object.
  std::vector<Object*> In(const Object& scene) const;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  const Ref<Object>* one_ = nullptr;
  const std::vector<Ref<Object>>* many_ = nullptr;
};

}  // namespace tolv::level
