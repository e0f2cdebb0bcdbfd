/*
 * Keeps a list of glows, each pairing a scene object with the object that `look` made for it.
 * CatchEye turns a path into an object and hands it to Catch, which adds the entry. OnUpdate then
 * ages the entries and drops those that were tapped, ran out of time or lost either object.
 */
#include "level/interaction/steps/eye_catcher.h"

#include <algorithm>

#include "engine/ui/pointer.h"

namespace tolv::level {
namespace {

// A tap this near the thing is taken as a tap on it.
constexpr float kReach = 40;

}  // namespace

TOLV_COMPONENT(EyeCatcher);

void EyeCatcher::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(look);
  TOLV_OPERATIONS(CatchEye);
}

void EyeCatcher::CatchEye(const std::string& path) {
  if (Object* thing = World::Get().Scene().Find(path)) Catch(*thing);
}

void EyeCatcher::Catch(Object& thing) {
  // Any earlier glow goes first, so a thing has at most one entry. This runs even when `look` is
  // empty, and then nothing replaces the old glow.
  std::erase_if(catches_, [&](Catch_& each) {
    if (each.thing.Get() != &thing) return false;
    if (each.shown) each.shown->Destroy();
    return true;
  });
  if (look.IsEmpty()) return;
  Object& shown = look.Make(thing);
  shown.name = "eye_catch";
  catches_.push_back({&thing, &shown, 0});
}

std::vector<Object*> EyeCatcher::Caught() const {
  std::vector<Object*> things;
  for (const Catch_& each : catches_) {
    if (each.thing && each.shown) things.push_back(each.thing.Get());
  }
  return things;
}

void EyeCatcher::OnUpdate() {
  const Pointer& pointer = Pointer::Get();
  std::erase_if(catches_, [&](Catch_& each) {
    if (!each.thing || !each.shown) return true;
    // Its time runs only while it can be seen.
    if (each.thing->IsVisible()) each.seconds += Time::Delta();
    // A tap counts on release.
    const bool touched = pointer.WentUp() && each.thing->IsVisible() &&
                         each.thing->WorldBounds().Grown(kReach).Contains(pointer.Position());
    if (!touched && each.seconds < kMostSeconds) return false;
    each.shown->Destroy();
    return true;
  });
}

}  // namespace tolv::level
