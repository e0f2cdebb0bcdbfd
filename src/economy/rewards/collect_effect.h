#pragma once

#include "economy/rewards/currency.h"

namespace tolv::economy {

// The reward animation: a panel with the amount, then icons that pop up and fly to that currency's counter. It only
// shows: the caller has changed the balance already. Each run has objects of its own, so runs may overlap, and ends by
// refreshing the counters. There is one, kept across scenes.
class CollectEffect : public Component {
 public:
  static CollectEffect& Get() { return *InstanceOf<CollectEffect>(); }
  // Adds to a balance, saves, and shows it.
  static Operation<> Pay(Currency currency, int amount);
  // All in one save, then shown one after the other.
  static void Pay(const std::vector<Prize>& prizes);

  void Describe(Description& d) override;
  void OnCreate() override;

  Operation<> ScaleAndMove(Currency currency, int collectValue);
  // Without the panel.
  Operation<> ScaleAndMove(Currency currency);
  // The amount sinks away from the counter.
  void ShowSpent(Currency currency, int amount);

  Blueprint frame;
  Blueprint spent;

 private:
  Routine Collecting(Currency currency, std::optional<int> amount, Operation<> done);
  Routine FlyIcon(Ref<Object> icon, Vec2 target, float delay);
};

}  // namespace tolv::economy
