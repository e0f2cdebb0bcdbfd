#include "playtest/standing.h"

#include <fmt/ranges.h>

#include <algorithm>

#include "engine/engine.h"
#include "engine/render/graphic.h"
#include "engine/ui/pointer_handlers.h"
#include "level/core/base_level_manager.h"
#include "level/core/hud/progress_manager.h"
#include "level/core/hud/task_manager.h"
#include "level/cutscenes/person.h"
#include "level/format/hotspot.h"
#include "level/format/walkthrough.h"
#include "level/interaction/closeups/inner_panel_manager.h"
#include "level/interaction/closeups/zoom_shot_manager.h"
#include "level/interaction/hints/base_hint_manager.h"
#include "level/interaction/inventory/inventory_manager.h"
#include "level/interaction/inventory/inventory_object_manager.h"
#include "level/interaction/inventory/inventory_slot.h"
#include "level/interaction/steps/animation_manager.h"

namespace tolv::playtest {
namespace {

std::string OnOff(bool on) { return on ? "yes" : "no"; }

// A thing and all below it. The place of a room or close-up itself, open or shut, is the player's and not the level's;
// a person's face and pose are the moment's (it blinks, and looks as its last line was spoken), and so is the glow that
// draws the eye to what a step opened, which a reopened level does not draw again.
void AddThings(const Object& root, bool isPlace, Standing& standing) {
  if (root.name == "eye_catch") return;
  const std::string path = root.Path();
  if (!isPlace) standing[path] = root.IsActive() ? "shown" : "hidden";
  if (root.Get<level::Person>()) return;
  for (const auto& component : root.Components()) {
    if (!component->IsEnabled()) continue;
    if (dynamic_cast<const Graphic*>(component.get())) {
      standing[fmt::format("{} {}", path, TypeName(typeid(*component)))] = Described(*component).Write().ToJson();
    }
    const auto* handler = dynamic_cast<const PointerHandler*>(component.get());
    if (!handler || !handler->catchesPointer) continue;
    const bool tap = handler->Handles(PointerKind::kTap) && dynamic_cast<const TapHandler*>(handler);
    const bool drop = handler->Handles(PointerKind::kDrop) && dynamic_cast<const DropHandler*>(handler);
    if (tap || drop) {
      standing[fmt::format("{} {} takes", path, TypeName(typeid(*component)))] =
          handler->IsResponsive() ? fmt::format("{}{}", tap ? "tap " : "", drop ? "drop" : "") : "nothing";
    }
  }
  for (const Object* child : root.Children()) AddThings(*child, false, standing);
}

}  // namespace

Standing StandingOf(const level::BaseLevelManager& hub) {
  Standing standing;
  for (const Ref<Object>& room : hub.BGs) {
    if (room) AddThings(*room, true, standing);
  }
  for (const Ref<Object>& closeUp : hub.ZoomShots) {
    if (closeUp) AddThings(*closeUp, true, standing);
  }
  if (hub.animationManager) {
    for (const level::Animations& object : hub.animationManager->animations) {
      standing[fmt::format("steps of {}", object.Name)] =
          fmt::format("{} started{}", object.CurrentIndex, object.IsDone ? ", done" : "");
      // A step that has started is done with: what arms it no longer counts.
      for (const level::AnimationType& step : object.AnimationTypes) {
        standing[fmt::format("step {} {}", object.Name,
                             step.Name.empty() ? std::to_string(step.UniqueID) : step.Name)] =
            step.IsDone ? "started"
                        : fmt::format("armed {}, tap {}, drop {}", OnOff(step.CanPlay), OnOff(step.CanClick),
                                      OnOff(step.CanDragDrop));
      }
    }
  }
  const auto addCloseUp = [&](std::string_view kind, const level::CloseUp& closeUp) {
    standing[fmt::format("{} {}", kind, closeUp.Name)] = fmt::format("opens {}", OnOff(closeUp.CanClick));
  };
  if (hub.zoomShotManager) {
    for (const level::ZoomShots& shot : hub.zoomShotManager->zoomShots) addCloseUp("close-up", shot);
  }
  if (hub.innerPanelManager) {
    for (const level::InnerPanels& panel : hub.innerPanelManager->innerPanels) addCloseUp("panel", panel);
  }
  // What is in the bag, in no order: a reopened bar lays its items out in the order of their kinds.
  if (hub.inventoryManager) {
    std::vector<std::string> bag;
    for (const Ref<level::InventorySlot>& slot : hub.inventoryManager->SlotsInBar()) {
      if (slot && slot->InventoryObject)
        bag.push_back(fmt::format("{} x{}", slot->InventoryObject->Name, slot->CurrentCount()));
    }
    std::ranges::sort(bag);
    standing["bag"] = fmt::format("{}", fmt::join(bag, ", "));
  }
  // The hint engine's knowledge: which hints are done, and which close-ups have been looked into.
  if (hub.baseHintManager) {
    for (const level::HintClueObjects& hint : hub.baseHintManager->hintClueObjects) {
      standing[fmt::format("hint {} {}", hint.UniqueID, hint.Name)] =
          fmt::format("{}{}", hint.IsCompleted ? "done" : "open", hint.IsOpenedZS ? ", looked into" : "");
    }
  }
  if (hub.taskManager) standing["task"] = std::to_string(hub.taskManager->CurrentTaskIndex);
  if (hub.progressManager && hub.progressManager->CountsSteps()) {
    standing["steps left"] = std::to_string(hub.progressManager->StepsLeft());
  }
  return standing;
}

std::vector<std::string> ShutOnOpening(const level::BaseLevelManager& hub) {
  std::vector<std::string> shut;
  const auto* walkthrough = hub.Self().Get<level::Walkthrough>();
  if (!walkthrough) return shut;
  for (const level::Beat& beat : walkthrough->beats) {
    if (beat.kind != level::BeatKind::kToggle || !beat.isOpen || !beat.spot || !beat.spot->subject) continue;
    // The prop that the piece belongs to, which its clips move.
    const Object* prop = beat.spot->subject.Get();
    while (prop->Parent() && prop->Parent() != beat.spot->stage.Get()) prop = prop->Parent();
    shut.push_back(prop->Path());
  }
  return shut;
}

std::vector<std::string> Differences(const Standing& before, const Standing& after,
                                     const std::vector<std::string>& shut, size_t most) {
  std::vector<std::string> lines;
  const auto add = [&](const std::string& what, std::string_view was, std::string_view is) {
    for (const std::string& prop : shut) {
      if (what.starts_with(prop) &&
          (what.size() == prop.size() || what[prop.size()] == '.' || what[prop.size()] == ' ')) {
        return 0;
      }
    }
    if (lines.size() < most) lines.push_back(fmt::format("{}: {} -> {}", what, was, is));
    return 1;
  };
  size_t count = 0;
  for (const auto& [what, was] : before) {
    const auto found = after.find(what);
    const std::string_view is = found == after.end() ? "(gone)" : std::string_view(found->second);
    if (is != was) count += add(what, was, is);
  }
  for (const auto& [what, is] : after) {
    if (!before.contains(what)) count += add(what, "(none)", is);
  }
  if (count > lines.size()) lines.push_back(fmt::format("and {} more", count - lines.size()));
  return lines;
}

}  // namespace tolv::playtest
