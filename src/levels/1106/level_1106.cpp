// The Sample.

#include "level/script/case_script.h"

namespace tolv::levels {
namespace {

using level::CaseHints;
using level::CaseScript;

constexpr int kResult = 5;  // The analyser's screen, once the sample has reached its reader.

class LevelManager_1106 : public CaseScript {
 public:
  LevelManager_1106() : CaseScript(1106) {}

 private:
  void Declare() override {
    // The phone: the test, then Morrow's office; once both were shown the book takes its words.
    Tasks({.next = {1, -1}, .delay = 1, .allShown = UnlockBook()});

    // The analyser's tray brings the sample to its reader, and the screen shows whose blood it is.
    SceneStep({"TrayCompleted", "SOLVINGCOMPLETE"}, Live(OpenZoomShot(kResult)), Replay());

    Words(10);
    Book("BookSolved_1106");
    LevelEnd();
  }
};

class HintManager_1106 : public CaseHints {
  void Declare() override { LeadThroughBook(43, 3); }
};

TOLV_COMPONENT(LevelManager_1106);
TOLV_COMPONENT(HintManager_1106);

}  // namespace
}  // namespace tolv::levels
