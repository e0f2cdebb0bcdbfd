#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/lifetime.h"

namespace tolv::engine {

// What all events share, whatever their arguments.
class EventBase {
 public:
  EventBase() = default;
  EventBase(const EventBase& other);
  EventBase(EventBase&& other) noexcept = default;
  EventBase& operator=(EventBase other) noexcept;
  ~EventBase() { Clear(); }

  // Removes every listener that `owner` added.
  void Remove(const Owner& owner);
  void Clear();
  bool Has(const Owner& owner) const;
  bool IsEmpty() const;

 protected:
  using Call = std::function<void(const void* arguments)>;

  void AddCall(Owner owner, Call call);
  void RaiseWith(const void* arguments) const;

 private:
  struct Listener;
  std::vector<std::shared_ptr<Listener>> listeners_;
};

// Calls its listeners in the order they were added. A listener dies with its owner. While the event is being raised,
// one that is removed is not called and one that is added waits for the next time; the event may even be destroyed.
template <class... Args>
class Event : public EventBase {
 public:
  using Listener = std::function<void(Args...)>;

  void Add(Owner owner, Listener listener) {
    AddCall(std::move(owner),
            [listener = std::move(listener)](const void* caller) { (*static_cast<const Caller*>(caller))(listener); });
  }
  // Like Add, in place of whatever `owner` added before.
  void Set(const Owner& owner, Listener listener) {
    Remove(owner);
    Add(owner, std::move(listener));
  }
  void Raise(Args... args) const {
    const Caller caller = [&](const Listener& listener) { listener(args...); };
    RaiseWith(&caller);
  }

 private:
  using Caller = std::function<void(const Listener&)>;
};

extern template class Event<>;

}  // namespace tolv::engine
