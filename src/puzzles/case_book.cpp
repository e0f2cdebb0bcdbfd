#include "puzzles/case_book.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/ui/pointer_handlers.h"
#include "level/core/base_level_manager.h"
#include "level/core/hud/level_phone.h"
#include "level/core/hud/progress_manager.h"
#include "level/core/hud/task_manager.h"
#include "level/interaction/closeups/inner_panel_manager.h"
#include "level/interaction/closeups/zoom_shot_manager.h"
#include "platform/device/device.h"
#include "platform/platform.h"

namespace tolv::puzzles {
namespace {

constexpr char kNextText[] = "Book_Next";
constexpr char kNextPicture[] = "kit/ui/case_book";
constexpr float kFlightSeconds = 0.5f;
constexpr float kReturnSeconds = 0.4f;
constexpr float kCoverSeconds = 1;
// The written page stays open so long, marked solved, before it closes.
constexpr float kAdmireSeconds = 2.5f;
// A tap on the book while it only waited for the phone to show the last task done opens it once that is over, if
// that comes so soon.
constexpr float kAskedSeconds = 0.25f;
const Color kSolvedTint{0.62f, 0.93f, 0.6f, 1};

// One clue word. Its parent is its place on the page.
class DraggableText : public Component, public DragHandler {
  CaseBook& Book() const { return *Self().FindAbove<CaseBook>(); }
  bool WantsDrag(const PointerEvent&) const override { return Book().CanDrag(); }

  void OnBeginDrag(const PointerEvent& event) override {
    if (!Book().silentWords) Audio::Get().Play("paper");
    offset_ = Self().WorldPosition() - event.pressPosition;
    Self().Get<Canvas>()->order = 2;
  }
  void OnDrag(const PointerEvent& event) override { Self().SetWorldPosition(event.position + offset_); }
  void OnEndDrag(const PointerEvent& event) override {
    Self().Get<Canvas>()->order = 1;
    Book().Drop(Self(), event.position);
  }

