#pragma once

#include "level/core/level_component.h"

namespace tolv::engine {
class Button;
class Label;
}  // namespace tolv::engine

namespace tolv::level {

// Counts the graffiti that the player has found, on a panel that slides in.
class GraffitiManager : public LevelComponent {
 public:
  void Describe(Description& d) override;
  void OnClickGraffiti(int index);

  std::vector<Ref<Button>> Graffiti;
  Ref<Object> GraffitiPanel;
  Ref<Label> CollectText;

 protected:
  void OnStart() override;

 private:
  Routine ShowingCount();
};

}  // namespace tolv::level
