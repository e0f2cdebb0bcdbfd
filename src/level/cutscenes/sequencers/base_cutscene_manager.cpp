/*
 * Plays dialogues one at a time, and pauses the level's cut scenes for those that ask for it.
 * Requests pass through Enqueue into waiting_, and StartNext makes the first of them playing_ once
 * nothing else plays. A timed dialogue is then led by DialogPlayRoutine, and another is paged by
 * the buttons of its box. Both normally end in SkipDialogIntheConversation, which stops, completes
 * the dialogue and starts the next. A request with a first line takes its words from texts_, where
 * the lines of all dialogues stand in a row, with CurrentCount as the cursor.
 */
#include "level/cutscenes/sequencers/base_cutscene_manager.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/anim/video.h"
#include "level/core/base_level_manager.h"
#include "level/cutscenes/cutscene.h"
#include "level/cutscenes/dialogue/dialogue_box.h"
#include "level/cutscenes/sequencers/video_cut_scene_controller.h"

namespace tolv::level {
namespace {

constexpr int kFewestLinesToSkip = 4;

}  // namespace

TOLV_COMPONENT(BaseCutsceneManager);

void BaseCutsceneManager::Describe(Description& d) {
  StoryComponent::Describe(d);
  TOLV_FIELDS(OrderID, DialoguePanel, DialoguePanels, IsNoVoiceover, followsCursor, CutsceneBlockCanvas,
              CutsceneAnimator, CutSceneVideoPlayer);
  TOLV_OPERATIONS(PlayDialogueNew, PlayDialogInTheCutsceneNew, PlayDialogueCutScene_Continously,
                  SkipDialogIntheConversation, GameEndFunc, TurnonCutsceneBlockCanvas, CheckCurrentCutsceneActive,
                  CutsceneContinue, SkipVideoCutscene);
  d.Operation("PlayDialog", [this](int id) { PlayDialog(id); });
  d.Operation("PlayDialog", [this](int id, int line) { PlayDialog(id, line); });
  d.Operation("PlayDialogInTheCutscene", [this](int id) { PlayDialogInTheCutscene(id); });
  d.Operation("PlayDialogInTheCutscene", [this](int id, int line) { PlayDialogInTheCutscene(id, line); });
}

void BaseCutsceneManager::OnLoad(Problems& problems) {
  CheckDialogues(problems);
  AdoptCutscenes(problems);
}

void BaseCutsceneManager::CheckDialogues(Problems& problems) {
  if (!DialoguePanel) problems.Add(Self().where, "a sequencer needs a DialoguePanel");
  for (int index = 0; OrderToPlay & dialogue : OrderID) {
    // A dialogue without an id gets its index, which may clash with an id that was given: after a
    // first dialogue with id 1, a second without one becomes 1 too.
    if (dialogue.id < 0) dialogue.id = index;
    ++index;
    // The search returns the first match, so a dialogue that finds another in its place is the
    // later of two with the same id.
    if (FindDialogue(dialogue.id) != &dialogue) {
      problems.Add(Self().where, fmt::format("two dialogues have the id {}", dialogue.id));
    }
    if (dialogue.resumes && (dialogue.StartingSave.empty() || dialogue.EndingSave.empty())) {
      problems.Add(Self().where, fmt::format("dialogue {} needs both its flags to resume", dialogue.id));
    }
    // These point into OrderID, as do the requests, so that list must not grow or be reordered
    // after loading.
    for (const DialogueLine& line : dialogue.lines) texts_.push_back(&line);
  }
}

void BaseCutsceneManager::AdoptCutscenes(Problems& problems) {
  const BaseLevelManager* hub = Self().FindAbove<BaseLevelManager>();
  const Object& level = hub ? hub->Self() : *Self().Parent();
  for (Cutscene* cutscene : level.FindAllBelow<Cutscene>()) {
    // A cut scene that names no sequencer goes to the first one that loads. One that names another
    // keeps it, and its dialogues are not checked here.
    if (!cutscene->sequencer) cutscene->sequencer = this;
    for (const int id : cutscene->dialogueIDs) {
      if (cutscene->sequencer != this || FindDialogue(id)) continue;
      problems.Add(cutscene->Self().where, fmt::format("there is no dialogue {} for this cut scene", id));
    }
    // Whoever its sequencer is, the cut scene joins this list, whose index is the ID that
    // TurnonCutsceneBlockCanvas takes.
    CutsceneBlockCanvas.emplace_back(&cutscene->Self());
    for (const Object* shot : cutscene->shots) {
      if (Animator* animator = shot->Get<Animator>()) CutsceneAnimator.emplace_back(animator);
    }
  }
  for (VideoCutSceneController* controller : level.FindAllBelow<VideoCutSceneController>()) {
    if (!controller->sequencer) controller->sequencer = this;
    for (const auto& clip : controller->VideoClips) CutSceneVideoPlayer.push_back(clip.videoPlayer);
  }
}

void BaseCutsceneManager::OnStart() {
  for (const Object* canvas : CutsceneBlockCanvas) {
    Cutscene* cutscene = canvas->Get<Cutscene>();
    if (cutscene && cutscene->IsDue()) cutscene->Play();
  }
  for (const OrderToPlay& dialogue : OrderID) {
    // It was begun but not finished. The flags do not tell how far it got, so it starts again at
    // its first line.
    if (dialogue.resumes && HasFlag(dialogue.StartingSave) && !HasFlag(dialogue.EndingSave)) {
      PlayDialogueNew(dialogue.id);
    }
  }
}

const OrderToPlay* BaseCutsceneManager::FindDialogue(int ID) const {
  const auto found = std::ranges::find(OrderID, ID, &OrderToPlay::id);
  return found == OrderID.end() ? nullptr : &*found;
}

// Finds where a dialogue's lines begin in texts_. With dialogues 0, 1 and 2 of 3, 0 and 4 lines,
// dialogue 2 begins at 3. An empty or unknown one gives the total, 7, which for an empty one still
// passes the check in Ask.
int BaseCutsceneManager::CurrentIDFinder(int IDX) const {
  int first = 0;
  for (const OrderToPlay& dialogue : OrderID) {
    if (dialogue.id == IDX && !dialogue.lines.empty()) break;
    first += static_cast<int>(dialogue.lines.size());
  }
  return first;
}

void BaseCutsceneManager::PlayDialogueNew(int ID) { Ask(ID, Place::kRoom, CurrentIDFinder(ID)); }

void BaseCutsceneManager::PlayDialogInTheCutsceneNew(int ID) { Ask(ID, Place::kPausedCutscene, CurrentIDFinder(ID)); }

void BaseCutsceneManager::PlayDialog(int ID) {
  // When it follows the cursor, the words go on from wherever that stands. The dialogue asked for
  // then gives the speakers and the number of lines.
  Ask(ID, Place::kRoom, followsCursor ? CurrentCount : CurrentIDFinder(ID));
}

void BaseCutsceneManager::PlayDialogInTheCutscene(int ID) {
  Ask(ID, Place::kPausedCutscene, followsCursor ? CurrentCount : CurrentIDFinder(ID));
}

void BaseCutsceneManager::PlayDialog(int ID, int Changingcurrentcount) {
  // A dialogue with a given line is timed even if IsNoVoiceover is set.
  Ask(ID, Place::kRoom, Changingcurrentcount, true);
}

void BaseCutsceneManager::PlayDialogInTheCutscene(int ID, int ChangeCurrentCount) {
  Ask(ID, Place::kPausedCutscene, ChangeCurrentCount, true);
}

void BaseCutsceneManager::PlayDialogueCutScene_Continously(int ID) {
  Ask(ID, Place::kRunningCutscene, CurrentIDFinder(ID));
}

void BaseCutsceneManager::PlayInTheCutscene(const OrderToPlay& dialogue) {
  // Without a first line the dialogue shows its own words and leaves the cursor alone.
  Enqueue({&dialogue, Place::kPausedCutscene, std::nullopt, !IsNoVoiceover});
}

void BaseCutsceneManager::PlayBesideTheCutscene(const OrderToPlay& dialogue) {
  Enqueue({&dialogue, Place::kRunningCutscene, std::nullopt, !IsNoVoiceover});
}

void BaseCutsceneManager::HoldCutsceneFor(const OrderToPlay& dialogue) {
  const auto isIt = [&](const Request& request) { return request.dialogue == &dialogue; };
  const auto waiting = std::ranges::find_if(waiting_, isIt);
  Request* request = playing_ && isIt(*playing_) ? &*playing_ : waiting != waiting_.end() ? &*waiting : nullptr;
  if (!request) return;
  // From now on it holds the cut scene as one that began paused does, also if it still waits for its turn.
  request->place = Place::kPausedCutscene;
  CheckCurrentCutsceneActive(0);
}

void BaseCutsceneManager::Withdraw(const OrderToPlay& dialogue) {
  // A dialogue that is withdrawn is not completed: its EndingSave is not recorded and its
  // OnComplete is not raised.
  std::erase_if(waiting_, [&](const Request& request) { return request.dialogue == &dialogue; });
  if (!playing_ || playing_->dialogue != &dialogue) return;
  Stop();
  if (IsLive()) StartNext();
}

void BaseCutsceneManager::Ask(int ID, Place place, int firstLine, bool timed) {
  const OrderToPlay* dialogue = FindDialogue(ID);
  if (!dialogue) return Log::Error("{} has no dialogue {}", Self().Path(), ID);
  // Checks the whole run, so that ShowLine stays within texts_ at every position. With 7 texts, a
  // dialogue of 4 lines may start at 3 but not at 4.
  if (firstLine < 0 || firstLine + std::ssize(dialogue->lines) > std::ssize(texts_)) {
    return Log::Error("{} cannot start dialogue {} at line {}", Self().Path(), ID, firstLine);
  }
  // Recorded on asking, even if the dialogue has to wait or Enqueue ignores it as a repeat.
  if (place == Place::kRoom) Record(dialogue->StartingSave);
  Enqueue({dialogue, place, firstLine, timed || !IsNoVoiceover});
}

void BaseCutsceneManager::Enqueue(Request request) {
  const auto isSame = [&](const Request& other) { return other.dialogue == request.dialogue; };
  // A dialogue that plays or waits is not queued again, even if the new request names another
  // place or line.
  if ((playing_ && isSame(*playing_)) || std::ranges::any_of(waiting_, isSame)) return;
  // The cut scene stands still from the request on, also while another dialogue is still playing.
  if (request.place == Place::kPausedCutscene) CheckCurrentCutsceneActive(0);
  waiting_.push_back(request);
  StartNext();
}

void BaseCutsceneManager::StartNext() {
  if (playing_ || waiting_.empty()) return;
  playing_ = waiting_.front();
  waiting_.pop_front();
  if (playing_->firstLine) UpdatedCurrentValue = playing_->dialogue->id;
  // The end of the dialogue before let the cut scene run on, so it is paused once more. What
  // already stands still is passed over.
  if (playing_->place == Place::kPausedCutscene) CheckCurrentCutsceneActive(0);
  // A dialogue without lines is completed at once, with its flag and its event, and the next one
  // follows.
  if (LineCount() == 0) return SkipDialogIntheConversation();
  if (playing_->timed) {
    StartRoutine(DialogPlayRoutine());
  } else {
    ShowLine(0);
  }
}

DialogueLine BaseCutsceneManager::ShowLine(int position) {
  DialogueLine line = playing_->dialogue->lines.at(static_cast<size_t>(position));
  if (playing_->firstLine) {
    // The speakers are the dialogue's, the words those at the cursor.
    CurrentCount = *playing_->firstLine + position;
    const DialogueLine& words = *texts_.at(static_cast<size_t>(CurrentCount));
    line.text = words.text;
    line.voice = words.voice;
  }
  // A speaker may have a panel of their own. Everyone else shares DialoguePanel.
  const auto own = DialoguePanels.find(line.who);
  DialogueBox* box = own == DialoguePanels.end() ? DialoguePanel : own->second;
  if (box_ && box_ != box) box_->Close();
  box_ = box;
  // The handlers hold the position, so the box is opened anew for each line: at position 2,
  // Previous shows 1 and Next shows 3.
  box->Open(this, {.previous = [this, position] { ShowLine(position - 1); },
                   .next = [this, position] { ShowLine(position + 1); },
                   .close = [this] { SkipDialogIntheConversation(); },
                   .lost = [this] { Drop(); }});

  const bool last = position == LineCount() - 1;
  const bool paged = !playing_->timed;
  // A timed dialogue has no button but Close, on its last line. A paged one of 4 lines outside a
  // cut scene offers Skip on the first three.
  box->ShowLine(line, {.previous = paged && position > 0,
                       .next = paged && !last,
                       .close = last,
                       .skip = paged && !last && !IsPlayingCutscene() && LineCount() >= kFewestLinesToSkip});
  return line;
}

Routine BaseCutsceneManager::DialogPlayRoutine() {
  for (int position = 0; position < LineCount(); ++position) {
    const DialogueLine line = ShowLine(position);
    box_->PlayVoice(line.voice);
    // Asks the line that ShowLine returned, since its text and voice may be those at the cursor
    // and not the dialogue's own.
    co_await WaitSeconds(line.Seconds());
  }
  // Moves the cursor past the last line, so that a dialogue that follows it begins with new words.
  // Three lines from 5 on leave it at 8.
  if (playing_->firstLine) ++CurrentCount;
  // This stops the sequencer's routines, this one among them, so nothing may come after it.
  SkipDialogIntheConversation();
}

void BaseCutsceneManager::Stop() {
  StopRoutines();
  playing_.reset();
  // playing_ and box_ are cleared before the box closes, so that a call back from there finds
  // nothing left to stop.
  if (DialogueBox* box = std::exchange(box_, nullptr)) box->Close();
  CutsceneContinue();
}

void BaseCutsceneManager::Drop() {
  // The box is somebody else's now.
  box_ = nullptr;
  // The whole queue goes, or the next dialogue would take the box back. None of these dialogues is
  // completed.
  waiting_.clear();
  Stop();
}

void BaseCutsceneManager::Complete(const OrderToPlay& dialogue) {
  // The flag comes before the event, so that whoever hears OnComplete finds it already set.
  Record(dialogue.EndingSave);
  dialogue.OnComplete.Raise();
}

void BaseCutsceneManager::SkipDialogIntheConversation() {
  if (!playing_) return;
  // Taken before Stop empties playing_. The dialogue itself lies in OrderID and outlasts that.
  const OrderToPlay& dialogue = *playing_->dialogue;
  Stop();
  Complete(dialogue);
  // Does nothing if OnComplete has already led to a new dialogue being started.
  StartNext();
}

// Ends the dialogues that belong to a cut scene, playing or waiting, and completes them as if they
// had been heard. Those of the room stay in the queue.
void BaseCutsceneManager::EndCutsceneDialogues() {
  std::vector<const OrderToPlay*> ended;
  if (IsPlayingCutscene()) {
    ended.push_back(playing_->dialogue);
    Stop();
  }
  std::erase_if(waiting_, [&](const Request& request) {
    if (request.place != Place::kRoom) ended.push_back(request.dialogue);
    return request.place != Place::kRoom;
  });
  // Waits until the queue is cleared, since OnComplete may ask for further dialogues and so change
  // waiting_.
  for (const OrderToPlay* dialogue : ended) Complete(*dialogue);
  StartNext();
}

void BaseCutsceneManager::GameEndFunc() { Hub().CompleteLevel(); }

void BaseCutsceneManager::TurnonCutsceneBlockCanvas(int ID) {
  if (ID < 0 || ID >= std::ssize(CutsceneBlockCanvas)) return Log::Error("{} has no cut scene {}", Self().Path(), ID);
  Object* wanted = CutsceneBlockCanvas[static_cast<size_t>(ID)];
  // Compares the objects and not their indexes: a canvas that is listed by the content and also
  // adopted stands here twice, and its second entry would hide it again.
  for (Object* canvas : CutsceneBlockCanvas) canvas->SetActive(canvas == wanted);
  CutsceneContinue();
}

// Zero pauses what is running and notes it. Any other value sets going what was noted, and nothing
// else.
void BaseCutsceneManager::CheckCurrentCutsceneActive(int ActiveId) {
  if (ActiveId != 0) {
    // Also those hidden meanwhile, which would otherwise stand still the next time.
    for (Animator* animator : std::exchange(pausedAnimators_, {})) {
      if (animator) animator->speed = 1;
    }
    for (VideoPlayer* player : std::exchange(pausedVideos_, {})) {
      // A video that was stopped in the meantime is not started again.
      if (player && player->IsPaused()) player->Play();
    }
    return;
  }
  for (Animator* animator : CutsceneAnimator) {
    // An animator that already stands still is not noted, so one that was stopped elsewhere does
    // not start when the cut scene goes on.
    if (!animator || !animator->IsLive() || animator->speed == 0) continue;
    animator->speed = 0;
    pausedAnimators_.emplace_back(animator);
  }
  for (VideoPlayer* player : CutSceneVideoPlayer) {
    if (!player || !player->IsPlaying()) continue;
    player->Pause();
    pausedVideos_.emplace_back(player);
  }
}

// Gives an index into CutSceneVideoPlayer, or -1 if none is playing.
int BaseCutsceneManager::CheckCurrentActiveID() const {
  const auto found = std::ranges::find_if(CutSceneVideoPlayer,
                                          [](const VideoPlayer* player) { return player && player->IsPlaying(); });
  return found == CutSceneVideoPlayer.end() ? -1 : static_cast<int>(found - CutSceneVideoPlayer.begin());
}

void BaseCutsceneManager::SkipVideoCutscene() {
  // If several videos play, the first in the list is the one that is skipped.
  const int playing = CheckCurrentActiveID();
  if (playing < 0) return;
  VideoPlayer& player = *CutSceneVideoPlayer[static_cast<size_t>(playing)];
  player.Stop();
  player.Release();
}

}  // namespace tolv::level
