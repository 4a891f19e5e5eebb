#pragma once
// A leaf with which a monster eats badly hurt monsters: each eaten one dies at once, and the eater
// heals, grows stronger and, when healing would overflow, raises its maximum HP. Several devourers
// of one battle share the prey.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/dyn_group.h"
#include "game/rules/content/action_fx_base.h"
#include "game/rules/content/monster_action_base.h"
#include "game/rules/content/monster_block_base.h"

class DskDungeon;

class DskMonsterActionDevour : public DskMonsterActionBase {
  VYR_DECLARE_CLASS(DskMonsterActionDevour)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  static constexpr uint32_t kHealMs = 500;
  enum Group : Vyr::VyrGroup {
    EFFECTS_ON_BEGIN = 1,
    EFFECTS_ON_HEAL = 2,
    EFFECTS_ON_STRENGTH = 3,
    EFFECTS_ON_TARGET = 4,
  };

  explicit DskMonsterActionDevour(std::string name);
  ~DskMonsterActionDevour() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // Plays the effects of the observed controller's kind on its figure as it begins.
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void CollectResources(DskResourceList& list) override;

  // This action while there is prey; no repeat rule or skip chance applies.
  DskMonsterActionBase* GetMonsterAction(EmwDungeonBase* scene, DskMonsterObj* monster) override;
  bool CanFail() override { return true; }
  std::string GetDefaultUtfPrefix() override { return "action_devour"; }
  int32_t GetDefaultSpriteId() override { return 260; }
  std::string GetDefaultTexturePath() override { return kGuiTexture; }
  void PerformAction(EmwDungeonBase* scene, DskMonsterObj* monster) override;
  int32_t UpdateAction(float elapsed, EmwDungeonBase* scene, DskMonsterObj* monster) override;
  // The prey dies in the prediction and the devourer gains the boost for each, up to its max HP.
  void PredictOutcome(EmwDungeonBase* scene, DskMonsterObj* monster, std::vector<DskMonsterPrediction>& table) override;

  // The other living monsters, in map order, that are hurt and at or below the threshold.
  std::vector<DskMonsterObj*> FindTargets(DskDungeon* dungeon, DskMonsterObj* monster) const;
  // The other living monsters whose intent is a devour.
  int32_t CountDevourers(DskDungeon* dungeon, DskMonsterObj* monster) const;
  // HP and strength per eaten monster on that balance floor.
  int32_t GetBoost(DskMonsterObj* monster, int32_t floor) const;

  int32_t GetThreshold() const { return threshold_; }
  // 0 or less stores 1.
  void SetThreshold(int32_t value) { threshold_ = value <= 0 ? 1 : value; }
  int32_t GetBoostValue() const { return boost_; }
  // A negative value stores 0.
  void SetBoostValue(int32_t value) { boost_ = value < 0 ? 0 : value; }

  uint8_t scalingMode = 0;
  float targetEffectTime = 0.5f;

 private:
  int32_t threshold_ = 5;
  int32_t boost_ = 5;
  Vyr::StdVectorDynGroup<DskActionFXBase> effects_[4];
};
