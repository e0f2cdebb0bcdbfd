#pragma once

#include "engine/scene/loader.h"
#include "engine/ui/control.h"

namespace tolv::engine {

// One of several texts, picked from a list that opens over everything else.
class Dropdown : public Control, public TapHandler {
 public:
  void Describe(Description& d) override;
  void OnTap(const PointerEvent& event) override;

  // The texts as they are shown. Keeps the index, as far as it can, and notifies nobody.
  void SetOptions(std::vector<std::string> options);
  const std::vector<std::string>& Options() const { return options_; }
  int GetValue() const { return value_; }
  void SetValue(int index);
  void SetValueSilently(int index);

  void Open();
  void Close();
  bool IsOpen() const { return list && list->IsActive(); }

  // Has the Label that shows the choice.
  Ref<Object> caption;
  // Hidden while closed. It has a ScrollView, whose content gets a `row` for each option, named option_0, option_1...
  Ref<Object> list;
  // Has a Toggle and, somewhere, a Label.
  Blueprint row;
  float maxListHeight = 600;
  Event<int> onChange;

 protected:
  void OnLoad(Problems& problems) override;
  void OnDisable() override;

 private:
  std::vector<std::string> options_;
  int value_ = 0;
};

}  // namespace tolv::engine
