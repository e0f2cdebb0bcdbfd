#pragma once

#include <string>
#include <string_view>

namespace tolv::data {

// A country as a language names it, from the English name that the host's location service gives: "Norway" is
// "Norwegen" in German and "ノルウェー" in Japanese. A name that is no country's stays as it is. The tag is a
// language's, as in languages.h.
std::string CountryName(std::string_view english, std::string_view languageTag);

// A region, or a city that is a region of its own ("Lazio", "California", "Tokyo", "Oslo"), as the language names it
// in the installed table of the world's subdivisions (iso-codes); the English name where the table has no other.
std::string RegionName(std::string_view english, std::string_view languageTag);

}  // namespace tolv::data
