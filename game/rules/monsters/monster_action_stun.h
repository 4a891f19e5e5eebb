#pragma once
// What a stunned monster does instead of its intent; never chosen from a tree.
#include <cstdint>
#include <string>

#include "game/rules/content/monster_action_base.h"

class DskMonsterActionStun : public DskMonsterActionBase {
  VYR_DECLARE_CLASS(DskMonsterActionStun)
 public:
  static constexpr uint32_t kPauseMs = 300;
  static constexpr const char* kSound = "sound_emw\\monst_misc\\stun.ogg";

  using DskMonsterActionBase::DskMonsterActionBase;

  int ProcessEvent(Vyr::VyrEvent* event) override;
  void CollectResources(DskResourceList&) override {}

  DskMonsterActionBase* GetMonsterAction(EmwDungeonBase*, DskMonsterObj*) override { return nullptr; }
  bool CanFail() override { return false; }
  std::string GetDefaultUtfPrefix() override { return "action_stun"; }
  int32_t GetDefaultSpriteId() override { return 418; }
  std::string GetDefaultTexturePath() override { return kGuiTexture; }
  // Pauses, then ends a running stun.
  void PerformAction(EmwDungeonBase* scene, DskMonsterObj* monster) override;
  // Finished at its first update, whether or not the pause still runs.
  int32_t UpdateAction(float, EmwDungeonBase*, DskMonsterObj*) override { return FINISHED; }
};
