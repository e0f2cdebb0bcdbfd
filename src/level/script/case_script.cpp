/*
 * Turns a detective level's tables into handlers, steps and checks, then runs the story from them.
 * While the level is being declared, Story, Tasks, Words and Book add their rows, and names stay
 * unresolved until the level loads. In play, SwitchDia records a remark and queues it, and
 * OnUpdate shows the queue one remark at a time, bringing its words up afterwards. OnUpdate also
 * keeps the book's locked text, its missing words and the full progress bar up to date. CaseHints
 * builds the hint rules that lead through the same book.
 */
#include "level/script/case_script.h"

#include "data/text/localization_manager.h"
#include "level/core/base_level_manager.h"
#include "level/core/hud/progress_manager.h"
#include "level/core/hud/task_manager.h"
#include "level/cutscenes/dialogue/dialogue_box.h"
#include "level/cutscenes/sequencers/base_cutscene_manager.h"
#include "level/interaction/hints/base_hint_manager.h"
#include "level/script/case_book_view.h"

namespace tolv::level {
namespace {

std::string PlayedFlag(int step) { return fmt::format("Text{}Played", step); }

}  // namespace

void CaseScript::Story(const std::vector<StoryLine>& remarks) {
  for (const StoryLine& remark : remarks) {
    // The first number stays with the name. A duplicate adds a need that can never hold, though
    // its own remark is still added under its number.
    if (!remarkNumbers_.emplace(remark.name, remark.number).second) {
      Need(fmt::format("a second remark '{}'", remark.name), [] { return false; });
    }
    AddRemark({remark.number, remark.guard, remark.speaker, remark.line > 0 ? remark.line : remark.number, remark.flag,
               remark.words});
  }
}

void CaseScript::AddRemark(Told told) {
  Records({PlayedFlag(told.step)});
  if (!told.flag.empty()) Records({told.flag});
  told.words = Want(told.words, "word");
  const std::string line = Key("Dia", told.line);
  Need("the text " + line, [line] { return data::LocalizationManager::HasKey(line); });
  for (const Id& word : told.words) {
    Need(fmt::format("the text of the word {}", Spelled(word)),
         [this, word] { return !word.IsFound() || data::LocalizationManager::HasKey(Key("TObj", word)); });
  }
  // Kept so that BringMissingWords can tell which words belong to a remark, and which flag shows
  // that it was heard.
  if (!told.words.empty()) remarkWords_.emplace_back(told.words, PlayedFlag(told.step));
  Handler(fmt::format("SwitchDia{}", told.step), [this, told] { SwitchDia(told); });
}

// Resolves remark names against the numbers that Story gathered and leaves other kinds to the
// base. An empty string means found; otherwise the result is a message built from the known names.
std::string CaseScript::Find(const Id& id) const {
  if (id.Kind() != "remark") return LevelScript::Find(id);
  if (const auto found = remarkNumbers_.find(id.Name()); found != remarkNumbers_.end()) {
    id.Found({found->second});
    return {};
  }
  std::vector<std::string> names;
  for (const auto& [name, number] : remarkNumbers_) names.push_back(name);
  return Unknown(id, LevelNumber(), names);
}

Condition CaseScript::Heard(const Ids& remarks) {
  const Ids wanted = Want(remarks, "remark");
  for (const Id& remark : wanted) {
    // A numbered remark can have its flag checked now. A named one has no number yet, so its flag
    // is only worked out inside the condition below. An empty list of remarks holds at once.
    if (!remark.IsNamed()) NeedFlag(PlayedFlag(remark));
  }
  return [this, wanted] {
    return std::ranges::all_of(wanted, [this](const Id& remark) { return Hub().HasFlag(PlayedFlag(remark)); });
  };
}

Effect CaseScript::Tell(Id remark) {
  // A number gives the handler's name straight away, while a named remark has to wait until the
  // effect runs.
  if (!remark.IsNamed()) return Run(fmt::format("SwitchDia{}", static_cast<int>(remark)));
  remark = Want(remark, "remark");
  return Verb([this, remark] { Run(fmt::format("SwitchDia{}", static_cast<int>(remark))); });
}

Effect CaseScript::UnlockBook() { return Call("case_book.ActivatetheGlowingObject"); }

Effect CaseScript::LockBook() { return Call("case_book.DeactivatetheGlowingObject"); }

Effect CaseScript::FillProgress() {
  return Verb([this] {
    if (Hub().progressManager) Hub().progressManager->FillForTheEnd();
  });
}

Effect CaseScript::ShowWord(Id word) {
  word = Want(word, "word");
  Need(fmt::format("the text of the word {}", Spelled(word)),
       [this, word] { return !word.IsFound() || data::LocalizationManager::HasKey(Key("TObj", word)); });
  Need("a word pop-up", [this] { return Scene().FindBelow<WordShow>() != nullptr; });
  return Verb([this, word] { Scene().FindBelow<WordShow>()->StartText(Key("TObj", word)); });
}

void CaseScript::Tasks(const TaskChain& chain) {
  static constexpr const char* kOrdinals[] = {"One", "Two", "Three"};
  OnceStep({"ShowFirstTask", "firsttaskshown"}, Live(ShowTask()), Replay());
  // There are ordinals for three tasks, so entries of `next` beyond the third are ignored.
  for (size_t task = 0; task < chain.next.size() && task < std::size(kOrdinals); ++task) {
    const std::string shown = fmt::format("ShowTask{}Completed", kOrdinals[task]);
    const Id turnTo = task < chain.turnTo.size() ? chain.turnTo[task] : Id(TaskManager::kNoTask);
    // A named id counts as a turn without comparing its number, which is not known yet at this
    // point.
    const bool turns = turnTo.IsNamed() || turnTo != TaskManager::kNoTask;
    const Effect done = turns ? Effect{CompleteTask(Id(static_cast<int>(task)), chain.next[task]), TurnToTask(turnTo)}
                              : CompleteTask(Id(static_cast<int>(task)), chain.next[task]);
    const float delay = task < chain.delays.size() ? chain.delays[task] : chain.delay;
    // For the first task this is the step "task1" with the flag "ShowTaskOneCompleted". Live, it
    // waits out the delay and runs the handler of that name; in a replay `done` happens directly,
    // with no wait.
    Step({fmt::format("task{}", task + 1), shown}, Live(Later(delay, Run(shown))), Replay(done));
    Handler(shown, {Record(shown), done});
  }
  Step({"AllTaskShownFun", "AllTaskShown"}, chain.allShown);
}

void CaseScript::Words(int count, const std::vector<std::pair<Id, Id>>& followUps) {
  std::vector<std::pair<Id, Id>> named;
  for (const auto& [word, next] : followUps) named.emplace_back(Want(word, "word"), Want(next, "word"));
  for (int word = 1; word <= count; ++word) {
    // Which word follows this one is known once the names are found, as the level loads.
    const Effect followUp = Verb([this, named, word] {
      // With a follow-up from word 2 to word 5, letter2fun shows word 2 and then runs letter5fun,
      // which may lead on in turn.
      for (const auto& [from, next] : named) {
        if (from.IsFound() && from.Number(0) == word) Run(fmt::format("letter{}fun", next.Number(0)));
      }
    });
    OnceStep({fmt::format("letter{}fun", word), fmt::format("Letter{}", word)}, Live{ShowWord(Id(word)), followUp},
             Replay());
  }
}

void CaseScript::WordFlags(const std::vector<std::pair<Id, std::string>>& flags) {
  for (const auto& [word, flag] : flags) wordFlags_.emplace_back(Want(word, "word"), flag);
}

void CaseScript::BringMissingWords(CaseBookView& book) {
  // Runs a single time, on the first update that finds the book able to open. Words missed before
  // then are caught up together.
  if (broughtWords_ || !book.CanOpenClose()) return;
  broughtWords_ = true;
  const std::string prefix = fmt::format("Tolv_L{}_TObj_", level_);
  for (const TextKey& key : book.Words()) {
    // For level 4 the key "Tolv_L4_TObj_7" gives word 7. Keys without this level's prefix are
    // passed over.
    if (!key.starts_with(prefix)) continue;
    const int word = std::atoi(key.c_str() + prefix.size());
    // A remark's word is collected once the remark is heard, and its flag stays the remark's to record.
    const auto byRemark = std::ranges::find_if(remarkWords_, [word](const auto& remark) {
      return std::ranges::any_of(remark.first, [word](const Id& each) { return static_cast<int>(each) == word; });
    });
    // Recording the flag here would mark the remark as heard: SwitchDia would then skip a kOnce
    // remark, and Heard would hold although nobody had spoken.
    if (byRemark != remarkWords_.end()) {
      if (!Hub().HasFlag(byRemark->second)) Scene().FindBelow<WordShow>()->StartText(key);
      continue;
    }
    const auto given = std::ranges::find_if(
        wordFlags_, [word](const auto& each) { return each.first.IsFound() && each.first.Number(0) == word; });
    const std::string flag = given == wordFlags_.end() ? fmt::format("Letter{}", word) : given->second;
    if (Hub().HasFlag(flag)) continue;
    Hub().AddCustomStringToSaveData(flag);
    Scene().FindBelow<WordShow>()->StartText(key);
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
  LevelScript::OnStart();
}

CaseBookView* CaseScript::Book() {
  // CaseBookView has no lifetime of its own, so the cast reaches the Lifetime of the object behind
  // it. The scene is searched again only while that handle is dead.
  if (!bookLife_.IsAlive()) {
    book_ = Scene().FindBelow<CaseBookView>();
    bookLife_ = Owner(dynamic_cast<const Lifetime*>(book_));
  }
  return bookLife_.IsAlive() ? book_ : nullptr;
}

// This lasts only in a level without BookWaits, whose text OnUpdate sets again on every pass.
Effect CaseScript::BookSays(std::string text) {
  return Verb([this, text] {
    if (CaseBookView* book = Book()) book->SetLockedText(text);
  });
}

void CaseScript::BookWaits(std::string first, std::vector<BookStage> stages) {
  Names texts = {first};
  for (const BookStage& stage : stages) texts.push_back(stage.text);
  for (const std::string& text : texts) {
    Need("the text " + text, [text] { return data::LocalizationManager::HasKey(text); });
  }
  bookFirst_ = std::move(first);
  bookStages_ = std::move(stages);
}

void CaseScript::SwitchDia(const Told& remark) {
  // Must be read before the flag is recorded below, or each remark would look like a repeat and
  // lose its words.
  const bool heard = Hub().HasFlag(PlayedFlag(remark.step));
  if (heard && remark.guard == kOnce) return;
  if (!remark.flag.empty()) Record(remark.flag);
  // Recorded when queued, not when shown, so conditions on this remark hold even while it waits
  // behind another.
  Record(PlayedFlag(remark.step));
  waiting_.push_back(remark);
  if (heard) {
    // A repeated kEveryTime remark is spoken again but brings no words and does not touch the
    // progress.
    waiting_.back().words.clear();
  } else {
    Hub().progressManager->SetProgressPercent();
  }
  OnUpdate();
}

// A remark waits for the one before it, whose words would otherwise be lost.
void CaseScript::OnUpdate() {
  // The case is closed once its book is written, and the bar is full from then on, through the closing scene.
  CaseBookView* book = Book();
  if (book && !bookFirst_.empty()) {
    std::string text = bookFirst_;
    // Later stages override earlier ones, even across a gap: if the first and third hold but the
    // second does not, the third's text is used.
    for (const BookStage& stage : bookStages_) {
      if (stage.reached) text = stage.text;
    }
    book->SetLockedText(text);
  }
  // The latch fills the bar once, including when a saved level opens with its book already solved.
  if (!closed_ && book && book->IsSolved()) {
    closed_ = true;
    if (Hub().progressManager) Hub().progressManager->FillForTheEnd();
  }
  if (book) BringMissingWords(*book);
  if (waiting_.empty()) return;
  DialogueBox& box = *Scene().At("dialogues").Get<BaseCutsceneManager>()->DialoguePanel;
  if (box.Self().IsVisible()) return;
  const Told remark = std::move(waiting_.front());
  waiting_.pop_front();
  DialogueLine line;
  Problems problems;
  FromValue(Value::Map({{remark.speaker, Key("Dia", remark.line)}}), line, problems);
  if (!problems.IsEmpty()) Log::Error("{}", problems.Text());
  // The callback has its own copy of the words, since `remark` ends with this call. Its closing
  // OnUpdate lets the next waiting remark follow on.
  box.ShowRemark(this, line, [this, words = remark.words] {
    for (const int word : words) Scene().FindBelow<WordShow>()->StartText(Key("TObj", word));
    Restfun();
    OnUpdate();
  });
}

void CaseHints::LeadThroughBook(Id buttonHint, int blanks, int firstSolvingHint, int firstPicture) {
  const auto book = [this] { return Scene().FindBelow<CaseBookView>(); };
  buttonHint = NeedHints(buttonHint)[0];
  // The cover's and the blanks' hints follow the button's.
  const auto pointAt = [this, buttonHint](int after) {
    Need(fmt::format("the hint {} after {}", after, Spelled(buttonHint)),
         [this, buttonHint, after] { return !buttonHint.IsFound() || Hints().GetHintClueObject(buttonHint + after); });
    return Verb([this, buttonHint, after] { Hints().ShowPopUpHint(Hints().GetHintClueObject(buttonHint + after)); });
  };
  Rules rules = {{[book] { return !book()->IsOpen(); }, Point(buttonHint)},
                 {[book] { return !book()->IsOpened(); }, pointAt(1)}};
  // With a button hint of 10 and three blanks, the cover is hint 11 and the blanks are 12 to 14.
  // By default their solving hints are 1 to 3, with pictures 0 to 2.
  for (int blank = 0; blank < blanks; ++blank) {
    rules.push_back({[book, blank] { return book()->BookAnsCount() == blank; }, pointAt(2 + blank)});
    OnShowSolving(Id(firstSolvingHint + blank), ShowPicture(firstPicture + blank));
  }
  InAnyRoom({Chain([book] { return book()->CanOpenClose(); }, rules)});
}

}  // namespace tolv::level
