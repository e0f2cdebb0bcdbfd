#pragma once

// What the tables of level scripts and hint routers are made of.

#include <concepts>
#include <functional>
#include <initializer_list>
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

// One id, a list of them, or a Range.
struct Ids : std::vector<int> {
  Ids() = default;
  Ids(int id) : std::vector<int>{id} {}
  Ids(std::initializer_list<int> ids) : std::vector<int>(ids) {}

  bool Has(int id) const;
};
// Both ends included.
Ids Range(int first, int last);
Ids operator+(Ids first, const Ids& second);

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
