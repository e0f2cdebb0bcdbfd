// How the driver sees the screen and touches it.

#include <algorithm>
#include <ranges>

#include "engine/render/label.h"
#include "engine/ui/keys.h"
#include "engine/ui/pointer.h"
#include "playtest/driver.h"

namespace tolv::playtest {
namespace {

constexpr int kFinger = Pointer::kMouse + 1;

bool IsNamed(const Object& object, const std::vector<std::string>& path) {
  if (object.name != path.back()) return false;
  size_t left = path.size() - 1;
  for (const Object* parent = object.Parent(); parent && left > 0; parent = parent->Parent()) {
    if (parent->name == path[left - 1]) --left;
  }
  return left == 0;
}

std::string Place(Vec2 point) {
  const Object* object = Pointer::Get().TargetAt(point);
  return fmt::format("{} at ({:.0f}, {:.0f})", object ? object->Path() : "nothing", point.x, point.y);
}

}  // namespace

std::vector<Object*> Driver::FindAll(std::string_view name) const {
  const std::vector<std::string> path = Split(name, ".");
  std::vector<Object*> found;
  for (const DrawContext& shown : World::Get().DrawOrder() | std::views::reverse) {
    if (IsNamed(*shown.object, path)) found.push_back(shown.object);
  }
  return found;
}

Object* Driver::Find(std::string_view name) const {
  const std::vector<Object*> found = FindAll(name);
  return found.empty() ? nullptr : found.front();
}

std::optional<Vec2> Driver::PointOn(std::string_view name) const {
  for (const Object* object : FindAll(name)) {
    if (const auto point = Pointer::Get().PointOn(*object)) return point;
  }
  return std::nullopt;
}

Vec2 Driver::Reach(std::string_view name, float seconds) {
  // Like a player, it lets what is flying in come to rest; what only sways never does, and is taken as it is.
  constexpr float kRestingSpeed = 2;
  std::optional<Vec2> point;
  std::optional<Vec2> before;
  Expect(
      fmt::format("'{}' to be on top", name),
      [&] {
        before = std::exchange(point, PointOn(name));
        return point && before && Distance(*point, *before) < kRestingSpeed;
      },
      seconds);
  return *point;
}

void Driver::Tap(Vec2 point) { Hold(point, 2 * kFrameSeconds); }

void Driver::Hold(Vec2 point, float seconds) {
  Note("tap " + Place(point));
  Pointer::Get().Down(kFinger, point);
  Wait(seconds);
  Pointer::Get().Up(kFinger, point);
  Wait(2 * kFrameSeconds);
}

void Driver::Drag(std::string_view from, std::string_view to) {
  const Vec2 start = Reach(from);
  // A drop target need not catch the pointer before the drag begins.
  const Object* target = Find(to);
  if (!target) Fail(fmt::format("'{}' is not on the screen", to));
  Drag(start, PointOn(to).value_or(target->WorldBounds().Center()));
}

void Driver::DragAlong(const std::vector<Vec2>& points, float secondsEach) {
  Note("drag " + Place(points.front()) + " to " + Place(points.back()));
  Pointer::Get().Down(kFinger, points.front());
  Step();
  const int frames = std::max(1, RoundToInt(secondsEach / kFrameSeconds));
  for (size_t leg = 1; leg < points.size(); ++leg) {
    for (int frame = 1; frame <= frames; ++frame) {
      Pointer::Get().Move(kFinger,
                          Lerp(points[leg - 1], points[leg], static_cast<float>(frame) / static_cast<float>(frames)));
      Step();
    }
  }
  Pointer::Get().Up(kFinger, points.back());
  Wait(2 * kFrameSeconds);
}

void Driver::Wheel(Vec2 point, float notches) {
  Note("wheel on " + Place(point));
  Pointer::Get().Wheel(point, notches);
  Wait(2 * kFrameSeconds);
}

void Driver::Key(const std::string& name) {
  Note("key " + name);
  Keys::Get().Press(name);
  Wait(2 * kFrameSeconds);
}

void Driver::Type(const std::string& text) {
  Note("type " + text);
  Keys::Get().Type(text);
  Wait(2 * kFrameSeconds);
}

std::vector<const Label*> Driver::Labels() const {
  const Rect view = World::Get().Root().LocalRect();
  std::vector<const Label*> labels;
  for (const DrawContext& shown : World::Get().DrawOrder()) {
    const Label* label = shown.object->Get<Label>();
    if (!label || !label->IsLive() || shown.alpha * label->color.a <= 0 || label->Text().empty()) continue;
    if (shown.toWorld.Bounds(shown.rect).Grown(1).Overlaps(shown.clip.Intersection(view))) labels.push_back(label);
  }
  return labels;
}

std::vector<std::string> Driver::Texts() const {
  std::vector<std::string> texts;
  for (const Label* label : Labels()) texts.push_back(label->PlainText());
  return texts;
}

bool Driver::Shows(std::string_view text) const {
  return std::ranges::any_of(Texts(),
                             [text](const std::string& shown) { return shown.find(text) != std::string::npos; });
}

}  // namespace tolv::playtest
