// `dial: "314"` or `dial: [3, 1, 4]` turns the wheels of a number lock to these symbols and tries the lock.

#include "engine/ui/button.h"
#include "level/interaction/frames/base_number_solving.h"
#include "playtest/solutions.h"

namespace tolv::playtest {
namespace {

void Dial(Driver& driver, Object* board, const Value& argument) {
  constexpr float kTurnSeconds = 0.1f;
  std::vector<int> code;
  // Codes are compared with a wheel's currentIndex, so they are positions among its objects. Only
  // the list form can name one above 9; in the string form each character is one wheel, '3' giving
  // 3.
  for (const Value& symbol : argument.Items()) code.push_back(symbol.AsInt());
  for (const char digit : argument.Text()) code.push_back(digit - '0');

  const Ref<level::BaseNumberSolving> lock = &Mechanic<level::BaseNumberSolving>(driver, board);
  if (code.size() != lock->ObjButtons.size()) driver.Fail("the code does not have a symbol for each wheel");
  for (size_t index = 0; index < code.size(); ++index) {
    const level::ClickingButton& wheel = *lock->ObjButtons[index];
    // The index is read afresh before each tap, so a wheel already in place is not touched. One
    // with 10 objects gets at most 10 taps before the failure.
    for (size_t turns = 0; wheel.thisObjects.currentIndex != code[index]; ++turns) {
      if (turns == wheel.thisObjects.objectsToChange.size()) {
        driver.Fail(fmt::format("wheel {} does not turn to {}: has every clue been seen?", index, code[index]));
      }
      TapOn(driver, (wheel.upButton ? wheel.upButton : wheel.downButton)->Self());
      driver.Wait(kTurnSeconds);
    }
  }
  // Skipped for a lock without such a button, or one already completed by the turning.
  if (lock->LockButton && !lock->IsCompleted) TapOn(driver, *lock->LockButton);
}

TOLV_SOLVER("dial", Dial);

}  // namespace
}  // namespace tolv::playtest
