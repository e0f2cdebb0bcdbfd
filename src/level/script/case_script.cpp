#include "level/script/case_script.h"

#include "data/text/localization_manager.h"
#include "level/core/base_level_manager.h"
#include "level/core/hud/progress_manager.h"
#include "level/core/hud/task_manager.h"
#include "level/cutscenes/dialogue/dialogue_box.h"
#include "level/cutscenes/sequencers/base_cutscene_manager.h"
#include "level/script/case_book_view.h"

namespace tolv::level {
namespace {

std::string PlayedFlag(int step) { return fmt::format("Text{}Played", step); }

}  // namespace

void CaseScript::Remarks(const std::vector<StoryRemark>& remarks) {
  for (const StoryRemark& remark : remarks) {
    Records({PlayedFlag(remark.step)});
    std::vector<std::string> keys{Key("Dia", remark.line)};
    for (const int word : remark.words) keys.push_back(Key("TObj", word));
    for (const std::string& key : keys)
      Need("the text " + key, [key] { return data::LocalizationManager::HasKey(key); });
    Handler(fmt::format("SwitchDia{}", remark.step), [this, remark] { SwitchDia(remark); });
  }
}

Condition CaseScript::Heard(const Ids& steps) {
  Names flags;
  for (const int step : steps) flags.push_back(PlayedFlag(step));
  return Flags(flags);
}

Effect CaseScript::UnlockBook() { return Call("case_book.ActivatetheGlowingObject"); }

Effect CaseScript::LockBook() { return Call("case_book.DeactivatetheGlowingObject"); }

Effect CaseScript::FillProgress() {
  return Verb([this] {
    if (Hub().progressManager) Hub().progressManager->FillForTheEnd();
  });
}

Effect CaseScript::ShowWord(int word) {
  const std::string key = Key("TObj", word);
  Need("the text " + key, [key] { return data::LocalizationManager::HasKey(key); });
  Need("a word pop-up", [this] { return Scene().FindBelow<WordShow>() != nullptr; });
  return Verb([this, key] { Scene().FindBelow<WordShow>()->StartText(key); });
}

void CaseScript::Tasks(const TaskChain& chain) {
  static constexpr const char* kOrdinals[] = {"One", "Two", "Three"};
  OnceStep({"ShowFirstTask", "firsttaskshown"}, Live(ShowTask()), Replay());
  for (size_t task = 0; task < chain.next.size() && task < std::size(kOrdinals); ++task) {
    const std::string shown = fmt::format("ShowTask{}Completed", kOrdinals[task]);
    const int turnTo = task < chain.turnTo.size() ? chain.turnTo[task] : TaskManager::kNoTask;
    const Effect done = turnTo == TaskManager::kNoTask
                            ? CompleteTask(static_cast<int>(task), chain.next[task])
                            : Effect{CompleteTask(static_cast<int>(task), chain.next[task]), TurnToTask(turnTo)};
    Step({fmt::format("task{}", task + 1), shown}, Live(Later(chain.delay, Run(shown))), Replay(done));
    Handler(shown, {Record(shown), done});
  }
  Step({"AllTaskShownFun", "AllTaskShown"}, chain.allShown);
}

void CaseScript::Words(int count, const std::map<int, int>& followUps) {
  for (int word = 1; word <= count; ++word) {
    const auto next = followUps.find(word);
    // Words asked for at once come up together.
    Live live = next == followUps.end() ? Live(ShowWord(word))
                                        : Live{ShowWord(word), Run(fmt::format("letter{}fun", next->second))};
    OnceStep({fmt::format("letter{}fun", word), fmt::format("Letter{}", word)}, std::move(live), Replay());
  }
}

void CaseScript::Book(const std::string& solvedFlag) {
  Handler("BookActivate", UnlockBook());
  Handler("BookDeActivate", LockBook());
  Handler("BooKSolvingCompleted", LockBook());
  SceneFlag(solvedFlag, LockBook());
}

void CaseScript::LevelEnd() {
  Step({"LevelComplete", fmt::format("L{}_LevelComplete", level_)}, CompleteLevel());
  Handler("gameend", CompleteLevel());
}

void CaseScript::OnStart() {
  if (Hub().progressManager) Hub().progressManager->KeepFullForTheEnd();
  book_ = Scene().FindBelow<CaseBookView>();
  LevelScript::OnStart();
}

void CaseScript::SwitchDia(const StoryRemark& remark) {
  const bool heard = Hub().HasFlag(PlayedFlag(remark.step));
  if (heard && remark.guard == kOnce) return;
  if (remark.letter > 0) Record(fmt::format("Letter{}", remark.letter));
  Record(PlayedFlag(remark.step));
  waiting_.push_back(remark);
  if (heard) {
    waiting_.back().words.clear();
  } else {
    Hub().progressManager->SetProgressPercent();
  }
  OnUpdate();
}

// A remark waits for the one before it, whose words would otherwise be lost.
void CaseScript::OnUpdate() {
  // The case is closed once its book is written, and the bar is full from then on, through the closing scene.
  if (!closed_ && book_ && book_->IsSolved()) {
    closed_ = true;
    if (Hub().progressManager) Hub().progressManager->FillForTheEnd();
  }
  if (waiting_.empty()) return;
  DialogueBox& box = *Scene().At("dialogues").Get<BaseCutsceneManager>()->DialoguePanel;
  if (box.Self().IsVisible()) return;
  const StoryRemark remark = std::move(waiting_.front());
  waiting_.pop_front();
  DialogueLine line;
  Problems problems;
  FromValue(Value::Map({{remark.speaker, Key("Dia", remark.line)}}), line, problems);
  if (!problems.IsEmpty()) Log::Error("{}", problems.Text());
  box.ShowRemark(this, line, [this, words = remark.words] {
    for (const int word : words) Scene().FindBelow<WordShow>()->StartText(Key("TObj", word));
    Restfun();
    OnUpdate();
  });
}

void CaseHints::LeadThroughBook(int buttonHint, int blanks, int firstSolvingHint, int firstPicture) {
  const auto book = [this] { return Scene().FindBelow<CaseBookView>(); };
  Rules rules = {{[book] { return !book()->IsOpen(); }, Point(buttonHint)},
                 {[book] { return !book()->IsOpened(); }, Point(buttonHint + 1)}};
  for (int blank = 0; blank < blanks; ++blank) {
    rules.push_back({[book, blank] { return book()->BookAnsCount() == blank; }, Point(buttonHint + 2 + blank)});
    OnShowSolving(firstSolvingHint + blank, ShowPicture(firstPicture + blank));
  }
  InAnyRoom({Chain([book] { return book()->CanOpenClose(); }, rules)});
}

}  // namespace tolv::level
