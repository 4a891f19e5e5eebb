#include "game/rules/influences/influence_instance.h"

#include "game/rules/content/influence_events.h"
#include "game/rules/content/influence_manager.h"
#include "game/rules/influences/running_battle.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/presentation/action_fx_spawn.h"

const char InfluenceInstanceChanged = 0;
const char InfluenceInstanceUsed = 0;
const char InfluenceHoverBegin = 0;
const char InfluenceHoverEnd = 0;
const char InfluenceInstanceRemoved = 0;
const char InfluenceGroupChanged = 0;
const char DskEventInfluenceAdded::kKind = 0;
