/*
 * Checks the two lookups that turn a country name or an avatar index into a picture path: each
 * gives a fixed fallback picture for a value it does not know.
 */
#include <gmock/gmock.h>

#include "social/pictures.h"
#include "social/user_profile_manager.h"

namespace tolv::social {
namespace {

TEST(WorldFlags, OtherSpellingsFindTheirFlagAndAnUnknownCountryHasTheNoFlagPicture) {
  const std::pair<const char*, const char*> flags[] = {
      {"Turkey", "kit/ui/flags/turkey"}, {"Türkiye", "kit/ui/flags/turkey"},
      {"Czechia", "kit/ui/flags/czech"}, {"The Netherlands", "kit/ui/flags/netherlands"},
      {"Atlantis", "kit/ui/flags/none"}, {"", "kit/ui/flags/none"},
      {"norway", "kit/ui/flags/none"},  // the names are compared exactly
  };
  // EXPECT lets the loop go on, so one wrong flag does not hide the rest.
  for (const auto& [country, picture] : flags) EXPECT_EQ(TolvWorldFlags::GetWorldFlag(country), picture) << country;
}

TEST(Avatars, AnIndexFromAnotherRecordThatIsNoneOfOursShowsTheFirst) {
  EXPECT_EQ(TolvUserProfileImages::GetUserProfileImages(3), "kit/ui/avatars/avatar_3");
  // Just below the first index, at kCount and far past it, so a bounds check off by one fails
  // here.
  for (const int index : {-1, TolvUserProfileImages::kCount, 1000}) {
    EXPECT_EQ(TolvUserProfileImages::GetUserProfileImages(index), "kit/ui/avatars/avatar_0") << index;
  }
}

}  // namespace
}  // namespace tolv::social
