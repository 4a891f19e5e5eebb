/*
 * Makes a dying monster explode, hitting heroes for a multiple of its strength. Execute first
 * plays the source effects and the feature's name, then stops unless the monster stands in
 * distance band 0, and only after that picks the heroes and queues a hit on each. The two effect
 * lists are members that the constructor plugs into the base's group slots and the destructor
 * takes out again.
 */
#include "game/rules/monsters/monster_feature_on_death_explode.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "game/rules/board/battle_timing.h"
#include "game/rules/board/dungeon.h"
#include "game/rules/monsters/battle_hits.h"
#include "game/rules/monsters/monster_actions.h"
#include "game/rules/monsters/monster_death_features.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/operand.h"
#include "game/rules/monsters/record_helpers.h"

using namespace DskMonsterDeathFeaturesShared;

VYR_CLASS(DskMonsterFeatureOnDeath_Explode, DskMonsterFeatureOnDeath)
VYR_BUILDABLE_FROM_STREAMS(DskMonsterFeatureOnDeath_Explode)

void DskMonsterFeatureOnDeath_Explode::RegisterProperties(Vyr::CppClass* cls) {
  using F = DskMonsterFeatureOnDeath_Explode;
  cls->AddGroupProperty(new Vyr::GroupProperty("Effects on source", F::EFFECTS_ON_SOURCE, DskActionFXBase::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Effects on target", F::EFFECTS_ON_TARGET, DskActionFXBase::StaticClass()));
  // Stored as a raw byte: a value other than 1 or 2 selects nobody, and the explosion is then only
  // visual.
  Vyr::AddMemberField(cls, "Receivers", &F::receivers);
  Vyr::AddMemberField(cls, "Damage multiplier", &F::damageMultiplier);
  Vyr::AddMemberField(cls, "Piercing", &F::piercing);
}

DskMonsterFeatureOnDeath_Explode::DskMonsterFeatureOnDeath_Explode(std::string name) : DynGroupHelper(std::move(name)) {
  effectsOnSource_.flags = kOwnedGroup;
  effectsOnTarget_.flags = kOwnedGroup;
  SetGroupCount(2);
  // Slot numbers are the Group enum values that RegisterProperties and CollectResources use too,
  // so the three must stay in step.
  SetGroup(EFFECTS_ON_SOURCE, &effectsOnSource_);
  SetGroup(EFFECTS_ON_TARGET, &effectsOnTarget_);
}

// Members are destroyed before the base class, which was given their addresses, so the groups are
// taken out while they still exist.
DskMonsterFeatureOnDeath_Explode::~DskMonsterFeatureOnDeath_Explode() { RemoveAllGroups(true); }

bool DskMonsterFeatureOnDeath_Explode::Serialize(Vyr::ObjectSerializator* s) {
  Vyr::HandOverMembersBackToFront(*this, s);
  // The chain fixes the order of the fields in the stream and stops at the first failure, leaving
  // later fields untouched.
  return DskMonsterFeatureOnDeath::Serialize(s) && DskSerializeExactVersion(s, kVersion) &&
         DskRecord::SerializeByte(s, receivers) && DskRecord::SerializeFloat(s, damageMultiplier) &&
         DskRecord::SerializeBool(s, piercing);
}

void DskMonsterFeatureOnDeath_Explode::CollectResources(DskResourceList& list) {
  CollectGroupResources(this, EFFECTS_ON_SOURCE, list);
  CollectGroupResources(this, EFFECTS_ON_TARGET, list);
}

void DskMonsterFeatureOnDeath_Explode::Execute(EmwDungeonBase* dungeon, DskMonsterObj* monster, EmwDungObj*,
                                               const DskCardContext&, bool) {
  if (!monster) return;
  // Comes before the distance test, so the monster's own effects show even when the explosion
  // reaches no one.
  DskMonsterActionRules::SpawnEffects(effectsOnSource_, dungeon, monster);
  ShowFeatureName(monster);
  auto* arena = Vyr::Cast<DskDungeon>(dungeon);
  if (!arena || DskOperand::GetDistanceBand(arena, {monster->x, monster->y}) != 0) return;
  std::vector<DskCharacterObj*> targets;
  if (receivers == 1) {
    if (DskCharacterObj* hero = DskDeathReceivers::SectorCharacter(arena, monster)) targets.push_back(hero);
  } else if (receivers == 2) {
    targets = DskDeathReceivers::LivingCharacters(arena);
  }
  // Strength 9 with multiplier 1.5 gives 13.5, floored to 13. Negative results become 0 and large
  // ones stop at 32767. Each hero takes the full amount; it is not split between them.
  const double damage = std::clamp(std::floor(double(float(monster->strength) * damageMultiplier)), 0.0, 32767.0);
  for (DskCharacterObj* hero : targets) {
    DskMonsterActionRules::SpawnEffects(effectsOnTarget_, dungeon, hero);
    // Effects play for every target, but the hit is queued only where the hero is authoritative,
    // so other copies do not add it again.
    if (!hero->authoritative) continue;
    DskBattleHits::Queue(hero, {.amount = static_cast<int32_t>(damage),
                                .flags = piercing ? DskCharacterObj::kHitIgnoresBlock : uint8_t{0},
                                .sourceId = monster->id,
                                .durationMs = DskBattleTiming::Scaled(kHitMs)});
  }
}
