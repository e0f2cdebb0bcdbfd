// The lists of the maker's other games and their picture archive, which the content build writes into the packs'
// folder: plain files, offered at two addresses.

#include <algorithm>

#include "host/services/services.h"

namespace tolv::host {
namespace {

Reply SendPromotion(const Context& context, const Request& request) {
  static constexpr std::string_view kFiles[] = {"promotion_data.xml", "game_lists.xml", "fullpromotionimages"};
  const std::filesystem::path file = context.options.packs / "newpromo" / request.name;
  std::error_code unreadable;
  if (context.options.packs.empty() || std::ranges::find(kFiles, request.name) == std::end(kFiles) ||
      !std::filesystem::is_regular_file(file, unreadable)) {
    throw Refusal(Status::kNotFound, "no such promotion file");
  }
  return {.type = request.name.ends_with(".xml") ? "application/xml" : "application/zip", .file = file};
}

}  // namespace

void AddPromotion(Router& router, Context context) {
  for (const char* path : {"/promotion/first/newpromo/*", "/promotion/second/newpromo/*"}) {
    router.Add("GET", path, Access::kAnyone, std::bind_front(SendPromotion, context));
  }
}

}  // namespace tolv::host
