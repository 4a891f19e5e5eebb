#pragma once
// Gives the monsters of the holder's own share a chance, the torment's parameter in percent, to be
// immune to stun and to freeze.
#include <cstdint>
#include <string>
#include <utility>

#include "game/rules/run/modify_monsters_modifier_base.h"
#include "game/rules/run/torment_instance.h"

class DskImmuneMonstersTormentModifier : public DskModifyMonstersModifierBase {
  VYR_DECLARE_CLASS(DskImmuneMonstersTormentModifier)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;

  explicit DskImmuneMonstersTormentModifier(std::string name = "unnamed")
      : DskModifyMonstersModifierBase(std::move(name)) {}
  // Version byte (only 1 reads), "Immune to Stun", "Immune to Freeze".
  bool Serialize(Vyr::ObjectSerializator* serializator) override;

  bool AffectsMonster(DskMonsterObj* monster, DskCharacterInstanceBase* heroA, DskCharacterInstanceBase* heroB,
                      DskMonsterObj* summoner) override;
  DskMonsterPlacement ModifyMonsterEntry(const DskMonsterPlacement& base, const DskMonsterPlacement& current,
                                         DskMonsterClass* monsterClass, DskCharacterInstanceBase* heroA,
                                         DskCharacterInstanceBase* heroB, DskTormentInstance* torment,
                                         Vyr::RandomEngine& random) override;
  // Draws from the shared generator: spawns happen on the main thread.
  DskMonsterSpawn ModifyMonsterSpawn(const DskMonsterSpawn& original, const DskMonsterSpawn& current,
                                     DskMonsterObj* summoner, DskCharacterInstanceBase* summonerOwner,
                                     DskCharacterInstanceBase* holder, DskTormentInstance* torment) override;
  int32_t ComputeChange(int32_t, DskCharacterInstanceBase*, int32_t) override { return 0; }

  // Rolls the freeze flag, then the stun flag, each set when drawn under the chance.
  void Roll(int32_t percent, Vyr::RandomEngine& random, bool& stunImmune, bool& freezeImmune) const;

  bool immuneToFreeze = true;
  bool immuneToStun = true;
};
