#pragma once
// Raises a monster's health or strength by a percent of its base value, or gives it block at the
// start of a generated battle.
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/geometry.h"
#include "game/rules/run/modify_monsters_modifier_base.h"
#include "game/rules/run/torment_instance.h"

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
