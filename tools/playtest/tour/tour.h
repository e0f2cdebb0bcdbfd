#pragma once

#include "playtest/driver.h"

namespace tolv::playtest {

// A visit to every page and pop-up. It is made of legs, one file an area, each of which starts as a new player.
class Tour {
 public:
  using Leg = void (*)(Tour& tour, Driver& driver);

  // Walks the legs whose names contain `only`, and gives what is wrong with the text on the way. With no folder it
  // takes no pictures.
  static Problems Walk(const Driver::Options& options, const std::filesystem::path& shots, std::string_view only = "");
  static bool AddLeg(std::string_view name, Leg leg);

  // Lets the screen settle, takes the picture "<name>.png", and looks for clipped text, raw keys and missing glyphs.
  void Stop(std::string_view name, float settleSeconds = 0.8f);

 private:
  std::filesystem::path shots_;
  Driver* driver_ = nullptr;
  Problems problems_;
};

}  // namespace tolv::playtest

// Defines a leg, whose body has `tour` and `driver`. It must find its way by names, since it runs in every language.
#define TOLV_TOUR_LEG(Name)                                                                             \
  static void Name##Leg(::tolv::playtest::Tour&, ::tolv::playtest::Driver&);                            \
  [[maybe_unused]] static const bool k##Name##Added = ::tolv::playtest::Tour::AddLeg(#Name, Name##Leg); \
  static void Name##Leg(::tolv::playtest::Tour& tour, ::tolv::playtest::Driver& driver)
