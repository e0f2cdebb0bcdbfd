#pragma once

#include "level/core/level_component.h"

namespace tolv::engine {
class Label;
struct PointerEvent;
}  // namespace tolv::engine

namespace tolv::level {

class DialogueBox;
class LevelPhone;

// The panel in which somebody opens or closes the level with a sentence.
struct StartEndTextPanel {
  Ref<Object> StartEndGameObject;
  Ref<Label> CharacterNameText;
  Ref<Label> StartEndText;
  TextKey StartCharNameLocalizationText;
  TextKey EndCharNameLocalizationText;
  TextKey StartLocalizationText;
  TextKey EndLocalizationText;
  TOLV_RECORD(StartEndGameObject, CharacterNameText, StartEndText, StartCharNameLocalizationText,
              EndCharNameLocalizationText, StartLocalizationText, EndLocalizationText)
};

// The level's tasks, which the phone shows one at a time, and its start and end text.
class TaskManager : public LevelComponent {
 public:
  static constexpr int kNoTask = -1;

  void Describe(Description& d) override;

  void LoadTaskSaveData();
  // Presents a task as done, once, and opens the next or kNoTask.
  void ShowTaskCompleted(int currentTask, int nextTask);
  // Raises the phone with the current task for five seconds.
  void JustShowTask();
  // The phone's button: raises the task, or, while it is up only to show it, puts it away again.
  void ShowPhoneUp();
  // A tap on the card: the task that was only shown goes down, a completion is seen to its end.
  void OnCardTapped();
  void ShowCurrentTask();
  // A completion is on its way to the card, or on it, and the next task with it.
  bool IsCompleting() const { return completing_ > 0 || presenting_ > 0; }
  // The player wants on: the completions under way count as shown at once, though the phone still shows them.
  void HurryCompletions() { hurried_ = completing_ > 0; }
  void OpenSpotDifference();
  // Saves it, too.
  void SetCurrentTaskIndex(int index);

  void ShowStartingText();
  void ShowEndingText();
  // The panel's button.
  void CloseStartEndText();
  void HideStartEndText();

  StartEndTextPanel startEndTextPanel;
  Ref<LevelPhone> levelPhone;
  PictureName SpotDiffSprite;
  TextKey TaskCompletedText = "Task_Completed";
  // What the card says in place of the task once every step but the last is done: what is left, in the level's words.
  TextKey LastStepText;
  // What the phone points to once every task is done; without it, the last task is shown as done.
  TextKey NextText;
  PictureName NextSprite;
  // By task. A task without an end picture keeps its first.
  std::vector<TextKey> TaskTexts;
  std::vector<PictureName> TaskStartSprites;
  std::vector<PictureName> TaskEndSprites;
  // Whose completion has been presented. Sized to the tasks when the level loads.
  std::vector<bool> IsTaskShown;
  int CurrentTaskIndex = 0;
  bool HasStartingText = false;
  Event<> onTaskAnnounced;
  Event<> OnAllTaskShown;
  Event<> OnStartTextShown;
  Event<> OnEndTextShown;

 protected:
  void OnLoad(Problems& problems) override;
  void OnStart() override;

 private:
  bool IsTask(int index) const { return index >= 0 && index < static_cast<int>(TaskTexts.size()); }
  bool IsLastLeft() const;
  bool CloseUpIsOpen();
  // A dialogue box or the start or end text is open.
  bool SomeoneIsTalking() const;
  Routine Completing(int currentTask, int nextTask);
  // The phone's part of a completion: the task as done, then the next one.
  Routine Presenting(PictureName picture, int nextTask);
  // A wait that also ends when somebody starts talking.
  auto ShownFor(float seconds);
  void ShowTask(int index);
  // Up for a while, and down; or only down.
  Routine Flashing(bool up);
  void LowerFlash();
  void OnPressElsewhere(const PointerEvent& event);
  void OnTaskShown(int index);
  void ShowText(const TextKey& name, const TextKey& text);

  bool showsEndText_ = false;
  int completing_ = 0;  // Completions under way.
  bool hurried_ = false;
  int presenting_ = 0;  // Their presentations, waiting or shown.
  int raised_ = 0;      // Those that hold the phone up.
  TaskHandle flashing_;
  std::vector<Ref<DialogueBox>> dialogues_;
  bool flashUp_ = false;
  bool cardUp_ = false;  // The flash's card is on screen, not waiting to rise.
  bool dismissed_ = false;
};

}  // namespace tolv::level
