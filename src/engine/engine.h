#pragma once

// What nearly every component needs.

#include "engine/anim/tween.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "engine/scene/layers.h"
#include "engine/scene/loader.h"
#include "engine/scene/world.h"

namespace tolv {

// The engine is the vocabulary of every tier above it.
using namespace engine;

}  // namespace tolv
