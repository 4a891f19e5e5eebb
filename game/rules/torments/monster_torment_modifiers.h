#pragma once
// Torment modifiers that make monsters stronger: more health or strength, starting block, or a
// chance to shrug off stun and freeze.
#include <cstdint>
#include <string>

#include "engine/core/geometry.h"
#include "game/rules/run/torments.h"

// Raises a monster's health or strength by a percent of its base value, or gives it block at the
// start of a generated battle.
class DskModifyMonstersModifier : public DskModifyMonstersModifierBase {
  VYR_DECLARE_CLASS(DskModifyMonstersModifier)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  enum Param : uint8_t { PARAM_HEALTH = 0, PARAM_STRENGTH = 1, PARAM_BLOCK = 2 };
  enum Monsters : uint8_t { MONSTERS_BOSSES = 0, MONSTERS_NOT_BOSSES = 1 };

  explicit DskModifyMonstersModifier(std::string name = "unnamed") : DskModifyMonstersModifierBase(std::move(name)) {}
  // Version byte (only 1 reads), "Param", "Monsters", "Absolute change", "Change range" (min, max),
  // "Use torment param", "Percent change".
  bool Serialize(Vyr::ObjectSerializator* serializator) override;

  bool AffectsMonster(DskMonsterObj* monster, DskCharacterInstanceBase* heroA, DskCharacterInstanceBase* heroB,
                      DskMonsterObj* summoner) override;
  DskMonsterPlacement ModifyMonsterEntry(const DskMonsterPlacement& base, const DskMonsterPlacement& current,
                                         DskMonsterClass* monsterClass, DskCharacterInstanceBase* heroA,
                                         DskCharacterInstanceBase* heroB, DskTormentInstance* torment,
                                         Vyr::RandomEngine& random) override;
  DskMonsterSpawn ModifyMonsterSpawn(const DskMonsterSpawn& original, const DskMonsterSpawn& current,
                                     DskMonsterObj* summoner, DskCharacterInstanceBase* summonerOwner,
                                     DskCharacterInstanceBase* holder, DskTormentInstance* torment) override;
  // floor(base / 100 * percent) in float, plus "Absolute change", clamped to "Change range".
  int32_t ComputeChange(int32_t baseValue, DskCharacterInstanceBase* hero, int32_t percent) override;

  // Whether the modifier acts on a monster of that class placed for hero A's share, with the torment
  // held by hero B; `summonerClass` is the class of the monster that summoned it, or null.
  bool Applies(const DskMonsterClass* monsterClass, DskCharacterInstanceBase* heroA, DskCharacterInstanceBase* heroB,
               const DskMonsterClass* summonerClass) const;
  // The torment's effective parameter with "Use torment param", else "Percent change".
  int32_t GetPercent(const DskTormentInstance* torment) const;

  Vyr::Point2D<int32_t> GetChangeRange() const { return changeRange_; }
  // Stores (min(x, y), y): a minimum above the maximum comes down to it.
  void SetChangeRange(Vyr::Point2D<int32_t> range);

  uint8_t param = PARAM_HEALTH;
  uint8_t monsters = MONSTERS_NOT_BOSSES;
  int32_t absoluteChange = 0;
  bool useTormentParam = true;
  int32_t percentChange = 100;

 protected:
  // An integer change plus "Absolute change", held to 32 bits and then clamped to "Change range".
  int32_t FinishChange(int64_t change) const;

 private:
  Vyr::Point2D<int32_t> changeRange_{1, INT32_MAX};
};

// The same, scaled by how far past the twelfth floor the hero is.
class DskModifyMonstersEndlessModifier : public DskModifyMonstersModifier {
  VYR_DECLARE_CLASS(DskModifyMonstersEndlessModifier)
 public:
  using DskModifyMonstersModifier::DskModifyMonstersModifier;
  // ceil(base * floors past the twelfth * percent / 100), plus "Absolute change", clamped.
  int32_t ComputeChange(int32_t baseValue, DskCharacterInstanceBase* hero, int32_t percent) override;
};

// Gives the monsters of the holder's own share a chance, the torment's parameter in percent, to be
// immune to stun and to freeze.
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
