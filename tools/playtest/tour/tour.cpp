#include "playtest/tour/tour.h"

#include <map>

#include "engine/render/label.h"

namespace tolv::playtest {
namespace {

std::map<std::string_view, Tour::Leg>& Legs() {
  static std::map<std::string_view, Tour::Leg> legs;
  return legs;
}

// Empty if nothing is.
std::string_view WhatIsWrong(const Label& label) {
  const std::string text = label.PlainText();
  if (text.find("Tolv_") != std::string::npos || (!label.key.empty() && text == label.key)) return "a raw key";
  if (text.find("{0}") != std::string::npos) return "an unfilled place";
  if (label.HasMissingGlyphs()) return "a missing glyph";
  if (label.Block().BreaksInsideWords()) return "a line broken inside a word";
  return label.IsClipped() ? "clipped text" : "";
}

}  // namespace

bool Tour::AddLeg(std::string_view name, Leg leg) { return Legs().emplace(name, leg).second; }

Problems Tour::Walk(const Driver::Options& options, const std::filesystem::path& shots, std::string_view only) {
  Tour tour;
  tour.shots_ = shots;
  // Legs prepare saves of their own, which must not land on anybody's real ones.
  Driver::Options fresh = options;
  fresh.data.clear();
  for (const auto& [name, leg] : Legs()) {
    if (name.find(only) == std::string_view::npos) continue;
    try {
      Driver driver(fresh);
      tour.driver_ = &driver;
      leg(tour, driver);
    } catch (const Failure& failure) {
      tour.problems_.Add({}, fmt::format("{}: {}", name, failure.what()));
    }
  }
  if (!tour.driver_) tour.problems_.Add({}, fmt::format("no leg of the tour is named '{}'", only));
  return tour.problems_;
}

void Tour::Stop(std::string_view name, float settleSeconds) {
  driver_->Wait(settleSeconds);
  if (!shots_.empty()) driver_->Shot(shots_ / fmt::format("{}.png", name));
  for (const Label* label : driver_->Labels()) {
    if (const std::string_view fault = WhatIsWrong(*label); !fault.empty()) {
      problems_.Add({}, fmt::format("{}: {} in {}: \"{}\"", name, fault, label->Self().Path(), label->PlainText()));
    }
  }
}

}  // namespace tolv::playtest
