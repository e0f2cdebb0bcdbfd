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
    if (lives) lives->SetText(livesLeft > 0 ? UtilityClass::SecondsToHoursFormat(livesLeft) : "0");
    if (time) time->SetText(timeLeft > 0 ? UtilityClass::SecondsToHoursFormat(timeLeft) : "0");
    if (livesLeft <= 0 && timeLeft <= 0) co_return;
    co_await WaitRealSeconds(1);
  }
}

}  // namespace tolv::minigames
