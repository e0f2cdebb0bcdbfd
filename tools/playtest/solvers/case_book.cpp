// `case_book` drags every wrong word out of the blanks, and the right ones in.

#include "puzzles/case_book.h"

#include "playtest/solutions.h"

namespace tolv::playtest {
namespace {

void FillBlanks(Driver& driver, Object* board, const Value&) {
  constexpr float kReturnSeconds = 0.5f;
  const auto& book = Mechanic<puzzles::CaseBook>(driver, board);
  for (size_t i = book.BookAnsCount(); i < book.blanks.size() && book.CanOpenClose(); ++i) {
    const std::string& answer = book.blanks[i].answer;
    const Vec2 blank = driver.Find(fmt::format("blank{}", i + 1))->WorldBounds().Center();
    driver.Drag(blank, driver.Find("clues")->WorldBounds().Center());
    driver.Wait(kReturnSeconds);
    driver.Drag(driver.Reach("word" + answer.substr(answer.rfind('_') + 1)), blank);
    driver.Wait(kReturnSeconds);
  }
}
TOLV_SOLVER("case_book", FillBlanks);

}  // namespace
}  // namespace tolv::playtest
