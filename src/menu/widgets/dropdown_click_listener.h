#pragma once

#include "engine/engine.h"
#include "engine/ui/dropdown.h"

namespace tolv::menu {

// Keeps the options of a drop-down in the player's language.
class DropdownClickListener : public Component {
 public:
  void Describe(Description& d) override;

  Ref<Dropdown> sortDropdown;
  std::vector<TextKey> localizeTextSort;

 protected:
  void OnCreate() override;

 private:
  void Translate();
};

}  // namespace tolv::menu
