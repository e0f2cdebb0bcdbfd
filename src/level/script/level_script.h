#pragma once

#include <map>

#include "level/script/level_logic.h"

namespace tolv::level {

class BaseCutsceneManager;

// What a failed room forgets before the level is loaded again.
struct RoomReset {
  // A step by its name.
  struct Steps {
    Steps(Id step) : animation(std::move(step)) {}
    Steps(const char* step, std::source_location where = std::source_location::current()) : animation(step, where) {}
    Id animation;
    Ids steps = {};
  };
  struct Items {
    Id item;
    Collectables collectables = 0;
  };

  Ids zoomShots = {};
  std::vector<Steps> steps = {};
  std::vector<Items> items = {};
  // One ending in '*' stands for every flag that begins so.
  Names flags = {};
  // Forgotten as done and as seen in the save, which may hold one that the room has no record of.
  Ids hints = {};
  // The number of steps that the progress bar goes back to.
  int progress = 0;
};

// The base of a level's script: the handlers that its scene calls, and the table that rebuilds the scene from the saved
// flags when the level opens (docs/level-scripts.md).
class LevelScript : public LevelLogic {
 public:
  void Describe(Description& d) override;

  // Operations that every script offers its scene.
  void Save(const std::string& flag) { Record(flag); }
  void PlayDialogueInOrder(int id) { SayOnce(Id(id)); }

  // The level's first, unless given.
  Ref<BaseCutsceneManager> baseCutsceneManager;

 protected:
  // The flag that keeps a dialogue from playing twice.
  enum class DialogueFlag {
    kDialogueID,  // "DialogueID7"
    kPlayed,      // "Dialogue_7_Played"
    kByName,      // The dialogue's name and "_7"
    kTextPlayed,  // "Text7Played"
  };

  void OnLoad(Problems& problems) override;
  void NamesFound() override;
  void OnStart() override;

  // The story, a row a step. Each row names the handler that the scene calls and the flag that proves the step ran
  // (the same name unless a pair is given), and says what the handler does live and what the replay does when the level
  // opens with that flag saved. An effect given alone is both; where they differ, Live and Replay stand side by side.
  struct Live : Effect {
    using Effect::Effect;
    Live(Effect effect) : Effect(std::move(effect)) {}
  };
  struct Replay : Effect {
    using Effect::Effect;
    Replay(Effect effect) : Effect(std::move(effect)) {}
  };
  struct Named {
    Named(const char* both) : handler(both), flag(both) {}
    Named(std::string both) : handler(both), flag(std::move(both)) {}
    Named(std::string handler, std::string flag) : handler(std::move(handler)), flag(std::move(flag)) {}
    std::string handler;
    std::string flag;
  };

  // The handler records its flag and acts, every time it is called; the replay acts again.
  void Step(const Named& step, Effect both) { Step(step, Live(both), Replay(both)); }
  void Step(const Named& step, Live live, Replay replay);
  // The same, but the handler acts only while its flag is not yet recorded.
  void OnceStep(const Named& step, Effect both) { OnceStep(step, Live(both), Replay(both)); }
  void OnceStep(const Named& step, Live live, Replay replay);
  // The scene records the flag (the step's own `flag`, a dialogue's or a puzzle's save), and the handler only acts.
  void SceneStep(const Named& step, Effect both) { SceneStep(step, Live(both), Replay(both)); }
  void SceneStep(const Named& step, Live live, Replay replay);
  // One handler that goes through stages, a call a stage: each records its flag. Once all are recorded, a call does the
  // last again. The replay does each saved stage's Replay in turn.
  struct Stage {
    std::string flag;
    Live live;
    Replay replay = {};
  };
  void Stages(const std::string& handler, std::vector<Stage> stages);
  // A step that waits for the condition, such as two flags of things that can be done in either order: the handler acts
  // if it holds, and the replay if it holds as the level opens.
  void StepIf(std::string handler, Condition condition, Live live, Replay replay);
  void StepIf(std::string handler, Condition condition, Effect both) {
    StepIf(std::move(handler), std::move(condition), Live(both), Replay(both));
  }
  // The commonest of those: a step that takes two things, given in either order. Once both flags are recorded the
  // handler does `first` and arms the step; the replay arms it unless it is done.
  void Pair(std::string handler, const Names& flags, Id step, Effect first = {}) {
    StepIf(std::move(handler), Flags(flags), Live{std::move(first), Arm(step)}, Replay(ArmUnlessDone(step)));
  }
  // A vehicle that drives from room to room, a leg an animation step. The handler, which the scene calls as a leg ends,
  // takes it one leg further; when the level opens with the flag of its setting off saved, the replay sends it on the
  // first leg that is not done, at once.
  struct Leg {
    Leg(Id room, Id step) : room(std::move(room)), step(std::move(step)) {}
    Id room;
    Id step;
  };
  void VehicleChain(const std::string& handler, const std::string& flag, std::vector<Leg> legs);
  // Clue spots that the scene reports by name, as `script.mantext(man1)`: the handler records the name it is given, and
  // once every one of `flags` is saved, in whichever order and openings they came, does `live`. A spot reported twice
  // is still one. The replay does `replay` if all are saved.
  void Spots(const std::string& handler, Names flags, Live live, Replay replay);
  // A handler that records nothing and is not replayed.
  void Handler(std::string handler, Effect live);
  // A flag that the scene records, with no handler of the script: what the replay does.
  void SceneFlag(std::string flag, Effect replay);
  // A replay row that asks more than whether one flag was saved. It sees what the rows before it have done.
  void ReplayIf(Condition condition, Effect replay);
  // Looked at every time the level opens, after the replay and in a fresh level too, and again whenever Restfun() is
  // called (a case level calls it as each remark is closed). The effect must bear being repeated.
  void Whenever(Condition condition, Effect effect);
  void Always(Effect effect) { Whenever(Otherwise(), std::move(effect)); }
  // Runs the Whenever rows.
  void Restfun();
  // Another handler.
  Effect Run(std::string handler);

  // Against the clock: closes what is open, opens this close-up at once, and leads the hints there.
  Effect MoveOnTo(Id zoomShot, Id hint);

  Effect Say(Id dialogue);
  Effect SayOnce(Id dialogue);
  // Ends the dialogue on screen as if it had been read.
  Effect EndDialogue();
  // Unless its end flag is recorded.
  Effect PlayCutScene(Objects cutScene);
  // Ends the one that is playing, as its skip button does.
  Effect SkipCutScene();
  Effect CompleteLevel();
  // Without `reload` the level goes on as it is, and starts the room over when it is next opened.
  Effect ResetRoom(RoomReset reset, bool reload = true);

  // Set it first in Declare().
  DialogueFlag dialogueFlag = DialogueFlag::kDialogueID;

 private:
  BaseCutsceneManager& Sequencer() const;
  [[nodiscard]] Id NeedDialogue(const Id& dialogue);
  std::string FlagOfDialogue(int dialogue) const;
  void ForgetRoom(const RoomReset& reset);

  void AddHandler(const std::string& handler, Effect live);
  void DriveOn(const std::vector<Leg>& legs, bool atOnce);
  void AddReplay(const std::string& flag, Effect replay);

  std::map<std::string, Effect> handlers_;
  std::map<std::string, std::function<void(const std::string&)>> spotHandlers_;
  Rules replay_;
  Rules whenever_;
  Names savedFlags_;
  // Dialogues played once, given by name: their flags are known once the names are found.
  std::vector<Id> namedDialogues_;
};

}  // namespace tolv::level
