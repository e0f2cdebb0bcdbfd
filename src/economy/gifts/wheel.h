#pragma once

#include "economy/rewards/currency.h"

namespace tolv::economy {

// A prize wheel. It draws its sectors, clockwise from the top, and turns to one chosen by weight.
class Wheel : public Component {
 public:
  struct Sector {
    std::vector<Prize> prizes;  // The first is the one shown.
    float weight = 1;
    bool collected = false;  // It waits for a press before it is paid.
    TOLV_RECORD(prizes, weight, collected)
  };

  void Describe(Description& d) override;

  // Does nothing while it turns. Hiding it stops it, with no outcome.
  void Spin(std::function<void(const Sector&)> stopped);
  bool IsSpinning() const { return turning_.IsRunning(); }

  std::vector<Sector> sectors;
  Ref<Object> disc;
  Blueprint label;

 protected:
  void OnLoad(Problems& problems) override;

 private:
  size_t Choose() const;
  Routine Turning(size_t sector, std::function<void(const Sector&)> stopped);
  float SectorAngle() const { return 360 / static_cast<float>(sectors.size()); }

  TaskHandle turning_;
};

}  // namespace tolv::economy
