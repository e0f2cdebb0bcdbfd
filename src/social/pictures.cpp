/*
 * Turns an avatar index or a country name into the name of a picture in the kit. Neither lookup
 * fails: an index out of range gives the first avatar, and a country that is empty or not in the
 * table gives the no-flag picture. A country is first brought to the spelling of the flag table
 * and then searched there, by exact and case-sensitive comparison.
 */
#include "social/pictures.h"

#include <fmt/format.h>

#include <array>
#include <utility>

namespace tolv::social {
namespace {

// How some services spell a country that our table has under another name.
constexpr std::pair<std::string_view, std::string_view> kOtherNames[] = {
    {"The Netherlands", "Netherlands"},
    {"Czechia", "Czech Republic"},
    {"Türkiye", "Turkey"},
    {"Capo Verde", "Cabo Verde"},
    {"Congo Republic", "Congo"},
    {"Republic of the Congo", "Congo"},
    {"Palestinian Territory", "Palestine"},
    {"DR Congo", "Democratic Republic of the Congo"},
    {"Curaçao", "Curacao"},
    {"Timor-Leste", "Timor Leste"},
    {"Federated States of Micronesia", "Micronesia"},
};

// Country name and picture, in the order they are searched.
constexpr std::pair<std::string_view, std::string_view> kWorldFlags[] = {
    {"Austria", "austria"},
    {"Belgium", "belgium"},
    {"Brazil", "brazil"},
    {"Czech Republic", "czech"},
    {"Denmark", "denmark"},
    {"Egypt", "egypt"},
    {"Finland", "finland"},
    {"France", "france"},
    {"Germany", "germany"},
    {"Greece", "greece"},
    {"Hungary", "hungary"},
    {"Iceland", "iceland"},
    {"India", "india"},
    {"Indonesia", "indonesia"},
    {"Ireland", "ireland"},
    {"Israel", "israel"},
    {"Italy", "italy"},
    {"Japan", "japan"},
    {"Malaysia", "malaysia"},
    {"Netherlands", "netherlands"},
    {"Nigeria", "nigeria"},
    {"Norway", "norway"},
    {"Poland", "poland"},
    {"Portugal", "portugal"},
    {"Russia", "russia"},
    {"Saudi Arabia", "saudi_arabia"},
    {"South Korea", "south_korea"},
    {"Spain", "spain"},
    {"Sweden", "sweden"},
    {"Switzerland", "switzerland"},
    {"Thailand", "thailand"},
    {"Turkey", "turkey"},
    {"Ukraine", "ukraine"},
    {"United Kingdom", "united_kingdom"},
    {"United States", "united_states"},
    {"Vietnam", "vietnam"},
    {"China", "china"},
    {"Taiwan", "taiwan"},
    {"Mexico", "mexico"},
    {"Canada", "canada"},
};

}  // namespace

PictureName TolvUserProfileImages::GetUserProfileImages(int userImageIndex) {
  // With a kCount of 8, index 7 gives avatar_7, while 8 and -1 both give avatar_0.
  const int index = userImageIndex >= 0 && userImageIndex < kCount ? userImageIndex : 0;
  return PictureName(fmt::format("kit/ui/avatars/avatar_{}", index));
}

PictureName TolvWorldFlags::NoFlagSprite() { return PictureName("kit/ui/flags/none"); }

PictureName TolvWorldFlags::GetWorldFlag(std::string CountryName) {
  if (CountryName.empty()) return NoFlagSprite();
  // The loop does not stop at a match, which does no harm while no replacement is itself listed as
  // a received name. A new pair has to keep to that, or a name could be changed twice.
  for (const auto& [received, searched] : kOtherNames) {
    if (CountryName == received) CountryName = searched;
  }
  for (const auto& [name, picture] : kWorldFlags) {
    // Türkiye has become Turkey by now and gives kit/ui/flags/turkey. Capo Verde has become Cabo
    // Verde, which has no entry, and falls through to the no-flag picture.
    if (CountryName == name) return PictureName(fmt::format("kit/ui/flags/{}", picture));
  }
  return NoFlagSprite();
}

}  // namespace tolv::social
