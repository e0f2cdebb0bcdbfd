#pragma once

#include "engine/engine.h"
#include "engine/ui/input_field.h"

namespace tolv::social {

class TolvUserProfileManager;

// The page where a new player takes a name before the account is made. It stands beside the social hub's
// TolvUserProfileManager, which opens it and makes the account; its operation keeps its name on the hub.
class NewPlayerPage : public Component {
 public:
  void Describe(Description& d) override;

  void Open(const std::string& suggested);
  void Close();
  // The name typed, or empty.
  std::string Typed() const;

  Ref<Object> CreateUserPage;
  Ref<InputField> CreateUserNameInputField;
};

}  // namespace tolv::social
