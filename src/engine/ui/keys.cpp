#include "engine/ui/keys.h"

#include <algorithm>

namespace tolv::engine {

bool Keys::WasPressed(std::string_view name) const { return std::ranges::find(down_, name) != down_.end(); }

void Keys::OnUpdate() {
  down_.clear();
  typed_.clear();
  for (const Input& input : std::exchange(inputs_, {})) {
    if (auto* handler = dynamic_cast<KeyHandler*>(Focus())) {
      input.isText ? handler->OnText(input.value) : handler->OnKey(input.value);
    } else if (input.isText) {
      typed_ += input.value;
    } else {
      down_.push_back(input.value);
      pressed.Raise(input.value);
    }
  }
}

}  // namespace tolv::engine
