/*
 * Looks up influence classes by name for the battle-start artifact behaviours, going through the
 * shared influence manager on each call and caching nothing here.
 */
#include "game/rules/artifacts/battle_start_behaviours.h"

#include <string>

#include "engine/core/property.h"
#include "game/rules/battle/battle_controller.h"
#include "game/rules/blocks/influence_push_card_block.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/content/artifact_instance.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/card_params.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/influence_manager.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/torments/torment_influences_battle_state.h"

namespace DskBattleStartBehavioursShared {

DskInfluenceClass* FindInfluence(const std::string& name) {
  // Without a manager the answer is null rather than a crash, so a caller has to check the result
  // before using it.
  DskInfluenceManager* manager = DskInfluenceManager::Instance();
  return manager ? manager->FindByName(name) : nullptr;
}

}  // namespace DskBattleStartBehavioursShared
