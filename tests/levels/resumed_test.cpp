// Every level is solved though the game is dropped after each action and started again from its files: at once, as
// soon as anything is saved, and once all has settled. The detective's levels and some others do this in their own
// tests; these are the rest.

#include <gtest/gtest.h>

#include "playtest/solver.h"

namespace tolv::playtest {
namespace {

struct Dropped {
  int level;
  Solver::Resume resume;
};

class Resumed : public testing::TestWithParam<Dropped> {};

TEST_P(Resumed, IsSolvedThoughTheGameIsDroppedAfterEveryAction) {
  Driver driver;
  Solver(driver, GetParam().level, {.resume = GetParam().resume}).Solve();
}

constexpr auto kAtOnce = Solver::Resume::kAtOnce;
constexpr auto kSettled = Solver::Resume::kSettled;

INSTANTIATE_TEST_SUITE_P(
    Levels, Resumed,
    testing::Values(Dropped{961, kAtOnce}, Dropped{961, kSettled}, Dropped{962, kAtOnce}, Dropped{962, kSettled},
                    Dropped{963, kSettled}, Dropped{964, kAtOnce}, Dropped{964, kSettled}, Dropped{965, kAtOnce},
                    Dropped{965, kSettled}, Dropped{966, kAtOnce}, Dropped{966, kSettled}, Dropped{967, kAtOnce},
                    Dropped{967, kSettled}, Dropped{968, kAtOnce}, Dropped{968, kSettled}, Dropped{969, kAtOnce},
                    Dropped{969, kSettled}, Dropped{970, kAtOnce}, Dropped{970, kSettled}, Dropped{971, kSettled},
                    Dropped{972, kSettled}, Dropped{973, kSettled}, Dropped{980, kSettled}, Dropped{1014, kSettled}),
    [](const testing::TestParamInfo<Dropped>& info) {
      return fmt::format("{}_{}", info.param.level, info.param.resume == kAtOnce ? "at_once" : "settled");
    });

}  // namespace
}  // namespace tolv::playtest
