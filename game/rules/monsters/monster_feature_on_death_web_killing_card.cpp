/*
 * Marks the parameters of the card play that killed the monster as webbed.
 */
#include "game/rules/monsters/monster_feature_on_death_web_killing_card.h"

#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "game/rules/monsters/battle_hits.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/operand.h"

VYR_CLASS(DskMonsterFeatureOnDeath_WebKillingCard, DskMonsterFeatureOnDeath)
VYR_BUILDABLE_FROM_STREAMS(DskMonsterFeatureOnDeath_WebKillingCard)

void DskMonsterFeatureOnDeath_WebKillingCard::Execute(EmwDungeonBase*, DskMonsterObj*, EmwDungObj*,
                                                      const DskCardContext& context, bool hasCardContext) {
  // The flag is tested first, so the context is not read for a death without a card. Only an
  // authoritative character's play is marked.
  if (!hasCardContext || !context.character || !context.character->authoritative || !context.params) return;
  if (!context.params->webbed) context.params->webbed = true;
}
