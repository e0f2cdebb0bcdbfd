/*
 * Finds the topmost back key that can be reached and presses it. GoBack goes through the scene's
 * catchers from last to first, climbs from each to a live key within the level, and passes over
 * those with no exposed point.
 */
#include "level/core/back_key.h"

#include "engine/ui/button.h"
#include "engine/ui/hit_test.h"

namespace tolv::level {
namespace {

BackKey* KeyOf(const Object* object, const Object& level) {
  for (; object && object->IsUnder(level); object = object->Parent()) {
    BackKey* key = object->Get<BackKey>();
    // A key that is not live does not end the climb: one further up may still serve.
    if (key && key->IsLive()) return key;
  }
  return nullptr;
}

}  // namespace

TOLV_COMPONENT(BackKey);

void BackKey::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(onBack);
}

void BackKey::Press() {
  if (!onBack.IsEmpty()) return onBack.Raise();
  if (Button* button = Self().Get<Button>(); button && button->IsLive()) button->OnTap({});
}

bool BackKey::GoBack(const Object& level) {
  const HitTest scene;
  const std::vector<HitTest::Catcher>& catchers = scene.Catchers();
  for (auto catcher = catchers.rbegin(); catcher != catchers.rend(); ++catcher) {
    BackKey* key = KeyOf(catcher->object, level);
    if (!key || !scene.ExposedPoint(*catcher)) continue;
    key->Press();
    return true;
  }
  return !level.FindAllBelow<BackKey>(Search::kVisible).empty();
}

}  // namespace tolv::level
