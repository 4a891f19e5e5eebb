#pragma once
// A leaf that puts an influence on heroes or into the battle: a curse on the hero in front of the
// monster, a status on every hero, a rule for the whole battle. Its counter can follow the monster's
// HP or strength and grows on endless floors.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/dyn_group.h"
#include "game/rules/content/action_fx_base.h"
#include "game/rules/content/monster_action_base.h"
#include "game/rules/monsters/monster_death_features.h"

class DskDungeon;

class DskMonsterActionInfluence : public DskMonsterActionBase, public DskInfluenceDefaultEffects {
  VYR_DECLARE_CLASS(DskMonsterActionInfluence)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  enum Group : Vyr::VyrGroup { EFFECTS_ON_SOURCE = 1, EFFECTS_ON_TARGET = 2 };
  enum Counter : uint8_t { COUNTER_ONE = 1, COUNTER_HP = 2, COUNTER_STRENGTH = 3 };
  enum Receivers : uint8_t { NOBODY = 0, SELF = 1, SECTOR_HERO = 2, ALL_HEROES = 3, OTHER_HEROES = 4 };

  explicit DskMonsterActionInfluence(std::string name);
  ~DskMonsterActionInfluence() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // When the observed controller begins: the effects on the monster, then the influence is applied.
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void CollectResources(DskResourceList& list) override;

  // The leaf rules, then only while the influence manager has the class.
  DskMonsterActionBase* GetMonsterAction(EmwDungeonBase* scene, DskMonsterObj* monster) override;
  bool CanFail() override { return true; }
  std::string GetDefaultUtfPrefix() override { return "action_influence"; }
  int32_t GetDefaultSpriteId() override { return 264; }
  std::string GetDefaultTexturePath() override { return kGuiTexture; }
  void PerformAction(EmwDungeonBase* scene, DskMonsterObj* monster) override;
  int32_t UpdateAction(float elapsed, EmwDungeonBase* scene, DskMonsterObj* monster) override;
  int32_t GetIntentValue(EmwDungeonBase* scene, DskMonsterObj* monster) override;

  // Whether the action stands when the monster's target is gone: its influence belongs to no hero
  // (a global one), or there is none to push (no such class, or a behaviour that makes no instance).
  bool KeepsWithoutTarget(DskMonsterObj* monster);
  int32_t ComputeCounter(DskDungeon* dungeon, DskMonsterObj* monster) const;
  // The ids of the heroes the influence goes to.
  std::vector<uint32_t> CollectReceivers(DskDungeon* dungeon, DskMonsterObj* monster) const;
  // Creates and adds the instances for those receivers (a global one without receivers).
  void ApplyInfluence(DskDungeon* dungeon, DskMonsterObj* monster, const std::vector<uint32_t>& ids,
                      int32_t value);

  std::string influence;
  uint8_t counter = 0;
  float counterMultiplier = 1.0f;
  uint8_t receivers = NOBODY;
  uint8_t scalingMode = 0;

 private:
  Vyr::StdVectorDynGroup<DskActionFXBase> effectsOnSource_;
  Vyr::StdVectorDynGroup<DskActionFXBase> effectsOnTarget_;
};
