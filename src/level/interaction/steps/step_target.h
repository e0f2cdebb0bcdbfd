#pragma once

#include "engine/ui/pointer_handlers.h"
#include "level/core/level_component.h"
#include "level/interaction/steps/animations.h"

namespace tolv::level {

class InventorySlot;

// The place where steps take their drops and show their remarks. While it has neither to offer, the pointer passes
// through it.
class StepTarget : public LevelComponent, public TapHandler, public DropHandler {
 public:
  void Describe(Description& d) override;
  void Serve(Animations& object, AnimationType& step) { served_.push_back({&object, &step}); }

  // Whether a step here waits for this kind of item.
  bool Accepts(int inventoryID) const;
  // Starts that step, or tells those that wait for something else.
  void Drop(InventorySlot& slot);

  bool Handles(PointerKind kind) const override;
  void OnTap(const PointerEvent& event) override;
  void OnDrop(const PointerEvent& event) override;

 protected:
  virtual void Start(Animations& object, AnimationType& step, InventorySlot* slot) = 0;
  void OnLateUpdate() override;

 private:
  struct Served {
    Ref<Animations> object;
    Ref<AnimationType> step;
  };

  // The steps that may come next and have this flag set.
  std::vector<Served> OpenWith(bool AnimationType::*flag) const;

  std::vector<Served> served_;
};

}  // namespace tolv::level
