/*
 * Hands queued input to the live focused handler, or else keeps it for polling until the next
 * update and raises an event for keys.
 */
#include "engine/ui/keys.h"

#include <algorithm>

namespace tolv::engine {

bool Keys::WasPressed(std::string_view name) const { return std::ranges::find(down_, name) != down_.end(); }

void Keys::OnUpdate() {
  down_.clear();
  typed_.clear();
  // The queue is emptied first, so input added by a handler waits a frame. Focus is asked anew for
  // each entry, as a handler may give it up.
  for (const Input& input : std::exchange(inputs_, {})) {
    if (auto* handler = dynamic_cast<KeyHandler*>(Focus())) {
      if (input.kind == Kind::kText) handler->OnText(input.value);
      if (input.kind == Kind::kComposition) handler->OnComposition(input.value);
      if (input.kind == Kind::kKey) handler->OnKey(input.value);
    } else if (input.kind == Kind::kComposition) {
      // Nobody is typing, so nobody shows it.
    } else if (input.kind == Kind::kText) {
      typed_ += input.value;
    } else {
      down_.push_back(input.value);
      pressed.Raise(input.value);
    }
  }
}

}  // namespace tolv::engine
