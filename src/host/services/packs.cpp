// The packs and their catalogue: plain files, offered at two addresses.

#include "host/services/services.h"

namespace tolv::host {
namespace {

Reply SendPack(const Context& context, const Request& request) {
  const bool catalogue = request.name == "catalogue.json";
  const std::filesystem::path file = context.options.packs / request.name;
  // With an error code given, a missing or unreadable file makes the check false instead of
  // throwing, so it ends in the same 404 as a refused name.
  std::error_code unreadable;
  // An empty folder option must be refused, or the name alone would be looked up relative to the
  // working directory.
  if (context.options.packs.empty() || !(catalogue || request.name.ends_with(".zip")) ||
      !std::filesystem::is_regular_file(file, unreadable)) {
    throw Refusal(Status::kNotFound, "no such pack");
  }
  return {.type = catalogue ? "application/json" : "application/zip", .file = file};
}

}  // namespace

void AddPacks(Router& router, Context context) {
  for (const char* path : {"/packs/first/*", "/packs/second/*"}) {
    router.Add("GET", path, Access::kAnyone, std::bind_front(SendPack, context));
  }
}

}  // namespace tolv::host
