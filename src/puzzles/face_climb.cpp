#include "puzzles/face_climb.h"

#include "engine/render/image.h"
#include "engine/ui/button.h"
#include "level/core/base_level_manager.h"
#include "puzzles/puzzle.h"

namespace tolv::puzzles {
namespace {

// A remark made the first time the faces climb to this count.
struct ClimbRemark {
  int count = 0;
  TextKey text;
  TOLV_RECORD(count, text)
};

// Plays FaceClimbRules: a tap on `face` shows the next of `faces` (those below it stay shown) and moves `bar` (an
// image by its fill) in `stepSeconds`, during which taps go unheard. After `restSeconds` without a tap the faces fall
// back one every `restSeconds`, the bar with them.
class FaceClimb : public Puzzle {
 public:
  void Describe(Description& d) override {
    Puzzle::Describe(d);
    TOLV_FIELDS(face, faces, total, bar, remarks, stepSeconds, restSeconds, tapSound, fallSound);
  }

  Ref<Button> face;
  std::vector<Ref<Object>> faces;
  int total = 19;
  Ref<Image> bar;
  std::vector<ClimbRemark> remarks;
  float stepSeconds = 0.3f;
  float restSeconds = 0.5f;
  SoundName tapSound = "tap";
  SoundName fallSound = "tick";

 private:
  void OnLoad(Problems& problems) override {
    Puzzle::OnLoad(problems);
    if (!face || faces.size() < 2 || total < 2 || std::ranges::any_of(faces, [](const Ref<Object>& f) { return !f; })) {
      return problems.Add(Self().where, "needs a face to tap, two faces or more and a count to reach");
    }
    if (total > static_cast<int>(faces.size())) {
      problems.Add(Self().where, "can never reach its count: give it as many faces as its count");
    }
    face->onClick.Add(this, [this] { Tap(); });
  }

  void ResetBoard() override {
    rules_ = FaceClimbRules{.faces = static_cast<int>(faces.size()), .total = total};
    heard_ = 0;
    hearing_ = false;
    Show();
    if (bar) bar->fillAmount = 0;
  }
  bool IsSolved() const override { return rules_.solved; }
  void ShowSolution() override {
    rules_.count = static_cast<int>(faces.size()) - 1;
    Show();
    if (bar) bar->fillAmount = 1;
  }

  void Show() {
    for (size_t i = 0; i < faces.size(); ++i) faces[i]->SetActive(static_cast<int>(i) <= rules_.count);
  }
  void MoveBar() {
    if (bar) tween::To(this, &bar->Self(), bar->fillAmount, rules_.Fill(), stepSeconds).SetEase(Ease::kLinear);
  }

  void Tap() {
    if (!CanPlay() || hearing_) return;
    const FaceClimbRules::Tap tap = rules_.Tapped();
    if (tap == FaceClimbRules::Tap::kIgnored) return;
    Play(tapSound);
    ++heard_;
    Show();
    for (const ClimbRemark& remark : remarks) {
      if (remark.count == rules_.count) Hub().ShowAlphaTextOnce(remark.text);
    }
    MoveBar();
    hearing_ = true;
    After(stepSeconds, [this] { hearing_ = false; });
    if (tap == FaceClimbRules::Tap::kSolved) return Win();
    const int tapNumber = heard_;
    After(restSeconds, [this, tapNumber] { FallBack(tapNumber); });
  }

  // Only while no tap has come since `tapNumber`.
  void FallBack(int tapNumber) {
    if (tapNumber != heard_ || IsGameWin()) return;
    if (!rules_.FallBack()) {
      if (bar) bar->fillAmount = 0;
      return;
    }
    Play(fallSound);
    Show();
    MoveBar();
    After(restSeconds, [this, tapNumber] { FallBack(tapNumber); });
  }

  FaceClimbRules rules_;
  int heard_ = 0;
  bool hearing_ = false;
};

TOLV_COMPONENT(FaceClimb);

}  // namespace
}  // namespace tolv::puzzles
