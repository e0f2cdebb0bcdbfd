#pragma once

// The loader's work on descriptions, before any object exists.

#include "engine/core/value.h"

namespace tolv::engine {

// Keys that begin in upper case name components; "Button#2" is a second Button.
bool IsComponentKey(std::string_view key);
std::string_view ComponentName(std::string_view key);

// A whole scene file as a description: its format applied and its parameters at their defaults.
Value SceneDescription(std::string_view file, Problems& problems);

// Resolves the templates and expanders of one object, and hands overrides such as `panel.title` down to its children.
Value ResolveObject(Value description, Problems& problems);

}  // namespace tolv::engine
