/*
 * Reads tracks from data into keys sorted by time, and finds a track's value at a moment between
 * them.
 */
#include "engine/anim/clip.h"

#include <algorithm>

#include "engine/core/strings.h"

namespace tolv::engine {

float Track::At(float seconds, float clipLength, std::optional<Ease> ease) const {
  // A clip of no length goes straight to the last value.
  const float time = !evenlySpaced ? seconds : clipLength > 0 ? seconds / clipLength : 1;
  // Needs sorted keys and at least one. A time before the first key gives its value; of keys at
  // one time the last wins, so the division below is never by zero.
  const auto after = std::ranges::upper_bound(keys, time, {}, &Key::time);
  if (after == keys.begin()) return after->value;
  const Key& before = after[-1];
  if (after == keys.end() || !ease) return before.value;
  return Lerp(before.value, after->value, Eased(*ease, (time - before.time) / (after->time - before.time)));
}

void Codec<Track>::Read(const Value& value, Track& target, Reader& reader) {
  target = {.evenlySpaced = !value.IsMap()};
  const auto add = [&](float time, const Value& number) {
    Codec<float>::Read(number, target.keys.emplace_back(time, 0.0f).value, reader);
  };
  if (target.evenlySpaced) {
    const std::vector<Value> items = value.AsList();
    // Five values have four gaps and fall at 0, 0.25, 0.5, 0.75 and 1. A single value counts as
    // one gap and falls at 0.
    const auto gaps = static_cast<float>(std::max<size_t>(items.size(), 2) - 1);
    for (const Value& item : items) add(static_cast<float>(target.keys.size()) / gaps, item);
  }
  for (const auto& [second, number] : value.Members()) {
    if (!ParseFloat(second)) reader.Expected("values by second", value);
    add(ParseFloat(second).value_or(0), number);
  }
  if (target.keys.empty()) reader.Expected("some values", value);
  std::ranges::stable_sort(target.keys, {}, &Track::Key::time);
}

Value Codec<Track>::Write(const Track&) { return {}; }

}  // namespace tolv::engine
