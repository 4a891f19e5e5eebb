/*
 * Declares the leaf action for leaving a battle, with its delay, its transition type and the
 * effects played on the monster. The delay is private so that the setter can keep it from going
 * negative.
 */
#pragma once
// Makes the monster leave the battle after a delay; a frozen monster only thaws.
#include <cstdint>
#include <string>

#include "engine/core/dyn_group.h"
#include "game/rules/content/action_fx_base.h"
#include "game/rules/content/monster_action_base.h"

class DskMonsterActionEscape : public DskMonsterActionBase {
  VYR_DECLARE_CLASS(DskMonsterActionEscape)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  // Milliseconds of the wait queued in place of the escape when a freeze is removed.
  static constexpr uint32_t kThawMs = 200;
  enum Group : Vyr::VyrGroup { EFFECTS_ON_SOURCE = 1 };

  explicit DskMonsterActionEscape(std::string name);
  ~DskMonsterActionEscape() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void CollectResources(DskResourceList& list) override;

  DskMonsterActionBase* GetMonsterAction(EmwDungeonBase* scene, DskMonsterObj* monster) override;
  bool CanFail() override;
  std::string GetDefaultUtfPrefix() override { return "action_escape"; }
  int32_t GetDefaultSpriteId() override { return 255; }
  std::string GetDefaultTexturePath() override { return kGuiTexture; }
  void PerformAction(EmwDungeonBase* scene, DskMonsterObj* monster) override;
  int32_t UpdateAction(float elapsed, EmwDungeonBase* scene, DskMonsterObj* monster) override;

  float GetDelay() const { return delay_; }
  // A negative delay stores 0.
  void SetDelay(float seconds) { delay_ = seconds < 0 ? 0.0f : seconds; }
  // Passed unchanged to the escape controller and stored in the record after the delay.
  int32_t transitionType = -1;

 private:
  // Seconds, 0 or more; PerformAction multiplies by 1000 before queuing the wait.
  float delay_ = 0.0f;
  Vyr::StdVectorDynGroup<DskActionFXBase> effects_;
};
