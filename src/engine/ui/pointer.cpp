/*
 * Queues raw pointer input and turns it into calls on the handlers in the scene. OnUpdate takes
 * inputs in order and stops after one that ends a touch, leaving the rest for the next frame. Each
 * input goes through Handle, which first moves its touch with Travel, updating hover and drag, and
 * then presses or releases it. The touch remembers the handlers that heard a down, a drag's begin
 * or an enter, so that the matching up, end or exit reaches the same ones.
 */
#include "engine/ui/pointer.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/ui/hit_test.h"

namespace tolv::engine {
namespace {

using Handlers = std::vector<Ref<Component>>;

// Whether a handler that has been hidden or disabled meanwhile still hears of an event.
enum class Reach { kLive, kAll };

// Each reference is checked just before its call, because an earlier handler may have destroyed or
// hidden a later one. Even kAll skips those that are gone. The list must have been built for the
// kind that matches Handler, or the cast throws.
template <class Handler>
void Send(const Handlers& handlers, void (Handler::*method)(const PointerEvent&), const PointerEvent& event,
          Reach reach = Reach::kLive) {
  for (Component* component : handlers) {
    if (!component || (reach == Reach::kLive && !component->IsLive())) continue;
    Guarded([&] { (dynamic_cast<Handler&>(*component).*method)(event); });
  }
}

Handlers HandlersFor(Object* hit, PointerKind kind) { return HandlersOn(FindHandler(hit, kind), kind); }

bool Responds(const Object* object, PointerKind kind) {
  return std::ranges::any_of(HandlersOn(object, kind), [](Component* component) {
    return dynamic_cast<PointerHandler&>(*component).IsResponsive();
  });
}

}  // namespace

struct Pointer::Input {
  enum Kind { kDown, kMove, kUp, kCancel, kCancelAll, kWheel };

