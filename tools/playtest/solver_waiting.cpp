// Solver: getting through whatever stands between two actions.

#include "engine/ui/button.h"
#include "engine/ui/pointer.h"
#include "level/core/base_level_manager.h"
#include "level/core/hud/level_phone.h"
#include "level/core/hud/task_manager.h"
#include "level/cutscenes/cutscene.h"
#include "level/cutscenes/dialogue/dialogue_box.h"
#include "level/interaction/hints/base_hint_manager.h"
#include "level/interaction/inventory/inventory_object_manager.h"
#include "level/interaction/steps/animation_manager.h"
#include "playtest/solver.h"

namespace tolv::playtest {
namespace {

constexpr float kMoment = 0.1f;
// Nothing may have been going on for so long: one thing often sets off the next.
constexpr int kQuietMoments = 3;
// After so many with no turn and no known way out, the solver tries what it sees.
constexpr int kMomentsBeforeGuess = 80;
constexpr int kMomentsBeforeLookingUp = 600;
constexpr int kMomentsBetweenPictures = 30;
constexpr int kMaxMoments = 3000;
constexpr float kReadingSeconds = 1.5f;

// The buttons that get rid of a pop-up, the least committing first.
constexpr std::string_view kWaysOut[] = {"start_again", "try_again", "decline", "close",   "no",
                                         "ok",          "continue",  "collect", "carry_on"};

}  // namespace

void Solver::Settle() {
  int quiet = 0;
  int blind = 0;
  for (waited_ = 0; !completed_ && quiet < kQuietMoments; WaitAMoment()) {
    if (GetThroughStory() || IsBusy()) {
      quiet = blind = 0;
      // A cut scene may be waiting behind the store or the settings.
      if ((waited_ + 1) % kMomentsBeforeLookingUp == 0) CloseOverlay();
    } else if (CanPressHint() || HasBoardOnTop()) {
      ++quiet;
    } else {
      quiet = 0;
      if (!CloseOverlay() && ++blind % kMomentsBeforeGuess == 0) GuessWayOut();
    }
  }
  waited_ = 0;
}

void Solver::PutTaskCardAwayFrom(const Value& place) {
  const auto* hub = completed_ ? nullptr : World::Get().Scene().Get<level::BaseLevelManager>();
  const level::TaskManager* tasks = hub ? hub->taskManager.Get() : nullptr;
  const level::LevelPhone* phone = tasks ? tasks->levelPhone.Get() : nullptr;
  if (!phone || !phone->cardCatcher || !phone->cardCatcher->IsVisible()) return;
  if (place.Items().size() == 2) {
    const Object* target = Pointer::Get().TargetAt({place.Items()[0].AsFloat(), place.Items()[1].AsFloat()});
    if (target != phone->cardCatcher.Get()) return;
  } else if (const Object* named = place.IsScalar() ? driver_.Find(place.Text()) : nullptr) {
    // The card's own buttons, and whatever stands over the catcher, answer for themselves.
    if (named->IsUnder(phone->Self()) || Pointer::Get().PointOn(*named)) return;
  }
  PutTaskCardAway();
}

void Solver::PutRemarkAwayFrom(Vec2 place) {
  const auto covered = [&] {
    const Object* top = completed_ ? nullptr : Pointer::Get().TargetAt(place);
    return top && top->name == "remark_line";
  };
  if (!covered()) return;
  Picture("remark");
  driver_.Tap(place);
  driver_.WaitFor([&] { return !covered(); }, 1);
}

void Solver::PutTaskCardAway() {
  const auto* hub = completed_ ? nullptr : World::Get().Scene().Get<level::BaseLevelManager>();
  const level::TaskManager* tasks = hub ? hub->taskManager.Get() : nullptr;
  const Ref<Object> catcher = tasks && tasks->levelPhone ? tasks->levelPhone->cardCatcher : nullptr;
  const auto point = catcher && catcher->IsVisible() ? Pointer::Get().PointOn(*catcher) : std::nullopt;
  if (!point) return;
  Picture("task_card");
  driver_.Tap(*point);
  driver_.WaitFor([&] { return completed_ || !catcher || !catcher->IsVisible(); }, 1);
}

void Solver::WaitAMoment() {
  if (++waited_ > kMaxMoments) driver_.Fail("the player never gets a turn");
  driver_.WaitFor([this] { return completed_; }, kMoment);
  // Remarks, banners and lines of dialogue come and go between actions.
  LookAtText();
}

bool Solver::IsBusy() const {
  if (completed_) return false;
  if (World::Get().IsLoading()) return true;
  // A level that loads itself again may pass through another scene.
  const auto* hub = World::Get().Scene().Get<level::BaseLevelManager>();
  if (!hub || hub->IsBlocked() || hub->IsChangingRoom()) return true;
  if (hub->animationManager && hub->animationManager->IsPlaying()) return true;
  return hub->inventoryObjectManager && hub->inventoryObjectManager->IsCollecting();
}

bool Solver::GetThroughStory() {
  const auto press = [this](Object* button, std::string_view name) {
    if (!button || !Pointer::Get().PointOn(*button)) return false;
    const Ref<Object> pressed = button;
    if (!options_.shots.empty()) driver_.Wait(kReadingSeconds);
    Picture(name);
    if (const auto point = pressed ? Pointer::Get().PointOn(*pressed) : std::nullopt) driver_.Tap(*point);
    return true;
  };

  const Object& scene = World::Get().Scene();
  const Ref<level::Cutscene> cutscene = scene.FindBelow<level::Cutscene>(Search::kVisible);
  if (cutscene && options_.skip && press(cutscene->skipButton, "skip")) return true;
  if (const auto* box = scene.FindBelow<level::DialogueBox>(Search::kVisible)) {
    for (const Button* button : {box->NextButton.Get(), box->CloseButton.Get()}) {
      if (button && press(&button->Self(), "dialogue")) return true;
    }
  }
  if (cutscene && waited_ % kMomentsBetweenPictures == kMomentsBetweenPictures / 2) Picture(cutscene->Self().name);
  // A cut scene may hold a choice.
  return cutscene && !FindSolution().board;
}

bool Solver::CloseOverlay() {
  for (const std::string_view name : kWaysOut) {
    if (!driver_.PointOn(name)) continue;
    // Let it finish coming in, or going out.
    driver_.Wait(0.5f);
    const auto point = completed_ ? std::nullopt : driver_.PointOn(name);
    if (!point) return true;
    Picture("popup");
    driver_.Tap(*point);
    return true;
  }
  return false;
}

void Solver::GuessWayOut() {
  // With many things to tap it is a board or a page, not a message.
  constexpr size_t kFewTargets = 3;
  std::vector<Pointer::Target> targets = Pointer::Get().Targets();
  std::erase_if(targets, [](const Pointer::Target& target) { return !target.takesTap; });
  Picture("unknown");
  if (!targets.empty() && targets.size() <= kFewTargets) return driver_.Tap(targets.back().point);
  if (!targets.empty()) driver_.Key("Escape");
}

bool Solver::CanPressHint() const {
  const level::BaseHintManager* hints = Hub().baseHintManager;
  if (!hints || !hints->HintButton) driver_.Fail("the level has no hint button");
  return Hub().GetCanShowHint() && Pointer::Get().PointOn(hints->HintButton->Self());
}

bool Solver::HasBoardOnTop() const { return FindSolution().board || FrameButton("skip"); }

}  // namespace tolv::playtest
