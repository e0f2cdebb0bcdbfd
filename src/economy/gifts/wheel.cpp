/*
 * Draws a prize wheel and turns it to a sector picked by weight. The outcome is fixed before the
 * disc moves; the turning only shows it, then hands the sector to the caller.
 */
#include "economy/gifts/wheel.h"

namespace tolv::economy {
namespace {

constexpr float kSpinSeconds = 4;
constexpr float kFullTurns = 5;

}  // namespace

TOLV_COMPONENT(Wheel);

void Wheel::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(sectors, disc, label);
}

void Wheel::OnLoad(Problems&) {
  for (size_t i = 0; i < sectors.size(); ++i) {
    if (sectors[i].prizes.empty()) continue;
    const Prize& prize = sectors[i].prizes.front();
    Object& shown = label.Make(*disc, Value::Map({{"icon", IconOf(prize.currency)}, {"amount", prize.amount}}));
    // With eight sectors, sector 2 sits at -90, and turning the disc to +90 brings it to the top.
    shown.angle = -SectorAngle() * static_cast<float>(i);
  }
}

size_t Wheel::Choose() const {
  float total = 0;
  for (const Sector& sector : sectors) total += sector.weight;
  float left = Random::Get().Range(0.0f, total);
  // With weights 1 and 3, a draw of 0.5 stays at sector 0 and a draw of 2.5 moves on to sector 1.
  size_t chosen = 0;
  while (chosen + 1 < sectors.size() && (left -= sectors[chosen].weight) >= 0) ++chosen;
  return chosen;
}

void Wheel::Spin(std::function<void(const Sector&)> stopped) {
  if (!IsSpinning()) turning_ = StartRoutine(Turning(Choose(), std::move(stopped)));
}

Routine Wheel::Turning(size_t sector, std::function<void(const Sector&)> stopped) {
  const float from = disc->Angle();
  // From 0, sector 2 of eight gives 90 - 2160 = -2070, more than five turns.
  const float to = SectorAngle() * static_cast<float>(sector) - 360 * (kFullTurns + 1);
  for (float t = 0; t < 1;) {
    co_await WaitFrame();
    t = Clamp01(t + Time::Delta() / kSpinSeconds);
    const float before = std::exchange(disc->angle, Lerp(from, to, t * t * t * (t * (6 * t - 15) + 10)));
    if (RoundToInt(before / SectorAngle()) != RoundToInt(disc->angle / SectorAngle())) Audio::Get().Play("wheel_tick");
  }
  stopped(sectors[sector]);
}

}  // namespace tolv::economy
