#pragma once
// What a monster's death sets off: cards or influences for heroes, an explosion, growth of nearby
// monsters, strength passed to bonded monsters, or a web on the card that killed it; and the common
// effect played where an influence is handed out.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/dyn_group.h"
#include "game/rules/content/action_fx_base.h"
#include "game/rules/monsters/monster_features.h"

class DskCharacterObj;
class DskDungeon;
class EmwDungObj;

// The common effect played at a receiver of an influence: kinds 1 to 7, none for the others.
class DskInfluenceDefaultEffects {
 public:
  // The common effect's name for the kind, or null.
  static const char* EffectName(uint8_t kind);
  void SpawnDefaultEffect(EmwDungeonBase* dungeon, EmwDungObj* target) const;

  uint8_t defaultEffectKind = 0;
};

// The figures death features and monster influences hand things to.
namespace DskDeathReceivers {
// The killer when it is a hero figure.
DskCharacterObj* Killer(EmwDungObj* killer);
// The living hero in the monster's sector.
DskCharacterObj* SectorCharacter(DskDungeon* dungeon, DskMonsterObj* monster);
// Every living hero, in the character map's order.
std::vector<DskCharacterObj*> LivingCharacters(DskDungeon* dungeon);
}  // namespace DskDeathReceivers

class DskMonsterFeatureOnDeath_GiveCard : public DskMonsterFeatureOnDeath {
  VYR_DECLARE_CLASS(DskMonsterFeatureOnDeath_GiveCard)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  static constexpr size_t kFullHand = 10;
  static constexpr uint8_t kLastPile = 5;
  using DskMonsterFeatureOnDeath::DskMonsterFeatureOnDeath;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void Execute(EmwDungeonBase* dungeon, DskMonsterObj* monster, EmwDungObj* killer, const DskCardContext& context,
               bool hasCardContext) override;
  void CollectResources(DskResourceList&) override {}

  std::string cardType;
  uint8_t cardCount = 1;
  // 0 hand (the discard pile once the hand holds 10), 1 draw, 2 discard, 3 exhaust, 4 played, 5 void.
  uint8_t cardDestination = 0;
  // 0 the killer, 1 the sector hero, 2 every living hero.
  uint8_t receivers = 0;
};

class DskMonsterFeatureOnDeath_Influence : public DskMonsterFeatureOnDeath, public DskInfluenceDefaultEffects {
  VYR_DECLARE_CLASS(DskMonsterFeatureOnDeath_Influence)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  using DskMonsterFeatureOnDeath::DskMonsterFeatureOnDeath;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void Execute(EmwDungeonBase* dungeon, DskMonsterObj* monster, EmwDungObj* killer, const DskCardContext& context,
               bool hasCardContext) override;
  void CollectResources(DskResourceList&) override {}
  // floor(base x multiplier), the base 1 for "Counter" 1 and the class's default counter otherwise.
  int32_t ComputeCounter(int32_t classDefault) const;

  std::string influence;
  uint8_t counter = 0;
  float counterMultiplier = 1.0f;
  // 0 nobody but a global instance, 1 the killer, 2 the sector hero, 3 every living hero, 4 the
  // dying monster.
  uint8_t receivers = 1;
};

class DskMonsterFeatureOnDeath_Explode : public Vyr::DynGroupHelper<DskMonsterFeatureOnDeath> {
  VYR_DECLARE_CLASS(DskMonsterFeatureOnDeath_Explode)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  static constexpr uint32_t kHitMs = 250;
  enum Group : Vyr::VyrGroup { EFFECTS_ON_SOURCE = 0, EFFECTS_ON_TARGET = 1 };

  explicit DskMonsterFeatureOnDeath_Explode(std::string name);
  ~DskMonsterFeatureOnDeath_Explode() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void Execute(EmwDungeonBase* dungeon, DskMonsterObj* monster, EmwDungObj* killer, const DskCardContext& context,
               bool hasCardContext) override;
  void CollectResources(DskResourceList& list) override;

  // 1 the sector hero, 2 every living hero.
  uint8_t receivers = 2;
  float damageMultiplier = 1.0f;
  bool piercing = false;

 private:
  Vyr::StdVectorDynGroup<DskActionFXBase> effectsOnSource_;
  Vyr::StdVectorDynGroup<DskActionFXBase> effectsOnTarget_;
};

class DskMonsterFeatureOnDeath_WebKillingCard : public DskMonsterFeatureOnDeath {
  VYR_DECLARE_CLASS(DskMonsterFeatureOnDeath_WebKillingCard)
 public:
  using DskMonsterFeatureOnDeath::DskMonsterFeatureOnDeath;
  void Execute(EmwDungeonBase* dungeon, DskMonsterObj* monster, EmwDungObj* killer, const DskCardContext& context,
               bool hasCardContext) override;
  void CollectResources(DskResourceList&) override {}
};

class DskMonsterFeatureOnDeath_GrowOther : public Vyr::DynGroupHelper<DskMonsterFeatureOnDeath> {
  VYR_DECLARE_CLASS(DskMonsterFeatureOnDeath_GrowOther)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  enum Group : Vyr::VyrGroup { EFFECTS_ON_SOURCE = 0, EFFECTS_ON_TARGET = 1 };

  explicit DskMonsterFeatureOnDeath_GrowOther(std::string name);
  ~DskMonsterFeatureOnDeath_GrowOther() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void Execute(EmwDungeonBase* dungeon, DskMonsterObj* monster, EmwDungObj* killer, const DskCardContext& context,
               bool hasCardContext) override;
  // The scaled strength buff.
  bool GetDisplayValue(EmwDungeonBase* scene, DskMonsterObj* monster, int32_t& value) override;
  void CollectResources(DskResourceList& list) override;

  float radius = 240.0f;
  int32_t strengthBuff = 5;
  uint8_t scalingMode = 0;

 private:
  Vyr::StdVectorDynGroup<DskActionFXBase> effectsOnSource_;
  Vyr::StdVectorDynGroup<DskActionFXBase> effectsOnTarget_;
};

// Monsters whose classes carry a bond of the same name share the dying one's strength.
class DskMonsterFeatureOnDeath_Bond : public DskMonsterFeatureOnDeath {
  VYR_DECLARE_CLASS(DskMonsterFeatureOnDeath_Bond)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  using DskMonsterFeatureOnDeath::DskMonsterFeatureOnDeath;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void Execute(EmwDungeonBase* dungeon, DskMonsterObj* monster, EmwDungObj* killer, const DskCardContext& context,
               bool hasCardContext) override;
  void CollectResources(DskResourceList&) override {}
  // The living, not dying, other monsters bonded by this feature's name.
  std::vector<DskMonsterObj*> FindPartners(DskDungeon* dungeon, DskMonsterObj* monster) const;
  // The dying monster's strength plus every bonded gain it has running or queued.
  static int64_t BondedStrength(DskMonsterObj* monster);

  float strengthMultiplier = 1.0f;
};
