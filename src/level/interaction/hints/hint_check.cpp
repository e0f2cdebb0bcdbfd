/*
 * Finds hints that a hint table waits for but that nothing in the level can complete.
 * FindCompleters first gathers hint ids from scripts, walkthroughs, animation steps, frames,
 * locks, panels and the calls written in the scene's documents. CheckHintsCanComplete then spreads
 * completion through the groups of each engine's hints until nothing is added, and reports the
 * awaited hints that were not reached. It only adds problems and changes no hint.
 */
#include "level/interaction/hints/hint_check.h"

#include <fmt/core.h>

#include <regex>
#include <set>

#include "engine/ui/button.h"
#include "level/format/walkthrough.h"
#include "level/interaction/closeups/inner_panel_manager.h"
#include "level/interaction/frames/base_number_solving.h"
#include "level/interaction/frames/frame.h"
#include "level/interaction/hiddenobject/hidden_object_target.h"
#include "level/interaction/hints/base_hint_manager.h"
#include "level/interaction/steps/animation_manager.h"
#include "level/script/level_logic.h"

namespace tolv::level {
namespace {

// Ids are put in as they are found, even those that no hint bears. The sets are only asked about
// the ids of real hints, so strays do no harm.
struct Completers {
  std::set<int> direct;    // Complete the hint whatever it is.
  std::set<int> reported;  // Complete it if it is the last of its group.
  std::set<int> awaited;   // A hint table waits for these.
};

void AddSteps(const Animations& animations, Completers& found) {
  for (const AnimationType& step : animations.AnimationTypes) found.reported.insert(step.HintUniqueID);
}

// Calls wired in the scene's files, such as `hints.CompleteGivenHints(12)`.
void AddWiredCalls(const Value& value, Completers& found) {
  // Only literal, unsigned numbers match. "hints.OnHintObjectSolved(7)" puts 7 among the reported
  // ids and "hints.CompleteGivenHints( 12 )" puts 12 among the direct ones; a call with a variable
  // or a negative id is passed over. A new reporting method must keep the OnHintObject prefix to
  // be seen here.
  static const std::regex kCall(R"((CompleteGivenHints|OnHintObject\w+)\(\s*(\d+)\s*\))");
  const std::string& text = value.Text();
  for (std::sregex_iterator it(text.begin(), text.end(), kCall), end; it != end; ++it) {
    ((*it)[1] == "CompleteGivenHints" ? found.direct : found.reported).insert(std::stoi((*it)[2]));
  }
  // Calls can sit at any depth, so both list items and member values are searched.
  for (const Value& item : value.Items()) AddWiredCalls(item, found);
  for (const auto& member : value.Members()) AddWiredCalls(member.second, found);
}

Completers FindCompleters(const Object& level, Problems& problems) {
  Completers found;
  for (const LevelLogic* script : level.FindAllBelow<LevelLogic>()) {
    found.direct.merge(script->CompletedHints());
    found.awaited.merge(script->AwaitedHints());
  }
  for (const Walkthrough* walkthrough : level.FindAllBelow<Walkthrough>()) {
    for (const Beat& beat : walkthrough->beats) found.direct.insert(beat.hint);
    for (const Place& place : walkthrough->places) found.direct.insert(place.hint);
  }
  for (const AnimationManager* steps : level.FindAllBelow<AnimationManager>()) {
    for (const Animations& animations : steps->animations) AddSteps(animations, found);
  }
  for (const HiddenObjectTarget* target : level.FindAllBelow<HiddenObjectTarget>()) AddSteps(target->animations, found);
  for (const Frame* frame : level.FindAllBelow<Frame>()) found.reported.insert(frame->HintUniqueID);
  for (const BaseNumberSolving* lock : level.FindAllBelow<BaseNumberSolving>())
    found.reported.insert(lock->HintUniqueID);
  for (const InnerPanelManager* panels : level.FindAllBelow<InnerPanelManager>()) {
    for (const InnerPanels& panel : panels->innerPanels) found.reported.insert(panel.InnerPanelHintID);
  }
  for (const Value* document : SourceDocuments(level, problems)) AddWiredCalls(*document, found);
  return found;
}

bool CompletesByItself(const HintClueObjects& hint, const Completers& found) {
  // A direct completion counts before IsLast is looked at; a click or a report counts only for the
  // last hint of a group.
  if (found.direct.contains(hint.UniqueID)) return true;
  if (!hint.IsLast) return false;
  // The engine does not take a click on the target of an item's hint for the use of the item.
  const bool clicked = hint.button && hint.button->Get<Button>() && hint.hintType != HintType::Inventory;
  return clicked || found.reported.contains(hint.UniqueID);
}

}  // namespace

void CheckHintsCanComplete(const Object& level, Problems& problems) {
  const std::vector<BaseHintManager*> engines = level.FindAllBelow<BaseHintManager>();
  if (engines.empty()) return;
  const Completers found = FindCompleters(level, problems);
  for (const BaseHintManager* engine : engines) {
    std::set<int> completable;
    // Passes repeat because a group can reach a hint that stands earlier in the list. Say hint 6
    // with group {6, 7} comes before hint 5 with group {5, 6}, and only 5 completes by itself. The
    // first pass skips 6 and adds 5 and 6, the second adds 7, and the third adds nothing and ends
    // the loop.
    for (bool grew = true; grew;) {
      grew = false;
      for (const HintClueObjects& hint : engine->hintClueObjects) {
        if (!completable.contains(hint.UniqueID) && !CompletesByItself(hint, found)) continue;
        // A completed hint completes its whole group.
        for (const int member : hint.OrderIDs) grew = completable.insert(member).second || grew;
        // The insertion stands left of the || so that it still runs when grew is already true. The
        // hint's own id is added separately because its group need not contain it.
        grew = completable.insert(hint.UniqueID).second || grew;
      }
    }
    // A door's hint, or one that only a table points at, need never be completed; one that a table waits for must.
    for (const HintClueObjects& hint : engine->hintClueObjects) {
      if (completable.contains(hint.UniqueID) || !found.awaited.contains(hint.UniqueID)) continue;
      problems.Add(engine->Self().where,
                   fmt::format("a hint table waits for hint {} '{}', which can never be completed: nothing reports or "
                               "completes it, and it is no click's to complete",
                               hint.UniqueID, hint.Name));
    }
  }
}

}  // namespace tolv::level
