// The host's tests run once on each engine; this says which, and stops the run on PostgreSQL where it is missing.

#include <cstdio>
#include <cstdlib>

#include "host/host_fixture.h"

namespace tolv::host {
namespace {

class Engine : public testing::Environment {
 public:
  void SetUp() override {
    if (!OnPostgresql()) return;
    std::string why_not;
    if (!PostgresqlServer::Shared(&why_not)) {
      std::fprintf(stderr, "skipped: %s\n", why_not.c_str());
      std::exit(kSkipped);
    }
  }

  // What CTest counts as skipped.
  static constexpr int kSkipped = 77;
};

[[maybe_unused]] testing::Environment* const kEngine = testing::AddGlobalTestEnvironment(new Engine);

}  // namespace
}  // namespace tolv::host
