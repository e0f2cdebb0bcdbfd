#pragma once

#include <deque>
#include <map>

#include "level/cutscenes/sequencers/order_to_play.h"
#include "level/cutscenes/story_component.h"

namespace tolv::engine {
class Animator;
class VideoPlayer;
}  // namespace tolv::engine

namespace tolv::level {

class DialogueBox;

// The sequencer: plays a level's dialogues by id, records their flags, and holds a cut scene or a video still while one
// plays inside it. A dialogue that is started during another waits for its turn.
class BaseCutsceneManager : public StoryComponent {
 public:
  void Describe(Description& d) override;

  // In a room: records the start flag.
  void PlayDialogueNew(int ID);
  // In a cut scene, which pauses. No start flag.
  void PlayDialogInTheCutsceneNew(int ID);
  // The same two, but from line `CurrentCount` if `followsCursor` is set.
  void PlayDialog(int ID);
  void PlayDialogInTheCutscene(int ID);
  // From this line of the flat list, and always timed.
  void PlayDialog(int ID, int Changingcurrentcount);
  void PlayDialogInTheCutscene(int ID, int ChangeCurrentCount);
  // In a cut scene, which goes on meanwhile.
  void PlayDialogueCutScene_Continously(int ID);
  // A cut scene's own dialogue, which has no id.
  void PlayInTheCutscene(const OrderToPlay& dialogue);
  // The same while the cut scene goes on, until HoldCutsceneFor stops it for what is left of the dialogue.
  void PlayBesideTheCutscene(const OrderToPlay& dialogue);
  // Nothing if the dialogue is over.
  void HoldCutsceneFor(const OrderToPlay& dialogue);
  // Takes it off the screen or out of the queue, with no flag and no event.
  void Withdraw(const OrderToPlay& dialogue);

  // Ends the dialogue on screen, if any, with its end flag and event.
  void SkipDialogIntheConversation();
  // The same for all that were started inside a cut scene, waiting ones included.
  void EndCutsceneDialogues();
  void GameEndFunc();

  // Shows this cut scene alone, and lets it run.
  void TurnonCutsceneBlockCanvas(int ID);
  // 0 pauses the cut scenes and videos that are running; 1 resumes them.
  void CheckCurrentCutsceneActive(int ActiveId);
  void CutsceneContinue() { CheckCurrentCutsceneActive(1); }
  // Stops the first video that is playing, and frees its picture.
  void SkipVideoCutscene();
  // Its index, or -1.
  int CheckCurrentActiveID() const;

  // Null if there is none.
  const OrderToPlay* FindDialogue(int ID) const;
  // Where the dialogue's first line is among those of all dialogues.
  int CurrentIDFinder(int IDX) const;
  bool isPlanelOn() const { return playing_.has_value(); }
  bool IsPlayingCutscene() const { return playing_ && playing_->place != Place::kRoom; }

  std::vector<OrderToPlay> OrderID;
  // Hiding it drops the dialogue, with no flag and no event.
  Ref<DialogueBox> DialoguePanel;
  // Speakers who have a panel of their own, which only leads onwards.
  std::map<std::string, Ref<DialogueBox>> DialoguePanels;
  // The player turns the pages. Otherwise each line lasts as long as it is spoken.
  bool IsNoVoiceover = true;
  bool followsCursor = false;
  // The level's storyboards are added to these three when it loads.
  std::vector<Ref<Object>> CutsceneBlockCanvas;
  std::vector<Ref<Animator>> CutsceneAnimator;
  std::vector<Ref<VideoPlayer>> CutSceneVideoPlayer;

  // The line on screen, in the flat list.
  int CurrentCount = 0;
  // The id of the dialogue last started.
  int UpdatedCurrentValue = 0;

 protected:
  void OnLoad(Problems& problems) override;
  void OnStart() override;

 private:
  enum class Place { kRoom, kPausedCutscene, kRunningCutscene };
  struct Request {
    const OrderToPlay* dialogue;
    Place place;
    // In the flat list; without it the dialogue's own lines are shown.
    std::optional<int> firstLine;
    bool timed;
  };

  void CheckDialogues(Problems& problems);
  void AdoptCutscenes(Problems& problems);
  void Ask(int ID, Place place, int firstLine, bool timed = false);
  void Enqueue(Request request);
  void StartNext();
  int LineCount() const { return static_cast<int>(playing_->dialogue->lines.size()); }
  DialogueLine ShowLine(int position);
  Routine DialogPlayRoutine();
  void Stop();
  void Drop();
  void Complete(const OrderToPlay& dialogue);

  std::vector<const DialogueLine*> texts_;
  std::optional<Request> playing_;
  std::deque<Request> waiting_;
  Ref<DialogueBox> box_;
  std::vector<Ref<Animator>> pausedAnimators_;
  std::vector<Ref<VideoPlayer>> pausedVideos_;
};

// The levels' scripts know the sequencer by these names too.
using DialogManager = BaseCutsceneManager;
using VideoBaseCutSceneManager = BaseCutsceneManager;

}  // namespace tolv::level
