#pragma once

#include "level/script/level_script.h"

namespace tolv::levels {

// Visitor Parking: the cameras, the access card, and the car's journey through four rooms.
class LevelManager_971 : public level::LevelScript {
 public:
  void Describe(Description& d) override;

  void BGIconClicktomove(int up) { IsvalueUp = up != 0; }
  void PlayDialogueLater(int dialogue);
  // Fades to black and back, and then plays the dialogue.
  void ChangeBGEfect(int dialogue);
  // Takes the car one room further.
  void VechileIncoming();

  Ref<Object> FadeImage;
  // Juno has something to stand on at the gate.
  bool IsvalueUp = false;

 private:
  void Declare() override;
  void DeclareTasks();
  void DriveOn(bool atOnce);
  Routine Fading(int dialogue);
};

}  // namespace tolv::levels
