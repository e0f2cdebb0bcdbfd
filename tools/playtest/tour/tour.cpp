/*
 * Keeps the list of legs, runs those that match a name, and gathers the problems they meet. Legs
 * add themselves before main, through the macro in the header.
 */
#include "playtest/tour/tour.h"

#include <map>

namespace tolv::playtest {
namespace {

// A static inside a function exists from its first use, so legs in other files can register in any
// order of initialisation. The map then runs them by name, Chat before Downloads.
std::map<std::string_view, Tour::Leg>& Legs() {
  static std::map<std::string_view, Tour::Leg> legs;
  return legs;
}

}  // namespace

// A name already taken gives false and leaves the first leg in place.
bool Tour::AddLeg(std::string_view name, Leg leg) { return Legs().emplace(name, leg).second; }

Problems Tour::Walk(const Driver::Options& options, const std::filesystem::path& shots, std::string_view only) {
  Tour tour;
  tour.shots_ = shots;
  // Legs prepare saves of their own, which must not land on anybody's real ones.
  Driver::Options fresh = options;
  fresh.data.clear();
  for (const auto& [name, leg] : Legs()) {
    // Part of a name is enough, and case counts: "Menu" runs MenuChapters and MenuWelcome, and an
    // empty text runs them all.
    if (name.find(only) == std::string_view::npos) continue;
    try {
      Driver driver(fresh);
      tour.driver_ = &driver;
      leg(tour, driver);
    } catch (const Failure& failure) {
      // A failure ends only its own leg, and the next starts with a new driver.
      tour.problems_.Add({}, fmt::format("{}: {}", name, failure.what()));
    }
  }
  // The drivers are gone by now, so the pointer may only be tested here, not followed.
  if (!tour.driver_) tour.problems_.Add({}, fmt::format("no leg of the tour is named '{}'", only));
  return tour.problems_;
}

void Tour::Stop(std::string_view name, float settleSeconds) {
  driver_->Wait(settleSeconds);
  if (!shots_.empty()) driver_->Shot(shots_ / fmt::format("{}.png", name));
  for (const std::string& fault : driver_->TextFaults()) problems_.Add({}, fmt::format("{}: {}", name, fault));
}

}  // namespace tolv::playtest
