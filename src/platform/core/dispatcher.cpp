/*
 * Holds tasks until their futures are ready, then delivers them in Pump.
 */
#include "platform/core/dispatcher.h"

#include "engine/core/log.h"

namespace tolv::platform {

void Dispatcher::When(std::future<void> ready, Task deliver, Task watch) {
  waiting_.push_back({std::move(ready), std::move(deliver), std::move(watch)});
}

void Dispatcher::Pump() {
  std::list<Entry> due;
  for (auto next = waiting_.begin(); next != waiting_.end();) {
    const auto entry = next++;
    // A future without state, as Post passes, counts as ready.
    const bool ready =
        !entry->ready.valid() || entry->ready.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    if (entry->watch) entry->watch();
    // Ready entries leave the list before any is delivered, so a task may add new ones.
    if (ready) due.splice(due.end(), waiting_, entry);
  }
  for (const Entry& entry : due) engine::Guarded(entry.deliver);
}

void Dispatcher::Settle() const {
  for (const Entry& entry : waiting_) {
    if (entry.ready.valid()) entry.ready.wait();
  }
}

}  // namespace tolv::platform
