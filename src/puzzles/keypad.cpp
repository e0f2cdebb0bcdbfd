#include <algorithm>

#include "engine/render/image.h"
#include "engine/render/label.h"
#include "level/core/base_level_manager.h"
#include "puzzles/puzzle.h"

namespace tolv::puzzles {
namespace {

// A code that is typed in, and shown as pictures, digits or bare markers. The scene wires its keys to Press, Back,
// Clear and Enter.
class Keypad : public Puzzle {
 public:
  void Describe(Description& d) override {
    Puzzle::Describe(d);
    TOLV_FIELDS(Answer, DisplayPosition, CharacterSprites, displayText, blinker, highlights, waitSecond);
    TOLV_FIELDS(hasAuto_Solv, rejectsAtOnce, extraKeyClears, wrongSeconds, blankSeconds, InvalidDisplay, wrongLine,
                CanPlaySolving);
    TOLV_FIELDS(onRefused, onWrong);
    TOLV_OPERATIONS(Press, Back, Clear, Enter, SetCanPlaySolving);
  }

  void Press(int value) {
    if (!CanPlay()) return;
    if (!CanPlaySolving) return onRefused.Raise();
    if (IsFull() && !extraKeyClears) return;
    Play("key_press");
    Highlight(value);
    if (IsFull()) return Fill({});
    entered_.push_back(value);
    Show();
    if (hasAuto_Solv || (rejectsAtOnce && !IsSolved())) Enter();
  }

  void Back() {
    if (!CanPlay() || entered_.empty()) return;
    Play("key_press");
    entered_.pop_back();
    Show();
  }

  void Clear() {
    if (CanPlay()) Fill({});
  }

  void Enter() {
    Hub().HideHintGameObject();
    if (!CanPlay()) return;
    // Too short to try: the key still clicks, and what was typed stays.
    if (!IsFull()) return Play("key_press");
    if (WinCheck()) return;
    Play("wrong");
    // A pad that shows no notice of its own, and whose level says nothing, says that the code is wrong, so that a
    // wrong code is never taken in silence (its sound may be off).
    if (onWrong.IsEmpty() && !InvalidDisplay && !wrongLine.empty()) Hub().ShowAlphaText(wrongLine);
    onWrong.Raise();
    if (blankSeconds > 0) {
      // The keys stay live: what is typed meanwhile starts a new code, and the old one goes from the display.
      entered_.clear();
      After(blankSeconds, [this] { Show(); });
      return;
    }
    if (wrongSeconds <= 0) return ResetBoard();
    // The notice takes the place of the wrong code; without one, the code stays to be read.
    if (InvalidDisplay) {
      Fill({});
      InvalidDisplay->Show();
    }
    Busy(wrongSeconds, [this] { ResetBoard(); });
  }

  void SetCanPlaySolving(bool value) { CanPlaySolving = value; }

  std::vector<int> Answer;
  // Optional: one for each place of the code, shown once that is filled. With `CharacterSprites`, a picture for each
  // key, their Images show what was typed.
  std::vector<Ref<Object>> DisplayPosition;
  std::vector<PictureName> CharacterSprites;
  // Optional: shows the keys' numbers.
  Ref<Label> displayText;
  // Optional: stands on the next slot.
  Ref<Object> blinker;
  // Optional: one for each key, shown for `waitSecond` after a press.
  std::vector<Ref<Object>> highlights;
  float waitSecond = 1;

  // Checks the code at the last key, for a pad with no Enter.
  bool hasAuto_Solv = false;
  // Only the right code waits for Enter.
  bool rejectsAtOnce = false;
  bool extraKeyClears = false;
  // The keys are dead for this long after a wrong code, while the optional notice is shown.
  float wrongSeconds = 0;
  // Or: a wrong code is forgotten at once and stays on the display for this long, the keys live meanwhile.
  float blankSeconds = 0;
  Ref<Object> InvalidDisplay;
  // Said for a wrong code by a pad with no notice and no `onWrong` of its level's.
  TextKey wrongLine = "Lock_WrongCode";
  bool CanPlaySolving = true;
  // A key was pressed before the pad was opened up.
  Event<> onRefused;
  // A full code that is not the answer, as it is refused: the level's words for it, say.
  Event<> onWrong;

 private:
  void OnLoad(Problems& problems) override {
    Puzzle::OnLoad(problems);
    const auto hasPicture = [this](int value) { return CharacterSprites.empty() || HasPicture(value); };
    const bool slotsFit = DisplayPosition.empty() ? !blinker : DisplayPosition.size() == Answer.size();
    if (Answer.empty() || !slotsFit || !std::ranges::all_of(Answer, hasPicture)) {
      problems.Add(Self().where, "a keypad's answer needs one of its keys for each slot");
    }
  }
  void OnEnable() override { ResetLevel(); }

  void ResetBoard() override {
    for (const Ref<Object>& highlight : highlights) highlight->Hide();
    if (InvalidDisplay) InvalidDisplay->Hide();
    Fill({});
  }
  bool IsSolved() const override { return entered_ == Answer; }
  void ShowSolution() override { Fill(Answer); }

  bool IsFull() const { return entered_.size() == Answer.size(); }
  bool HasPicture(int value) const { return value >= 0 && value < std::ssize(CharacterSprites); }

  void Highlight(int key) {
    if (key < 0 || key >= std::ssize(highlights)) return;
    highlights[key]->Show();
    After(waitSecond, [this, key] { highlights[key]->Hide(); });
  }

  void Fill(std::vector<int> values) {
    entered_ = std::move(values);
    Show();
  }

  void Show() {
    for (size_t i = 0; i < DisplayPosition.size(); ++i) {
      const bool filled = i < entered_.size();
      DisplayPosition[i]->SetActive(filled);
      Image* image = DisplayPosition[i]->Get<Image>();
      if (filled && image && HasPicture(entered_[i])) image->picture = CharacterSprites[entered_[i]];
    }
    if (displayText) {
      displayText->text.clear();
      for (const int digit : entered_) displayText->text += std::to_string(digit);
    }
    if (!blinker) return;
    blinker->SetActive(!IsFull());
    if (!IsFull()) blinker->position.x = DisplayPosition[entered_.size()]->position.x;
  }

  std::vector<int> entered_;
};

TOLV_COMPONENT(Keypad);

}  // namespace
}  // namespace tolv::puzzles
