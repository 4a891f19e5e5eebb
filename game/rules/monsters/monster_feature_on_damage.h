#pragma once
// Answers a hit the monster survives with its entries. It keeps the attacker's id (high and low
// 16 bits) and the last triggered entry's value in its first three sequence counters.
#include <cstdint>
#include <string>

#include "engine/core/dyn_group.h"
#include "game/rules/content/monster_block_base.h"
#include "game/rules/content/monster_feature_base.h"
#include "game/rules/content/monster_feature_on_damage_action.h"
#include "game/rules/content/resource_class.h"

class DskDungeon;
class EmwDungObj;

class DskMonsterFeatureOnDamage : public Vyr::DynGroupHelper<DskMonsterFeatureBase> {
  VYR_DECLARE_CLASS(DskMonsterFeatureOnDamage)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  static constexpr int32_t kOwnCounters = 3;
  enum Group : Vyr::VyrGroup { ACTIONS = 0 };
  enum Slot : int32_t { SLOT_ATTACKER_HIGH = 0, SLOT_ATTACKER_LOW = 1, SLOT_VALUE = 2 };

  explicit DskMonsterFeatureOnDamage(std::string name);
  ~DskMonsterFeatureOnDamage() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void CollectResources(DskResourceList& list) override;
  int32_t GetTotalSequenceCounters() override;
  int32_t AssignIds(int32_t& idCounter, int32_t& indexCounter) override;
  DskMonsterBlockBase* FindById(int32_t id) override;
  bool GetDisplayValue(EmwDungeonBase* scene, DskMonsterObj* monster, int32_t& value) override;
  // The prefix check, and at least one entry.
  bool Validate() override;

  // Runs every on-damage feature of the monster's class after a hit it survived; nothing where the
  // board does not decide or the monster has no HP left.
  static void RunAll(DskDungeon* arena, DskMonsterObj* monster, EmwDungObj* attacker, int32_t hpLost,
                     int32_t blockAbsorbed);
  // The attacker's object id the feature stored for the monster.
  uint32_t GetStoredAttackerId(DskMonsterObj* monster) const;
  int16_t GetStoredValue(DskMonsterObj* monster) const;

  Vyr::StdVectorDynGroup<DskMonsterFeatureOnDamageAction>& Entries() { return entries_; }

 private:
  Vyr::StdVectorDynGroup<DskMonsterFeatureOnDamageAction> entries_;
};
