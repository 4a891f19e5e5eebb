/*
 * Supplies the out-of-line half of the class declaration for VyrSteamStatsEventParam, naming
 * Object as its base; the constructor and the game id it carries are defined inline in the header.
 */
#include "engine/online/steam_stats_event_param.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unistd.h>
#include <vector>

#include "engine/app/steam_controller.h"
#include "engine/app/steam_input_source.h"
#include "engine/core/log_fail.h"
#include "engine/online/steam_api_commands.h"
#include "engine/storage/root.h"
#include "platform/win32/process.h"
#include "platform/xinput/steam_input.h"

namespace Vyr {

VYR_IMPLEMENT_CLASS(VyrSteamStatsEventParam, "VyrSteamStatsEventParam", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(VyrSteamStatsEventParam, Object))

}  // namespace Vyr
