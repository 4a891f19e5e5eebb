#pragma once
// A leaf that calls new monsters onto the board.
#include <cstdint>
#include <string>

#include "engine/core/dyn_group.h"
#include "game/rules/content/action_fx_base.h"
#include "game/rules/content/monster_action_base.h"
#include "game/rules/monsters/monster_summon.h"

class DskMonsterObj;

class DskMonsterActionSummon : public DskMonsterActionBase, public DskSummonProperties {
  VYR_DECLARE_CLASS(DskMonsterActionSummon)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 3;
  enum Group : Vyr::VyrGroup { EFFECTS_ON_SOURCE = 1, EFFECTS_ON_TARGET = 2 };

  explicit DskMonsterActionSummon(std::string name);
  ~DskMonsterActionSummon() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // "Effects on source" on the summoner when the spark summon begins, "Effects on target" on each
  // monster as it is delivered.
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void CollectResources(DskResourceList& list) override;

  DskMonsterActionBase* GetMonsterAction(EmwDungeonBase* scene, DskMonsterObj* monster) override;
  bool CanFail() override;
  std::string GetDefaultUtfPrefix() override { return "action_summon"; }
  int32_t GetDefaultSpriteId() override { return 257; }
  std::string GetDefaultTexturePath() override { return kGuiTexture; }
  void PerformAction(EmwDungeonBase* scene, DskMonsterObj* monster) override;
  int32_t UpdateAction(float elapsed, EmwDungeonBase* scene, DskMonsterObj* monster) override;
  // The amount, times the living heroes with "Per hero".
  int32_t GetIntentValue(EmwDungeonBase* scene, DskMonsterObj* monster) override;
  // The base checks, the summon fields and exactly one monster type.
  bool Validate() override;

  bool perHero = false;
  bool waitInFirstTurn = true;

 private:
  Vyr::StdVectorDynGroup<DskActionFXBase> effectsOnSource_;
  Vyr::StdVectorDynGroup<DskActionFXBase> effectsOnTarget_;
};
