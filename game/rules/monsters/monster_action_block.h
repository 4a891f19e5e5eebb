#pragma once
// The leaf that raises a shield: a random amount of block between two bounds, grown on endless
// floors, given through a block controller.
#include <cstdint>
#include <string>

#include "engine/core/dyn_group.h"
#include "game/rules/content/action_fx_base.h"
#include "game/rules/content/monster_action_base.h"

class DskMonsterActionBlock : public DskMonsterActionBase {
  VYR_DECLARE_CLASS(DskMonsterActionBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  static constexpr uint32_t kDurationMs = 500;
  enum Group : Vyr::VyrGroup { EFFECTS_ON_SOURCE = 1 };

  explicit DskMonsterActionBlock(std::string name);
  ~DskMonsterActionBlock() override;

  // The bounds pass through their setters when read, so a file cannot store max below min.
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // Plays "Effects on source" when an observed controller begins.
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void CollectResources(DskResourceList& list) override;

  DskMonsterActionBase* GetMonsterAction(EmwDungeonBase* scene, DskMonsterObj* monster) override;
  bool CanFail() override;
  std::string GetDefaultUtfPrefix() override { return "action_block"; }
  int32_t GetDefaultSpriteId() override { return 249; }
  std::string GetDefaultTexturePath() override { return kGuiTexture; }
  void PerformAction(EmwDungeonBase* scene, DskMonsterObj* monster) override;
  int32_t UpdateAction(float elapsed, EmwDungeonBase* scene, DskMonsterObj* monster) override;
  // floor(max x the floor factor).
  int32_t GetIntentValue(EmwDungeonBase* scene, DskMonsterObj* monster) override;

  // min + a shared draw modulo (max - min + 1), times the floor factor, rounded down.
  int32_t RollAmount(EmwDungeonBase* scene, DskMonsterObj* monster) const;
  // The floor factor of the scaling mode for the board's floor and the monster's class.
  float GetFactor(EmwDungeonBase* scene, DskMonsterObj* monster) const;

  int32_t GetMinBlock() const { return minBlock_; }
  int32_t GetMaxBlock() const { return maxBlock_; }
  // Stores max(value, 0) and raises the maximum to it.
  void SetMinBlock(int32_t value);
  // Stores max(value, 0) and lowers the minimum to it.
  void SetMaxBlock(int32_t value);

  uint8_t scalingMode = 0;
  bool defaultEffects = false;

 private:
  int32_t minBlock_ = 1;
  int32_t maxBlock_ = 1;
  Vyr::StdVectorDynGroup<DskActionFXBase> effectsOnSource_;
};
