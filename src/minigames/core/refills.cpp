/*
 * Runs a once-a-second loop as a coroutine that writes the time left until two refills into two
 * labels. Each pass works everything out anew from the player's game data, so a life spent or a
 * refill made in between shows on the next pass.
 */
#include "minigames/core/refills.h"

#include "data/data_manager.h"
#include "data/utility/countdowns.h"
#include "data/utility/time_text.h"
#include "engine/render/label.h"

namespace tolv::minigames {

Routine ShowRefillCountdowns(Ref<engine::Label> lives, Ref<engine::Label> time) {
  namespace UtilityClass = data::UtilityClass;
  const data::GameData& game = data::DataManager::Get().gameData;
  for (;;) {
    const int livesLeft = UtilityClass::CalculateTimeLeftRetSeconds(game.lifeLeftBallShooterGame);
    const int timeLeft = UtilityClass::CalculateTimeLeftRetSeconds(game.easyMemoryGameTimeData);
    // Nothing runs down while lives and play time are full, so no countdown is shown then.
    const bool livesFull = game.lifeLeftBallShooterGame.lifeleft >= data::UtilityData::LifeleftDefault_5;
    const bool timeFull = game.easyMemoryGameTimeData.timeDuration >= data::UtilityData::timeDurationDefault_45min;
    // Full wins over the seconds, whatever they are, and a label that is not there is skipped, so
    // a page may have just one of the two.
    const auto show = [](const Ref<engine::Label>& label, bool full, int seconds) {
      if (!label) return;
      if (full) return label->SetKey("Mini_Full");
      label->SetText(seconds > 0 ? UtilityClass::SecondsToHoursFormat(seconds) : "0");
    };
    show(lives, livesFull, livesLeft);
    show(time, timeFull, timeLeft);
    // Tested after the labels are written, so the last pass still leaves its "0" or "Mini_Full"
    // standing.
    if (livesLeft <= 0 && timeLeft <= 0) co_return;
    co_await WaitRealSeconds(1);
  }
}

}  // namespace tolv::minigames
