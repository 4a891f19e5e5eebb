/*
 * Rolls stun and freeze immunity for monsters against the torment's effective parameter. Placed
 * and summoned monsters take separate entry points, but both copy the current values, check that
 * the monster's hero is the torment's holder, and hand the two flags to Roll. Roll writes only the
 * flags whose property is switched on. AffectsMonster comes at it from the other side: it rolls
 * nothing and reads the flags the monster already carries.
 */
#include "game/rules/torments/immune_monsters_torment_modifier.h"

#include "engine/core/class_registry.h"
#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "engine/storage/random_engine.h"
#include "game/rules/content/content_record.h"
#include "game/rules/content/monster_class.h"
#include "game/rules/monsters/monster_obj.h"
#include "game/rules/monsters/monster_spawn.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/monster_placement.h"

VYR_CLASS(DskImmuneMonstersTormentModifier, DskModifyMonstersModifierBase)
VYR_BUILDABLE_FROM_STREAMS(DskImmuneMonstersTormentModifier)

void DskImmuneMonstersTormentModifier::RegisterProperties(Vyr::CppClass* cls) {
  using M = DskImmuneMonstersTormentModifier;
  Vyr::AddMemberField(cls, "Immune to Freeze", &M::immuneToFreeze);
  Vyr::AddMemberField(cls, "Immune to Stun", &M::immuneToStun);
}

bool DskImmuneMonstersTormentModifier::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = kVersion;
  // A version other than kVersion fails here, before either flag is read.
  if (!DskRecord::SerializeVersion(s, kVersion, version) || version != kVersion) return false;
  // Stun comes before freeze in the record, the reverse of the registration order above. Swapping
  // the two would exchange the flags of records already written.
  return DskRecord::SerializeBool(s, immuneToStun) && DskRecord::SerializeBool(s, immuneToFreeze);
}

void DskImmuneMonstersTormentModifier::Roll(int32_t percent, Vyr::RandomEngine& random, bool& stunImmune,
                                            bool& freezeImmune) const {
  const float chance = static_cast<float>(percent) / 100.0f;
  // A chance of 0 or less never gives immunity, not even on a draw of exactly 0.
  const auto draw = [&] {
    // Scales a 32-bit draw to the range 0 to 1. Rounding to float can give exactly 1, so the
    // comparison includes equality: at 100 percent the chance is 1 and every draw passes. At 25
    // percent, a draw of 0x40000000 gives 0.25 and still passes.
    const float u = static_cast<float>(random.Next()) * 0x1p-32f;
    return percent > 0 && chance >= u;
  };
  // A switched-off immunity consumes no draw, and freeze draws before stun; changing either would
  // shift the results that follow from the same generator state. The draw replaces the flag's
  // former value.
  if (immuneToFreeze) freezeImmune = draw();
  if (immuneToStun) stunImmune = draw();
}

bool DskImmuneMonstersTormentModifier::AffectsMonster(DskMonsterObj* monster, DskCharacterInstanceBase* heroA,
                                                      DskCharacterInstanceBase* heroB, DskMonsterObj*) {
  if (!monster || heroA != heroB) return false;
  // Each immunity counts only if this modifier can give it and the monster has it, so a monster
  // whose rolls both failed is not reported as affected.
  return (immuneToFreeze && monster->freezeImmune) || (immuneToStun && monster->stunImmune);
}

DskMonsterPlacement DskImmuneMonstersTormentModifier::ModifyMonsterEntry(
    const DskMonsterPlacement&, const DskMonsterPlacement& current, DskMonsterClass*, DskCharacterInstanceBase* heroA,
    DskCharacterInstanceBase* heroB, DskTormentInstance* torment, Vyr::RandomEngine& random) {
  DskMonsterPlacement changed = current;
  // With another hero's monster or no torment, the placement goes back as it came and the
  // generator is not advanced.
  if (heroA != heroB || !torment) return changed;
  Roll(torment->GetEffectiveParam(), random, changed.stunImmune, changed.freezeImmune);
  return changed;
}

DskMonsterSpawn DskImmuneMonstersTormentModifier::ModifyMonsterSpawn(const DskMonsterSpawn&,
                                                                     const DskMonsterSpawn& current, DskMonsterObj*,
                                                                     DskCharacterInstanceBase* summonerOwner,
                                                                     DskCharacterInstanceBase* holder,
                                                                     DskTormentInstance* torment) {
  DskMonsterSpawn changed = current;
  if (summonerOwner != holder || !torment) return changed;
  // Roll takes bool references, so the spawn's flags pass through local copies. They start from
  // the current values so that a switched-off immunity is written back unchanged.
  bool stun = changed.stunImmune != 0, freeze = changed.freezeImmune != 0;
  Roll(torment->GetEffectiveParam(), Vyr::SharedRandomEngine(), stun, freeze);
  changed.stunImmune = stun;
  changed.freezeImmune = freeze;
  return changed;
}
