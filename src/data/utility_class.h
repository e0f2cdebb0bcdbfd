#pragma once

// All of UtilityClass, the meta game's shared helpers. Prefer the header of the one concern that you need.

#include "data/analytics/analytics.h"
#include "data/utility/ad_pacing.h"
#include "data/utility/cloud_merge.h"
#include "data/utility/content_keys.h"
#include "data/utility/countdowns.h"
#include "data/utility/device_tools.h"
#include "data/utility/level_numbering.h"
#include "data/utility/promotion_pacing.h"
#include "data/utility/schedules.h"
#include "data/utility/text_tools.h"
#include "data/utility/time_text.h"
