#pragma once

#include <optional>

#include "engine/scene/world.h"
#include "engine/ui/pointer_handlers.h"

namespace tolv::engine {

// Turns touches into events for the scene's handlers. The mouse is a touch. It goes on at time scale 0.
class Pointer : public Service {
 public:
  // The one id that stays over things after it is released.
  static constexpr int kMouse = 0;
  static constexpr float kDragThreshold = 12;

  // Something that the player could use now, and a point at which it is on top.
  struct Target {
    Ref<Object> object;
    Vec2 point;
    bool takesTap = false;  // Or a press.
    bool takesDrag = false;
    bool takesDrop = false;
  };

  Pointer();
  ~Pointer() override;
  static Pointer& Get() { return World::Get().GetService<Pointer>(); }

  // Input, in world space. It is handled in the next frame; what follows a release waits for the frame after.
  void Down(int id, Vec2 point);
  void Move(int id, Vec2 point);
  void Up(int id, Vec2 point);
  // Ends a touch with no tap and no drop.
  void Cancel(int id);
  void CancelAll();
  void Wheel(Vec2 point, float notches);
  bool HasPendingInput() const;

  // For polling. Each component's update sees each change exactly once.
  int TouchCount() const;
  // Oldest first.
  Vec2 TouchPosition(int index) const;
  // Of the latest input.
  Vec2 Position() const { return position_; }
  bool IsDown() const { return TouchCount() > 0; }
  bool WentDown() const { return wentDown_; }
  bool WentUp() const { return wentUp_; }
  float WheelDelta() const { return wheel_; }
  // The object that has a drag now, or null.
  Object* Dragged() const;

  // Every press and release, wherever it lands, before the handlers hear of it.
  Event<const PointerEvent&> anyDown;
  Event<const PointerEvent&> anyUp;

  // The topmost object that catches the pointer there, or null.
  Object* TargetAt(Vec2 point) const;
  // The object that would get an event of this kind there, or null.
  Object* HandlerAt(Vec2 point, PointerKind kind) const;
  // Back to front.
  std::vector<Target> Targets() const;
  // A point in view at which this object, or failing that one below it, is on top.
  std::optional<Vec2> PointOn(const Object& object) const;

  void OnUpdate() override;

 private:
  struct Input;
  struct Touch;

  void Handle(const Input& input);
  void Press(Touch& touch);
  void Travel(Touch& touch, Vec2 point);
  void BeginDrag(Touch& touch);
  void Release(Touch& touch, bool cancelled);
  void Hover(Touch& touch, Object* over);
  Touch& TouchFor(int id, Vec2 point);

  std::vector<Input> inputs_;
  std::vector<Touch> touches_;
  Vec2 position_;
  bool wentDown_ = false;
  bool wentUp_ = false;
  float wheel_ = 0;
};

}  // namespace tolv::engine
