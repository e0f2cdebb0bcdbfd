/*
 * Keeps an ordered list of shared listener records, each pairing an owner handle with a
 * type-erased call. Removal only empties the handle and leaves the record in place; AddCall later
 * sweeps out records whose owner is gone, so raising never has to alter the list.
 */
#include "engine/core/event.h"

#include <algorithm>

#include "engine/core/log.h"

namespace tolv::engine {

struct EventBase::Listener {
  Owner owner;  // Emptied on removal, which a raise in progress sees.
  Call call;
};

EventBase::EventBase(const EventBase& other) {
  for (const auto& listener : other.listeners_) AddCall(listener->owner, listener->call);
}

EventBase& EventBase::operator=(EventBase other) noexcept {
  listeners_.swap(other.listeners_);
  return *this;
}

void EventBase::AddCall(Owner owner, Call call) {
  std::erase_if(listeners_, [](const auto& listener) { return !listener->owner.IsAlive(); });
  listeners_.push_back(std::make_shared<Listener>(Listener{std::move(owner), std::move(call)}));
}

void EventBase::Remove(const Owner& owner) {
  for (const auto& listener : listeners_) {
    if (listener->owner.Target() == owner.Target()) listener->owner = {};
  }
}

void EventBase::Clear() {
  for (const auto& listener : listeners_) listener->owner = {};
  listeners_.clear();
}

bool EventBase::Has(const Owner& owner) const {
  // Without the first test, a dead owner would match removed listeners, as both targets are null.
  return owner.IsAlive() &&
         std::ranges::any_of(listeners_, [&](const auto& each) { return each->owner.Target() == owner.Target(); });
}

bool EventBase::IsEmpty() const {
  return std::ranges::none_of(listeners_, [](const auto& listener) { return listener->owner.IsAlive(); });
}

void EventBase::RaiseWith(const void* arguments) const {
  // The copy shares the records, so a call may add listeners, clear the list or destroy the event
  // without upsetting this loop.
  const auto snapshot = listeners_;
  for (const auto& listener : snapshot) {
    if (listener->owner.IsAlive()) Guarded([&] { listener->call(arguments); });
  }
}

template class Event<>;

}  // namespace tolv::engine
