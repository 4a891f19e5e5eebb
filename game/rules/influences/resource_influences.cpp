/*
 * Decides whether a bonus reaches a hero and hands out resources, which are themselves influences
 * added by name. The two helpers keep no state and don't call each other.
 */
#include "game/rules/influences/resource_influences.h"

#include <cstdint>
#include <string>
#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/storage/file.h"
#include "engine/storage/vector_file.h"
#include "game/rules/board/battle_events.h"
#include "game/rules/board/character_obj.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/content/content_bounds.h"
#include "game/rules/content/influence_battle_hooks.h"
#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_manager.h"
#include "game/rules/content/influence_controller.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/content_record.h"
#include "game/rules/influences/card_add_request.h"
#include "game/rules/influences/card_influence_support.h"
#include "game/rules/influences/influence_helpers.h"
#include "game/rules/influences/running_battle.h"

using namespace DskInfluenceSupport;

namespace DskResourceInfluencesShared {

bool BonusReaches(const DskInfluenceInstanceBase* influence, const DskCharacterObj* hero) {
  const bool owner = hero->id == influence->GetLinkedCharacterId();
  // Just one flag is read, depending on whether the hero is the influence's owner. A missing flag
  // counts as false, so a bonus has to be switched on in the content. Both pointers must be valid.
  return owner ? influence->GetParamBool(kGiveBonusToOwner, false) : influence->GetParamBool(kGiveBonusToOthers, false);
}

void GiveResource(DskDungeon* arena, DskCharacterObj* hero, const std::string& name, int32_t amount) {
  // Callers can pass a computed amount or a failed hero lookup unchecked; a negative amount does
  // not take the resource away.
  if (amount <= 0 || !hero) return;
  // Only the arena and the hero are filled in, as no card is named for the gift.
  DskCardContext context;
  context.dungeon = arena;
  context.character = hero;
  DskInfluenceSupport::AddInfluence(name, hero, context, amount);
}

}  // namespace DskResourceInfluencesShared
