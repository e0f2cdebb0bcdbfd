#include "puzzles/folder_screen.h"

#include "engine/anim/tween.h"
#include "engine/ui/button.h"
#include "level/core/base_level_manager.h"
#include "level/core/level_component.h"
#include "puzzles/press_effect.h"

namespace tolv::puzzles {
namespace {

// Plays FolderRules on a computer's or a tablet's screen. The scene wires folder i's button to Open(i). A tap presses
// the folder (by its PressEffect, if it has one) behind the level's blocking layer, then shows what is in it:
// - as a page (`pages: true`): the buttons and their `decorations` make way for `views[i]`, until Close();
// - as a label (`pages: false`): `views[i]` fades in where it lies while the label shown before fades out, and the
//   folder whose label shows cannot be tapped again until another is opened.
// Opening `clue` raises onClue at the tap; the screen read raises onRead, and again at every opening after it. Each of
// `marks`, if given, shows on its folder once it has been opened in this visit.
class FolderScreen : public level::LevelComponent {
 public:
  void Describe(Description& d) override {
    LevelComponent::Describe(d);
    TOLV_FIELDS(buttons, decorations, views, marks, pages, needed, clue, fadeSeconds, fadeGap, closeSound, onClue,
                onRead);
    TOLV_OPERATIONS(Open, Close);
  }

  void Open(int folder) {
    if (busy_ || folder < 0 || folder >= std::ssize(buttons)) return;
    busy_ = true;
    if (!pages) Hub().HideHintGameObject();
    Hub().SetFullScreenCanvasState(true);
    if (folder == clue) onClue.Raise();
    const auto open = [this, folder] { pages ? ShowPage(folder) : ShowLabel(folder); };
    auto* press = buttons[folder]->Get<PressEffect>();
    if (!press) return open();
    press->Stop();
    press->Play(open);
  }

  void Close() {
    if (!pages) return;
    Audio::Get().Play(closeSound);
    ShowButtons(true);
    for (const Ref<Object>& view : views) view->Hide();
  }

  std::vector<Ref<Object>> buttons;
  std::vector<Ref<Object>> decorations;
  std::vector<Ref<Object>> views;
  std::vector<Ref<Object>> marks;
  bool pages = true;
  int needed = 4;
  // The folder whose opening is a clue; -1 for none.
  int clue = -1;
  float fadeSeconds = 0.4f;
  float fadeGap = 0.6f;
  SoundName closeSound = "page";
  Event<> onClue;
  Event<> onRead;

 private:
  void OnLoad(Problems& problems) override {
    if (buttons.empty() || views.size() != buttons.size() || (pages && decorations.size() > buttons.size()) ||
        marks.size() > buttons.size() || needed < 1 || needed > std::ssize(buttons)) {
      problems.Add(Self().where,
                   "a folder screen needs a view for each folder's button, and no more to open than it has");
    }
  }
  // Whenever the screen comes into view, and as it goes, it starts afresh.
  void OnEnable() override { Start(); }
  void OnDisable() override {
    tween::Kill(this);
    for (const Ref<Object>& button : buttons) {
      if (auto* press = button->Get<PressEffect>()) press->Stop();
    }
    if (busy_) Hub().SetFullScreenCanvasState(false);
    busy_ = false;
  }

  void Start() {
    tween::Kill(this);
    rules_ = FolderRules{.needed = needed};
    busy_ = false;
    shown_ = -1;
    for (size_t i = 0; i < views.size(); ++i) {
      if (pages) {
        views[i]->Hide();
      } else {
        views[i]->alpha = 0;
        Clickable(static_cast<int>(i), true);
      }
    }
    for (const Ref<Object>& mark : marks) mark->Hide();
    if (pages) ShowButtons(true);
  }

  void ShowPage(int folder) {
    ShowButtons(false);
    for (size_t i = 0; i < views.size(); ++i) views[i]->SetActive(static_cast<int>(i) == folder);
    Opened(folder);
  }

  void ShowLabel(int folder) {
    Clickable(folder, false);
    const int before = std::exchange(shown_, folder);
    const auto done = [this, folder] { Opened(folder); };
    if (before < 0) {
      tween::Fade(this, &*views[folder], 1, fadeSeconds).Then(done);
      return;
    }
    tween::Fade(this, &*views[before], 0, fadeSeconds).Then([this, before, folder, done] {
      Clickable(before, true);
      tween::Fade(this, &*views[folder], 1, fadeSeconds).Delay(fadeGap).Then(done);
    });
  }

  void Opened(int folder) {
    busy_ = false;
    Hub().SetFullScreenCanvasState(false);
    if (folder < std::ssize(marks)) marks[folder]->Show();
    if (rules_.Open(folder)) onRead.Raise();
  }

  void ShowButtons(bool shown) {
    for (const Ref<Object>& button : buttons) button->SetActive(shown);
    for (const Ref<Object>& decoration : decorations) decoration->SetActive(shown);
  }
  void Clickable(int folder, bool on) {
    if (auto* button = buttons[folder]->Get<Button>()) button->SetClickable(on);
  }

  FolderRules rules_;
  bool busy_ = false;
  int shown_ = -1;
};

TOLV_COMPONENT(FolderScreen);

}  // namespace
}  // namespace tolv::puzzles
