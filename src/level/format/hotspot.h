#pragma once

#include <set>

#include "engine/engine.h"
#include "engine/ui/pointer_handlers.h"

namespace tolv::level {

class InventorySlot;
class Lens;

// The area in which a thing takes taps and drops. It keeps to the thing, also as a lens shows it, is never too small
// for a finger, and lets the pointer through while the thing is hidden or has nothing to offer.
class Hotspot : public Component, public HitShape, public DropHandler {
 public:
  void Describe(Description& d) override;
  // The thing is what is drawn on top at this point among the things that answer taps here, or nothing that answers
  // is drawn there and the point lies in its rectangle, or in the margin that a small or thin thing keeps.
  bool Hits(Vec2 point) const override;
  // A thing in a drawer that slides open takes the pointer as soon as it shows, though it answers once the drawer
  // stands still.
  Rect HitBounds() const override { return IsWithinReach() ? Self().WorldBounds() : Rect{}; }
  void OnDrop(const PointerEvent& event) override;
  bool Handles(PointerKind) const override { return !onDrop.IsEmpty(); }

  // It would take the pointer, and answer it, if its room or close-up were on screen.
  bool IsOffered() const;
  // The same, but that the drawer or door that holds the thing may still be moving.
  bool IsWithinReach() const;
  bool IsSubjectShown() const;
  bool IsSubjectMoving() const;
  // A moving piece in front of the thing, such as the front of the drawer that holds it, covers this point.
  bool IsCoveredAt(Vec2 point) const;
  // Where `thing`, on this spot's stage, is seen at this point (world space) as this spot sees its own, with the
  // margin of a small thing; how far the point is from its middle then. Nothing if it is not seen there.
  std::optional<float> Sees(const Object& thing, Vec2 point) const;
  // Where the last item was let go over it, in world space.
  Vec2 DropPoint() const { return dropPoint_; }

  Ref<Object> subject;
  // The stage that the subject stands on, and the lens through which it is seen, if any.
  Ref<Object> stage;
  Ref<Lens> lens;
  // Seen through a lens: the stage of the close-up's own objects, which lie over the room.
  Ref<Object> over;
  // Optional: the picture of a close-up, outside which the subject is refused.
  Ref<Object> view;
  // Optional: shown only while it is offered and not exhausted.
  Ref<Object> glint;
  bool open = false;
  // Nothing is left to do behind it.
  bool exhausted = false;
  // With the slot of the item that was dropped, or null for anything else.
  Event<InventorySlot*> onDrop;

 protected:
  void OnLoad(Problems& problems) override;
  void OnEnable() override { Follow(); }
  void OnLateUpdate() override { Follow(); }

 private:
  void Follow();
  // The point as the stage's objects are placed in world space.
  Vec2 OnStage(Vec2 point) const;
  // The things of the stages that this spot or one beside it that is on offer is for.
  std::set<const Object*> AnsweringThings() const;
  // A spot beside this one, for a part that this one's subject is not within, is on offer for what `drawn` is part of.
  bool IsPartAnsweredElsewhere(const Object& drawn) const;

  Vec2 dropPoint_;
};

// Holds the hotspots of one room or close-up, and keeps the smaller ones on top; things' own remarks lie beneath them
// all.
class HotspotLayer : public Component {
 protected:
  void OnStart() override;
};

}  // namespace tolv::level
