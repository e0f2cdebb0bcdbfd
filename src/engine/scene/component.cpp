/*
 * Drives a component through creation, enabling and disabling, passes its timed calls and routines
 * to the world's scheduler, and keeps the table of component types by name. Visibility and the
 * enabled flag meet in Refresh, which calls the hooks only when the combined state changes. The
 * table is filled by static initialisers in the components' own source files.
 */
#include "engine/scene/component.h"

#include <map>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/scene/scheduler.h"
#include "engine/scene/world.h"

namespace tolv::engine {
namespace {

// A local static, because registrations run during static initialisation, in no fixed order
// between source files. The keys only view the names, so a name must live as long as the program,
// as a literal does.
std::map<std::string_view, ComponentType>& Types() {
  static std::map<std::string_view, ComponentType> types;
  return types;
}

Scheduler& Tasks() { return World::Get().GetScheduler(); }

}  // namespace

void Component::Describe(Description& d) {
  TOLV_FIELDS(enabled_);
  TOLV_OPERATIONS(SetEnabled);
}

void Component::SetEnabled(bool enabled) {
  enabled_ = enabled;
  // Before the component has an object the flag is only stored.
  if (object_) Refresh();
}

void Component::Create() {
  // Visibility is tested first, so a hidden object does not use up the one creation.
  if (object_->IsVisible() && !std::exchange(created_, true)) Guarded([this] { OnCreate(); });
}

void Component::Refresh() {
  Create();
  const bool live = enabled_ && object_->IsVisible();
  if (live == live_) return;
  // Stored before the hooks run, so that a SetEnabled inside one compares with the new state. A
  // disabled component on a visible object gets OnCreate but stops at the test above.
  live_ = live;
  if (live) World::Get().Enlist(*this);
  Guarded([&] { live ? OnEnable() : OnDisable(); });
}

TaskHandle Component::StartRoutine(Routine routine) { return Tasks().Start(*this, std::move(routine), nullptr); }

TaskHandle Component::StartRoutine(std::function<Routine()> lambda) {
  // The lambda itself is handed over, not the routine it would return, since a coroutine lambda
  // reads its captures from the lambda object.
  return Tasks().Start(*this, {}, std::move(lambda));
}

void Component::StopRoutines() { Tasks().StopRoutines(*this); }

TaskHandle Component::After(float seconds, std::function<void()> call) {
  return Tasks().Schedule(*this, WaitSeconds(seconds), 0, std::move(call));
}

TaskHandle Component::AfterReal(float seconds, std::function<void()> call) {
  return Tasks().Schedule(*this, WaitRealSeconds(seconds), 0, std::move(call));
}

TaskHandle Component::Every(float firstSeconds, float intervalSeconds, std::function<void()> call) {
  return Tasks().Schedule(*this, WaitSeconds(firstSeconds), intervalSeconds, std::move(call));
}

void Component::CancelCalls() { Tasks().CancelCalls(*this); }

bool Component::HasCalls() const { return Tasks().HasCalls(*this); }

bool ComponentType::Add(const ComponentType& type) {
  if (!Types().emplace(type.name, type).second)
    throw std::logic_error("two components are named " + std::string(type.name));
  return true;
}

const ComponentType* ComponentType::Find(std::string_view name) {
  const auto found = Types().find(name);
  return found == Types().end() ? nullptr : &found->second;
}

}  // namespace tolv::engine
