#pragma once

#include "engine/engine.h"

namespace tolv::level {

// What follows a finished step or close-up. ZS is a zoom shot, IP an inner panel.
enum class DoNextOnComplete { Nothing, CloseZS, OpenZS, CloseIP, OpenIP, CanDoNextAnim };
TOLV_ENUM_WORDS(DoNextOnComplete, "Nothing CloseZS OpenZS CloseIP OpenIP CanDoNextAnim")

}  // namespace tolv::level
