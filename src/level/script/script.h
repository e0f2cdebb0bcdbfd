#pragma once

// What a level's script and hint tables are written with (docs/level-scripts.md): include this alone.

#include "level/script/case_script.h"
#include "level/script/hint_router.h"
#include "level/script/level_script.h"

namespace tolv::levels {

using level::CaseHints;
using level::CaseScript;
using level::Condition;
using level::Effect;
using level::HintRouter;
using level::Id;
using level::Ids;
using level::LevelScript;
using level::Names;
using level::Numbered;
using level::Range;
using level::RoomReset;
using level::Rule;
using level::Rules;

}  // namespace tolv::levels
