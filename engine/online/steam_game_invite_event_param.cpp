/*
 * Expands the class implementation macro for the invitation parameter with Object as its base; the
 * class itself only carries two ids, and its constructor is inline in the header.
 */
#include "engine/online/steam_game_invite_event_param.h"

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

VYR_IMPLEMENT_CLASS(VyrSteamGameInviteEventParam, "VyrSteamGameInviteEventParam", nullptr, nullptr, nullptr,
                    nullptr, VYR_BASE(VyrSteamGameInviteEventParam, Object))

}  // namespace Vyr