  Kind kind;
  int id = kMouse;
  Vec2 point = {};
  float notches = 0;
};

// The mouse's touch is kept while its button is up, so that it can hover; a finger's is erased
// once it is no longer down.
struct Pointer::Touch {
  PointerEvent event;
  bool down = false;
  bool mayDrag = false;
  Ref<Object> tapTarget;
  Ref<Object> pressTarget;
  // These lists are emptied as the closing event is sent, so that no handler can get it twice.
  Handlers pressing;
  Handlers dragging;
  Handlers hovering;
};

Pointer::Pointer() = default;
Pointer::~Pointer() = default;

void Pointer::Down(int id, Vec2 point) { inputs_.push_back({Input::kDown, id, point}); }

// Only the last queued input is replaced, so moves never merge across a press: move, move, down,
// move becomes move, down, move.
void Pointer::Move(int id, Vec2 point) {
  // A mouse may report many times a frame, and each report costs a hit test.
  if (!inputs_.empty() && inputs_.back().kind == Input::kMove && inputs_.back().id == id) inputs_.pop_back();
  inputs_.push_back({Input::kMove, id, point});
}

void Pointer::Up(int id, Vec2 point) { inputs_.push_back({Input::kUp, id, point}); }
void Pointer::Cancel(int id) { inputs_.push_back({Input::kCancel, id}); }
void Pointer::CancelAll() { inputs_.push_back({Input::kCancelAll}); }
void Pointer::Wheel(Vec2 point, float notches) { inputs_.push_back({Input::kWheel, kMouse, point, notches}); }
bool Pointer::HasPendingInput() const { return !inputs_.empty(); }

int Pointer::TouchCount() const { return static_cast<int>(std::ranges::count_if(touches_, &Touch::down)); }

// The index counts only touches that are down. One out of range gives the position of the latest
// input.
Vec2 Pointer::TouchPosition(int index) const {
  for (const Touch& touch : touches_) {
    if (touch.down && index-- == 0) return touch.event.position;
  }
  return position_;
}

Object* Pointer::Dragged() const {
  for (const Touch& touch : touches_) {
    if (touch.event.dragged) return touch.event.dragged;
  }
  return nullptr;
}

// The flags and the wheel sum describe one frame, so they are cleared before its input is handled.
// With down, up, down queued, the first two are handled now and the second down in the next frame.
void Pointer::OnUpdate() {
  wentDown_ = wentUp_ = false;
  wheel_ = 0;
  // What a tap sets off (a scene load, a destruction) must take effect before the next one lands.
  while (!inputs_.empty() && !wentUp_) {
    // Copied and removed first, so that a handler may queue more input without invalidating this
    // one.
    const Input input = inputs_.front();
    inputs_.erase(inputs_.begin());
    Handle(input);
    std::erase_if(touches_, [](const Touch& touch) { return !touch.down && touch.event.id != kMouse; });
  }
}

void Pointer::Handle(const Input& input) {
  if (input.kind == Input::kCancel || input.kind == Input::kCancelAll) {
    for (Touch& touch : touches_) {
      if (touch.down && (input.kind == Input::kCancelAll || touch.event.id == input.id)) Release(touch, true);
    }
    return;
  }
  Touch& touch = TouchFor(input.id, input.point);
  if (input.kind == Input::kDown && touch.down) Release(touch, true);  // Its release was lost.
  // Comes before the press and the release, which both rely on the position and the object under
  // it being up to date. It also lets the last stretch before an up still begin or continue a
  // drag.
  Travel(touch, input.point);
  if (input.kind == Input::kDown) Press(touch);
  if (input.kind == Input::kUp && touch.down) Release(touch, false);
  if (input.kind == Input::kWheel) {
    wheel_ += input.notches;
    // A copy, so that the notches do not stay in the touch's later events.
    PointerEvent event = touch.event;
    event.wheel = input.notches;
    Send(HandlersFor(event.over, PointerKind::kWheel), &WheelHandler::OnWheel, event);
  }
  // Sends the exits for a finger that is up before OnUpdate erases its touch.
  if (!touch.down && input.id != kMouse) Hover(touch, nullptr);
}

Pointer::Touch& Pointer::TouchFor(int id, Vec2 point) {
  for (Touch& touch : touches_) {
    if (touch.event.id == id) return touch;
  }
  Touch& touch = touches_.emplace_back();
  touch.event.id = id;
  // Starting at the input's own point makes the first delta zero.
  touch.event.position = point;
  return touch;
}

void Pointer::Press(Touch& touch) {
  PointerEvent& event = touch.event;
  // The touch itself is in the list too, but holds none of these yet: a new one starts without
  // them and a release clears them.
  event.primary = std::ranges::none_of(
      touches_, [](const Touch& other) { return other.tapTarget || other.mayDrag || other.event.dragged; });
  event.pressPosition = event.position;
  event.delta = {};
  event.cancelled = false;
  event.pressed = event.over;
  touch.down = wentDown_ = true;
  touch.tapTarget = event.primary ? FindHandler(event.pressed, PointerKind::kTap) : nullptr;
  touch.mayDrag = event.primary && FindHandler(event.pressed, PointerKind::kDrag);
  anyDown.Raise(event);
  // Looked up after anyDown, so that changes made by its listeners count.
  touch.pressTarget = FindHandler(event.pressed, PointerKind::kPress);
  touch.pressing = HandlersOn(touch.pressTarget, PointerKind::kPress);
  Send(touch.pressing, &PressHandler::OnPointerDown, event, Reach::kAll);
}

void Pointer::Travel(Touch& touch, Vec2 point) {
  PointerEvent& event = touch.event;
  event.delta = point - event.position;
  position_ = event.position = point;
  Hover(touch, HitTest().TopAt(point, event.dragged));
  // Measured from the press, not from the last move: after a press at (100, 100), (110, 105) is
  // 11.2 away and still may become a tap, while (112, 100) starts the drag.
  if (touch.mayDrag && Distance(point, event.pressPosition) >= kDragThreshold) BeginDrag(touch);
  if (event.delta != Vec2{}) Send(touch.dragging, &DragHandler::OnDrag, event);
}

// Offers the drag to the pressed object's nearest drag handlers, then on up through the parents
// until one wants it. If all decline, mayDrag stays set and they are asked again at the next move,
// when the direction may suit them.
void Pointer::BeginDrag(Touch& touch) {
  PointerEvent& event = touch.event;
  const auto declines = [&](Component* handler) { return !dynamic_cast<DragHandler&>(*handler).WantsDrag(event); };
  Object* taker = FindHandler(event.pressed, PointerKind::kDrag);
  for (; taker; taker = FindHandler(BubbleFrom(*taker), PointerKind::kDrag)) {
    touch.dragging = HandlersOn(taker, PointerKind::kDrag);
    std::erase_if(touch.dragging, declines);
    if (!touch.dragging.empty()) break;
  }
  if (!taker) return;

  touch.mayDrag = false;
  event.dragged = taker;
  // Covers the whole way since the press, so the distance spent reaching the threshold is not
  // lost: pressed at x 100, then moved to 108 and 113, the delta is 13 and not 5. Travel sends the
  // same delta in the first OnDrag.
  event.delta = event.position - event.pressPosition;
  // An object that takes both kinds can still be tapped after its own drag; a drag by another
  // object rules the tap out.
  if (taker != touch.tapTarget.Get()) touch.tapTarget = nullptr;
  // A parent took the drag, so a pressed object below it gets its up now, marked as cancelled.
  // Emptying the list keeps Release from sending another.
  if (touch.pressTarget && taker != touch.pressTarget.Get() && touch.pressTarget->IsUnder(*taker)) {
    PointerEvent taken = event;
    taken.cancelled = true;
    Send(std::exchange(touch.pressing, {}), &PressHandler::OnPointerUp, taken, Reach::kAll);
  }
  Send(touch.dragging, &DragHandler::OnBeginDrag, event, Reach::kAll);
}

void Pointer::Release(Touch& touch, bool cancelled) {
  PointerEvent& event = touch.event;
  event.cancelled = cancelled;
  touch.down = touch.mayDrag = false;
  // Also ends the loop in OnUpdate for this frame.
  wentUp_ = true;

  // Settled before any handler can change the scene.
  Handlers tapped;
  Handlers droppedOn;
  if (!cancelled) {
    const HitTest scene;
    if (event.dragged) {
      event.over = scene.TopAt(event.position, event.dragged);
      droppedOn = HandlersFor(event.over, PointerKind::kDrop);
    }
    // Unlike the drop's test, this one leaves the dragged object in, as it may itself be what is
    // tapped.
    Object* tapTarget = FindHandler(scene.TopAt(event.position), PointerKind::kTap);
    if (tapTarget == touch.tapTarget.Get()) tapped = HandlersOn(tapTarget, PointerKind::kTap);
  }
  touch.tapTarget = nullptr;

  anyUp.Raise(event);
  Send(std::exchange(touch.pressing, {}), &PressHandler::OnPointerUp, event, Reach::kAll);
  Send(tapped, &TapHandler::OnTap, event);
  Send(droppedOn, &DropHandler::OnDrop, event);
  // The dragged object is cleared only after this, so that the drop and end handlers can still
  // read it.
  Send(std::exchange(touch.dragging, {}), &DragHandler::OnEndDrag, event, Reach::kAll);
  event.dragged = nullptr;
  // Handle returns early for a cancel, so the exits must be sent here.
  if (cancelled) Hover(touch, nullptr);
}

// Gathers the hover handlers from the object up through its parents and tells only those that
// differ from last time. Moving between two buttons on one panel exits the first and enters the
// second, while the panel, being in both lists, hears nothing.
void Pointer::Hover(Touch& touch, Object* over) {
  touch.event.over = over;
  Handlers now;
  for (Object* object = FindHandler(over, PointerKind::kHover); object;
       object = FindHandler(BubbleFrom(*object), PointerKind::kHover)) {
    std::ranges::move(HandlersOn(object, PointerKind::kHover), std::back_inserter(now));
  }
  const auto without = [](Handlers all, const Handlers& some) {
    std::erase_if(all, [&](Component* each) { return std::ranges::count(some, each, &Ref<Component>::Get) > 0; });
    return all;
  };
  // The new list is stored before any handler runs.
  const Handlers before = std::exchange(touch.hovering, now);
  Send(without(before, now), &HoverHandler::OnPointerExit, touch.event, Reach::kAll);
  Send(without(now, before), &HoverHandler::OnPointerEnter, touch.event);
}

Object* Pointer::TargetAt(Vec2 point) const { return HitTest().TopAt(point); }

Object* Pointer::HandlerAt(Vec2 point, PointerKind kind) const { return FindHandler(TargetAt(point), kind); }

// Walks the exposed catchers and merges their uses by the object that would handle them. A handler
// reached through several catchers keeps the point of the first, and gains a use from another only
// if the points are equal.
std::vector<Pointer::Target> Pointer::Targets() const {
  static constexpr std::pair<PointerKind, bool Target::*> kUses[] = {{PointerKind::kTap, &Target::takesTap},
                                                                     {PointerKind::kPress, &Target::takesTap},
                                                                     {PointerKind::kDrag, &Target::takesDrag},
                                                                     {PointerKind::kDrop, &Target::takesDrop}};
  const HitTest scene;
  std::vector<Target> targets;
  for (const HitTest::Catcher& catcher : scene.Catchers()) {
    const std::optional<Vec2> point = scene.ExposedPoint(catcher);
    if (!point) continue;
    for (const auto& [kind, flag] : kUses) {
      Object* handler = FindHandler(catcher.object, kind);
      if (!Responds(handler, kind)) continue;
      auto known = std::ranges::find(targets, handler, [](const Target& target) { return target.object.Get(); });
      if (known == targets.end()) known = targets.insert(known, {handler, *point});
      // One point must serve for all that the target claims.
      if (known->point == *point) (*known).*flag = true;
    }
  }
  return targets;
}

// Catchers that are fully covered are passed over; the first with an exposed point decides.
std::optional<Vec2> Pointer::PointOn(const Object& object) const {
  const HitTest scene;
  for (const HitTest::Catcher& catcher : scene.Catchers()) {
    if (!catcher.object->IsUnder(object)) continue;
    if (const std::optional<Vec2> point = scene.ExposedPoint(catcher)) return point;
  }
  return std::nullopt;
}

}  // namespace tolv::engine
