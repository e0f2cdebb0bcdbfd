#pragma once

#include <map>

#include "level/script/level_logic.h"

namespace tolv::level {

class BaseCutsceneManager;

// What a failed room forgets before the level is loaded again.
struct RoomReset {
  struct Steps {
    int animation;
    Ids steps;
  };
  struct Items {
    int item;
    Ids collectables = 0;
  };

  Ids zoomShots = {};
  std::vector<Steps> steps = {};
  std::vector<Items> items = {};
  // One ending in '*' stands for every flag that begins so.
  Names flags = {};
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
  void PlayDialogueInOrder(int id) { SayOnce(id); }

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
  void OnStart() override;

  // A handler that the scene calls by this name.
  void On(std::string handler, Effect effect);
  // Rows run in the order declared, and none in a level that has no flag yet. A row that names a flag goes by the flags
  // that were saved; a condition sees what earlier rows have done.
  void OnReplay(std::string flag, Effect effect);
  void OnReplay(Condition condition, Effect effect);
  // After the replay, also in a fresh level.
  void OnEveryStart(Effect effect);
  // A handler, its flag and its row in one. It acts once: `lasting` is done again by the replay, `passing` is not.
  void Milestone(const std::string& name, Effect lasting, Effect passing = {});
  // Another handler.
  Effect Run(std::string handler);

  Effect Say(int dialogue);
  Effect SayOnce(int dialogue);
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
  void NeedDialogue(int dialogue);
  std::string FlagOfDialogue(int dialogue) const;
  void ForgetRoom(const RoomReset& reset);

  std::map<std::string, Effect> handlers_;
  Rules replay_;
  std::vector<Effect> onEveryStart_;
  Names savedFlags_;
};

}  // namespace tolv::level
