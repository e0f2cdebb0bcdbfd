#pragma once

#include "playtest/driver.h"

namespace tolv::playtest {

// Plays one kind of board by the driver's taps and drags. `board` is the object that the entry of solutions.yaml is
// keyed by (null in a list that has no key), and `argument` what stands after the solver's name there.
using BoardSolver = void (*)(Driver& driver, Object* board, const Value& argument);
bool RegisterSolver(std::string_view name, BoardSolver solver);

// For solvers: a point at which the object is on top, once it has come to rest; and a tap there.
Vec2 Reach(Driver& driver, Object& object);
void TapOn(Driver& driver, Object& object);
// For solvers: the board's component, or else the one on screen.
template <class T>
T& Mechanic(Driver& driver, Object* board) {
  T* found = board ? board->FindBelow<T>() : nullptr;
  if (!found && board) found = board->FindAbove<T>();
  if (!found) found = FindByType<T>(Search::kVisible);
  if (!found) driver.Fail(fmt::format("there is no {} to solve", TypeName(typeid(T))));
  return *found;
}

// Carries out a list of actions as solutions.yaml writes them (docs/level-scripts.md).
class ActionList {
 public:
  // `ready` is called before each action, and ends the list by giving false.
  ActionList(Driver& driver, Object* board, std::function<bool()> ready)
      : driver_(driver), board_(board), ready_(std::move(ready)) {}

  void Run(const Value& actions);

  // Before each tap, hold or drag, with the place where it begins.
  std::function<void(const Value& place)> beforeTouch;

 private:
  void RunOne(const Value& action);
  void RunVerb(const std::string& verb, const Value& argument, const Value& action);
  // A name, looked for on the board first, or [x, y] in world space.
  Vec2 Place(const Value& place, bool mustBeOnTop);
  [[noreturn]] void Refuse(const Value& action, std::string_view why);

  Driver& driver_;
  Ref<Object> board_;
  std::function<bool()> ready_;
};

}  // namespace tolv::playtest

// In a file of tools/playtest/solvers/, at namespace scope.
#define TOLV_SOLVER(name, function) \
  [[maybe_unused]] static const bool k##function##Registered = ::tolv::playtest::RegisterSolver(name, function)