  Vec2 offset_;
};

}  // namespace

bool BlankRules::Put(const std::string& word, size_t blank) {
  Remove(word);
  if (!held_.at(blank).empty()) return false;
  held_[blank] = word;
  return true;
}

void BlankRules::Remove(const std::string& word) { std::ranges::replace(held_, word, std::string()); }

bool BlankRules::IsFull() const { return std::ranges::none_of(held_, &std::string::empty); }

bool BlankRules::IsAllWrong() const { return std::ranges::equal(held_, answers_, std::not_equal_to()); }

int BlankRules::FirstOpen() const {
  const auto wrong = std::ranges::mismatch(held_, answers_).in1;
  return static_cast<int>(std::min(wrong, held_.end() - 1) - held_.begin());
}

TOLV_COMPONENT(DraggableText);
TOLV_COMPONENT(CaseBook);

void CaseBook::Describe(Description& d) {
  LevelComponent::Describe(d);
  TOLV_FIELDS(words, blanks, lockedText, flag, progressSteps, objectsOnlyIfAllWrong, silentWords, glows, BookState,
              BookEndState, wordTemplate, blankTemplate, OpenCloseBookButton, GlowingObject, BookMainPanel,
              MainBookContentPanel, BookAnimator, bookblockbtn, onSolved);
  TOLV_OPERATIONS(OpenCloseBook, BookOpenAnimation, ActivatetheGlowingObject, DeactivatetheGlowingObject, blobkenable,
                  blobkdisable);
}

void CaseBook::OnLoad(Problems& problems) {
  if (blanks.empty()) return problems.Add(Self().where, "the case book has no blanks");
  std::vector<std::string> answers;
  for (const Blank& blank : blanks) {
    if (std::ranges::count(words, blank.answer) != 1)
      problems.Add(Self().where, "the book must offer '" + blank.answer + "' once");
    answers.push_back(blank.answer);
    const Value with = Value::Map({{"text", std::string(blank.text)}});
    zones_.emplace_back(&blankTemplate.Make(Self().At("report"), with).At("zone"));
    zones_.back()->name = fmt::format("blank{}", zones_.size());
  }
  rules_ = BlankRules(std::move(answers));
  for (const TextKey& word : words) {
    // Named by the key's number: "word7".
    Object& chip = wordTemplate.Make(Self().At("clues"), Value::Map({{"text", std::string(word)}})).At("chip");
    chip.name = "word" + word.substr(word.rfind('_') + 1);
    chips_.emplace_back(&chip);
  }
}

// Every answer in its blank, each blank and word lit green, and the page says it is solved: what the player sees
// before the book closes.
void CaseBook::ShowSolvedPage() {
  for (size_t blank = 0; blank < blanks.size() && blank < zones_.size(); ++blank) {
    const auto chip = std::ranges::find_if(chips_, [&](const Ref<Object>& each) {
      const Label* label = each ? each->FindBelow<Label>() : nullptr;
      return label && label->key == blanks[blank].answer;
    });
    if (Image* zone = zones_[blank]->Get<Image>()) zone->color = kSolvedTint;
    if (chip == chips_.end()) continue;
    tween::Kill(*chip);
    (*chip)->SetWorldPosition(zones_[blank]->WorldBounds().Center());
    if (Image* paper = (*chip)->Get<Image>()) paper->color = kSolvedTint;
  }
  if (Object* stamp = Self().Find("solved_stamp")) stamp->Show();
}

void CaseBook::OnStart() {
  solved_ = Hub().HasFlag(flag);
  if (Hub().progressManager) Hub().progressManager->CountBook(progressSteps, solved_);
  // Once the tasks are done, what is left is to write the case down.
  if (const Ref<level::TaskManager>& tasks = Hub().taskManager; tasks && tasks->NextText.empty()) {
    tasks->NextText = kNextText;
    tasks->NextSprite = kNextPicture;
  }
  if (!solved_) return;
  DeactivatetheGlowingObject();
  onSolved.Raise();
}

void CaseBook::ActivatetheGlowingObject() {
  if (std::exchange(unlocked_, true) || solved_) return;
  if (glows) GlowingObject->Show();
  BookState.SetInteractionState();
  if (askedAt_ && Time::Now() - *askedAt_ < kAskedSeconds + 0.5) ShowOpenBook();
  askedAt_.reset();
}

void CaseBook::DeactivatetheGlowingObject() {
  unlocked_ = false;
  GlowingObject->Hide();
  BookEndState.SetInteractionState();
}

void CaseBook::OpenCloseBook() {
  if (!CanOpenClose()) return Refuse();
  if (closing_.IsRunning()) return;
  GlowingObject->Hide();
  if (!isOpen_) return ShowOpenBook();
  closing_ = StartRoutine(WaitAndCloseBook(0));
}

// Where the book waits only for the phone to finish showing the tasks done, the tap that asks for it says that they
// have been seen: the phone's completions end at once, and the book opens as soon as that unlocks it. What it waits
// for otherwise is said.
void CaseBook::Refuse() {
  const Ref<level::TaskManager>& tasks = Hub().taskManager;
  if (solved_ || !tasks || !tasks->IsCompleting()) return Hub().ShowAlphaText(lockedText);
  tasks->HurryCompletions();
  askedAt_ = Time::Now();
  After(kAskedSeconds, [this] {
    if (!unlocked_ && !solved_ && askedAt_) Hub().ShowAlphaText(lockedText);
    askedAt_.reset();
  });
}

// The panel covers the item bar too, so no inner panel can be opened behind it. A task card that the phone is
// holding up would stand beside the pages, so the phone goes down.
void CaseBook::ShowOpenBook() {
  isOpen_ = true;
  Hub().innerPanelManager->CloseCurrentInnerPanel();
  Hub().zoomShotManager->CloseAllZoomShots();
  if (const Ref<level::TaskManager>& tasks = Hub().taskManager; tasks && tasks->levelPhone) tasks->levelPhone->Lower();
  Audio::Get().Play("whoosh");
  BookMainPanel->Show();
  MainBookContentPanel->scale = {};
  MainBookContentPanel->SetWorldPosition(OpenCloseBookButton->WorldPosition());
  tween::Scale(this, MainBookContentPanel, 1, kFlightSeconds).SetEase(Ease::kOutBack);
  tween::Move(this, MainBookContentPanel, {}, kFlightSeconds);
}

void CaseBook::BookOpenAnimation() {
  if (!closing_.IsRunning() && !std::exchange(isOpened_, true)) BookAnimator->SetTrigger("0");
}

Routine CaseBook::WaitAndCloseBook(float waitSeconds) {
  Hub().SetFullScreenCanvasState(true);
  if (waitSeconds > 0) co_await WaitSeconds(waitSeconds);
  if (std::exchange(isOpened_, false)) {
    BookAnimator->SetTrigger("1");
    co_await WaitSeconds(kCoverSeconds);
  }
  isOpen_ = false;
  tween::Kill(MainBookContentPanel);
  Audio::Get().Play("whoosh");
  tween::MoveInWorld(this, MainBookContentPanel, OpenCloseBookButton->WorldPosition(), kFlightSeconds);
  co_await tween::Scale(this, MainBookContentPanel, 0, kFlightSeconds);
  BookMainPanel->Hide();
  Hub().SetFullScreenCanvasState(false);
}

void CaseBook::Drop(Object& word, Vec2 point) {
  constexpr float kReach = 22;
  const std::string key = word.FindBelow<Label>()->key;
  const auto zone =
      std::ranges::find_if(zones_, [point](Object* each) { return each->WorldBounds().Grown(kReach).Contains(point); });
  if (zone != zones_.end() && rules_.Put(key, zone - zones_.begin())) {
    word.SetWorldPosition((*zone)->WorldBounds().Center());
    if (!silentWords) Audio::Get().Play("item_drop");
    return WinCheck();
  }
  rules_.Remove(key);
  returning_ = tween::Move(this, &word, {}, kReturnSeconds);
}

void CaseBook::WinCheck() {
  if (!rules_.IsFull()) return;
  if (!rules_.IsSolved()) {
    if (objectsOnlyIfAllWrong && !rules_.IsAllWrong()) return;
    platform::Platform::Get().GetDevice().Vibrate();
    Audio::Get().Play("wrong");
    tween::Shake(this, MainBookContentPanel, {18, 0}, 0.5f);
    return;
  }
  solved_ = true;
  ShowSolvedPage();
  Audio::Get().Play("success");
  Hub().progressManager->CountBook(progressSteps, true);
  for (int i = 0; i < progressSteps; ++i) Hub().progressManager->SetProgressPercent();
  Hub().AddCustomStringToSaveData(flag);
  closing_ = StartRoutine(WaitAndCloseBook(kAdmireSeconds));
  DeactivatetheGlowingObject();
  onSolved.Raise();
}

}  // namespace tolv::puzzles
