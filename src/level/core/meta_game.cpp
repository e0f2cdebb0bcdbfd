/*
 * Reads the chapter and the level number from the data store at each call, keeping no copy here.
 */
#include "level/core/meta_game.h"

#include "data/data_manager.h"

namespace tolv::level {

data::EnumLevelCategory CurrentChapter() { return data::DataManager::Get().gameData.CurrentLevelCategory; }

int CurrentLevelNumber() {
  return data::UtilityClass::ReturnCurrentLevelFromCatagory(data::DataManager::Get().gameData);
}

}  // namespace tolv::level
