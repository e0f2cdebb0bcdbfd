/*
 * Turns a parsed list of actions into the driver's taps, holds, drags, keys and waits. Run walks
 * the list, RunOne sorts out the shape of each entry, and RunVerb carries it out, going back to
 * Run for nested lists. Verbs that are not built in are looked up among the solvers, which
 * register themselves by name before any list runs.
 */
#include "playtest/solutions.h"

#include <map>

#include "engine/ui/pointer.h"
#include "level/core/base_level_manager.h"

namespace tolv::playtest {
namespace {

// Between the taps of a solution, as a quick player would leave.
constexpr float kPause = 0.35f;
constexpr float kDragSeconds = 0.25f;

// A static inside the function, because solvers register during static initialisation, when a
// global map in this file might not have been constructed yet.
std::map<std::string, BoardSolver, std::less<>>& Solvers() {
  static std::map<std::string, BoardSolver, std::less<>> solvers;
  return solvers;
}

}  // namespace

// The first registration of a name stays; a second one changes nothing and gives false.
bool RegisterSolver(std::string_view name, BoardSolver solver) { return Solvers().emplace(name, solver).second; }

// At rest means that two successive looks find points less than 2 apart. With x at 100, 103 and
// 104 the steps are 3 and 1, so the third look passes and 104 is returned. A look that finds no
// point starts the comparison afresh.
Vec2 Reach(Driver& driver, Object& object) {
  constexpr float kRestingSpeed = 2;
  const Ref<Object> target = &object;
  std::optional<Vec2> point;
  driver.Expect(fmt::format("'{}' to be on top", object.Path()), [&] {
    const auto before = std::exchange(point, target ? Pointer::Get().PointOn(*target) : std::nullopt);
    return point && before && Distance(*point, *before) < kRestingSpeed;
  });
  return *point;
}

void TapOn(Driver& driver, Object& object) { driver.Tap(Reach(driver, object)); }

void ActionList::Run(const Value& actions) {
  for (const Value& action : actions.AsList()) {
    for (int left = action["times"].AsInt(1); left > 0; --left) RunOne(action);
  }
}

void ActionList::RunOne(const Value& action) {
  if (!ready_()) return;
  // A bare word is a solver's name if one is registered, and otherwise the name of something to
  // tap.
  if (action.IsScalar()) return RunVerb(Solvers().contains(action.Text()) ? action.Text() : "tap", action, {});
  if (action.IsList()) return Run(action);
  if (action.Members().empty()) Refuse(action, "this is no action");
  if (action.Has("if")) {
    const std::string& name = action["if"].Text();
    const bool holds = driver_.Find(name) || FindByType<level::BaseLevelManager>()->HasFlag(name);
    return Run(action[holds ? "then" : "else"]);
  }
  // The first key is the verb, so its place in the entry matters: `drag` must stand before `to`,
  // `via` or `seconds`.
  RunVerb(action.Members().front().first, action.Members().front().second, action);
}

// `wait`, `do` and `until` return early and so skip the pause that follows the other verbs.
void ActionList::RunVerb(const std::string& verb, const Value& argument, const Value& action) {
  if (verb == "wait") return driver_.Wait(argument.AsFloat());
  if (verb == "do") return Run(argument);
  if (verb == "until") {
    const auto holds = [&] {
      const auto* hub = FindByType<level::BaseLevelManager>();
      return driver_.Find(argument.Text()) || (hub && hub->HasFlag(argument.Text()));
    };
    return driver_.Expect(argument.Text(), holds, action["seconds"].AsFloat(30));
  }

  // Runs before the place is worked out, since the callback may move or close what covers it.
  if (beforeTouch && (verb == "tap" || verb == "hold" || verb == "drag")) beforeTouch(argument);
  if (verb == "tap") {
    driver_.Tap(Place(argument, true));
  } else if (verb == "hold") {
    driver_.Hold(Place(argument, true), action["seconds"].AsFloat(1));
  } else if (verb == "drag") {
    std::vector<Vec2> points{Place(argument, true)};
    for (const Value& stop : action["via"].Items()) points.push_back(Place(stop, false));
    if (action.Has("to")) points.push_back(Place(action["to"], false));
    // `by` counts from the last point so far: from [10, 20] with `to` [30, 20] and `by` [5, 0],
    // the drag ends at (35, 20).
    if (action.Has("by")) points.push_back(points.back() + Place(action["by"], false));
    if (points.size() < 2) Refuse(action, "a drag needs 'to' or 'by'");
    driver_.DragAlong(points, action["seconds"].AsFloat(kDragSeconds));
  } else if (verb == "key") {
    driver_.Key(argument.Text());
  } else if (const auto solver = Solvers().find(verb); solver != Solvers().end()) {
    solver->second(driver_, board_, argument);
  } else {
    Refuse(argument, fmt::format("there is no action or solver '{}'", verb));
  }
  driver_.Wait(action["pause"].AsFloat(kPause));
}

// A hidden object on the board does not count, and the name is then looked for beyond the board.
// With `mustBeOnTop` this waits until the object can be touched; otherwise it answers at once,
// with the centre of the bounds if no point is on top.
Vec2 ActionList::Place(const Value& place, bool mustBeOnTop) {
  if (place.Items().size() == 2) return {place.Items()[0].AsFloat(), place.Items()[1].AsFloat()};
  if (!place.IsScalar()) Refuse(place, "a place is a name or [x, y]");

  Object* object = board_ ? board_->Find(place.Text()) : nullptr;
  if (object && !object->IsVisible()) object = nullptr;
  if (mustBeOnTop) return object ? Reach(driver_, *object) : driver_.Reach(place.Text());
  if (!object) object = driver_.Find(place.Text());
  if (!object) Refuse(place, fmt::format("'{}' is not on the screen", place.Text()));
  return Pointer::Get().PointOn(*object).value_or(object->WorldBounds().Center());
}

void ActionList::Refuse(const Value& action, std::string_view why) {
  driver_.Fail(fmt::format("{}:{}: {}", action.where.file, action.where.line, why));
}

}  // namespace tolv::playtest
