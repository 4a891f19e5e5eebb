/*
 * Finds the heroes that death features and influences hand things to, and plays the common effect
 * at a receiver. Living is the filter behind both the sector lookup and the full list. Killer only
 * checks that the object is a hero, so it can return a dead one.
 */
#include "game/rules/monsters/monster_death_features.h"

#include <cstdint>
#include <vector>

#include "engine/core/property.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/board/dungeon_helpers.h"
#include "game/rules/monsters/monster_feature_on_death.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/presentation/common_effects_manager.h"

namespace {
DskCharacterObj* Living(DskMultiplayerObj* object) {
  auto* hero = Vyr::Cast<DskCharacterObj>(object);
  return hero && !hero->IsDead() ? hero : nullptr;
}
}  // namespace

// ---- shared ----

const char* DskInfluenceDefaultEffects::EffectName(uint8_t kind) {
  // The kind is the index into this table: kind 3 gives "add_shaky_hands". Slot 0 is null so that
  // the default kind plays nothing.
  static constexpr const char* kNames[] = {nullptr,        "mark",        "add_bad_influence", "add_shaky_hands",
                                           "add_tired",    "positive_influence", "add_screws", "add_cores"};
  // The bound must match the table's length of 8: kind 7 gives "add_cores", while kind 8 and above
  // give null instead of reading past the end.
  return kind < 8 ? kNames[kind] : nullptr;
}

void DskInfluenceDefaultEffects::SpawnDefaultEffect(EmwDungeonBase* dungeon, EmwDungObj* target) const {
  if (const char* name = EffectName(defaultEffectKind)) DskCommonEffectsManager::Spawn(name, dungeon, target);
}

DskCharacterObj* DskDeathReceivers::Killer(EmwDungObj* killer) {
  return Vyr::Cast<DskCharacterObj>(killer);
}

DskCharacterObj* DskDeathReceivers::SectorCharacter(DskDungeon* dungeon, DskMonsterObj* monster) {
  if (!dungeon || !monster) return nullptr;
  return Living(DskDungeonHelpers::FindCharacterInSameSector(dungeon, monster));
}

std::vector<DskCharacterObj*> DskDeathReceivers::LivingCharacters(DskDungeon* dungeon) {
  std::vector<DskCharacterObj*> out;
  // Without a dungeon the list is empty, so callers can loop over the result unchecked.
  if (!dungeon) return out;
  for (const auto& [id, ref] : dungeon->CharacterMap())
    if (DskCharacterObj* hero = Living(ref.GetAs<DskMultiplayerObj>())) out.push_back(hero);
  return out;
}

void DskMonsterFeatureOnDeath::ShowFeatureName(DskMonsterObj* monster) {
  // A little above the action names, which show at the bar's height.
  constexpr float kNameLift = 10.0f;
  if (monster) monster->ShowFloatingText(utfPrefix + "_name", DskMonsterObj::kFeatureActionColour, 1.0f, kNameLift);
}
