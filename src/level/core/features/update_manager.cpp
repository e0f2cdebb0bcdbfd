/*
 * Calls registered observers once a frame from a single update. Observers register when enabled,
 * and an unregistered one leaves an empty entry that OnUpdate skips and clears after its pass.
 */
#include "level/core/features/update_manager.h"

namespace tolv::level {

void IObserverPattern::OnEnable() { UpdateManager::Get().RegisterObserver(*this); }

void IObserverPattern::OnDisable() { UpdateManager::Get().UnregisterObserver(*this); }

void UpdateManager::UnregisterObserver(const IObserverPattern& observer) {
  // Emptied, not erased, so that a running pass keeps its place.
  for (auto* list : {&observers_, &pending_}) {
    for (Ref<IObserverPattern>& entry : *list) {
      if (entry.Get() == &observer) entry = nullptr;
    }
  }
}

void UpdateManager::OnUpdate() {
  for (auto entry = observers_.rbegin(); entry != observers_.rend(); ++entry) {
    if (*entry) (*entry)->Observerupdate();
  }
  // Adding to the list during the pass could invalidate its iterators, so waiting entries join
  // only here and get their first call in the next pass.
  observers_.insert(observers_.end(), pending_.begin(), pending_.end());
  pending_.clear();
  std::erase_if(observers_, [](const Ref<IObserverPattern>& entry) { return !entry; });
}

}  // namespace tolv::level
