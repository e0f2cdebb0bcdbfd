#pragma once

#include "engine/engine.h"

namespace tolv::level {

// A component that the shared loop calls once a frame for as long as it is enabled.
class IObserverPattern : public Component {
 public:
  virtual void Observerupdate() = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// Calls the observers, the latest first. One that registers joins after the pass that is running, or else the next;
// one that is unregistered or gone is never called.
class UpdateManager : public Service {
 public:
  static UpdateManager& Get() { return World::Get().GetService<UpdateManager>(); }

  void RegisterObserver(IObserverPattern& observer) { pending_.emplace_back(&observer); }
  void UnregisterObserver(const IObserverPattern& observer);
  void OnUpdate() override;

 private:
  std::vector<Ref<IObserverPattern>> observers_;
  std::vector<Ref<IObserverPattern>> pending_;
};

}  // namespace tolv::level
