/*
 * Gives the influence events their identities: an event's kind is the address of one of these
 * constants, and receivers compare addresses, never the stored value.
 */
#include "game/rules/influences/influence_instance.h"

#include <cstring>
#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/storage/file.h"
#include "engine/storage/file_log_output.h"
#include "engine/storage/log.h"
#include "engine/storage/log_output.h"
#include "engine/storage/save_recent_log_output.h"
#include "engine/storage/std_out_log_output.h"
#include "engine/storage/root.h"
#include "game/rules/board/battle_character.h"
#include "game/rules/board/sector_colors.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/content_bounds.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/influence_events.h"
#include "game/rules/content/influence_manager.h"
#include "game/rules/influences/running_battle.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/presentation/action_fx_spawn.h"

// All hold 0, so only distinct addresses tell them apart. A const at namespace scope is private to
// its source file unless an extern declaration is visible, so the declarations must be included
// above.
const char InfluenceInstanceChanged = 0;
const char InfluenceInstanceUsed = 0;
const char InfluenceHoverBegin = 0;
const char InfluenceHoverEnd = 0;
const char InfluenceInstanceRemoved = 0;
const char InfluenceGroupChanged = 0;
const char DskEventInfluenceAdded::kKind = 0;
