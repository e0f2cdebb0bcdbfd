#pragma once

#include <string>
#include <string_view>

namespace tolv::data {

// A country as a language names it, from the English name that the host's location service gives: "Norway" is
// "Norwegen" in German and "ノルウェー" in Japanese. A name that is no country's, and regions and cities, which have no
// table here, stay as they are. The tag is a language's, as in languages.h.
std::string CountryName(std::string_view english, std::string_view languageTag);

}  // namespace tolv::data
