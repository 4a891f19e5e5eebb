#pragma once
// Blocks that make a card act on the board: the hero's melee swing that runs its children when it
// lands, killing monsters outright, and freezing or stunning monsters (or ending those states).
// Controllers are made only on the machine that decides the figure; the others see their results.
#include <cstdint>
#include <string>

#include "engine/core/dyn_group.h"
#include "game/rules/content/action_fx_base.h"
#include "game/rules/content/card_block_base.h"

class DskAttackCardBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(DskAttackCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr float kMinSpeed = 0.1f;
  enum Groups : Vyr::VyrGroup { EFFECTS_ON_SOURCE = 0, BLOCKS_ON_PEAK = 1 };

  explicit DskAttackCardBlock(std::string name = "unnamed");
  ~DskAttackCardBlock() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // Prepares the blocks that run at the peak.
  bool Prepare(DskCardContext context, uint32_t prepareFlags) override;
  // Queues the swing on the playing hero; the effect origin is not kept.
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  // As the observer of its swings: the peak runs the children, the start plays the source effects.
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void CollectResources(DskResourceList& list) override;

  // Speeds at or below 0.1 store 0.1.
  void SetSpeedMultiplier(float value) { speedMultiplier = value > kMinSpeed ? value : kMinSpeed; }
  Vyr::StdVectorDynGroup<DskActionFXBase>& EffectsOnSource() { return effects_; }
  Vyr::StdVectorDynGroup<DskCardBlockBase>& BlocksOnPeak() { return blocks_; }

  // Stored and shown; the swing does not read it.
  uint8_t receivers = RECEIVERS_TARGETS;
  float speedMultiplier = 2.0f;

 private:
  Vyr::StdVectorDynGroup<DskActionFXBase> effects_;
  Vyr::StdVectorDynGroup<DskCardBlockBase> blocks_;
};

class DskMonsterObj;

class DskKillCardBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(DskKillCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Groups : Vyr::VyrGroup { EFFECTS_ON_SOURCE = 0, EFFECTS_ON_TARGET = 1 };
  // The lethal hit's length before the monster turn's speed.
  static constexpr uint32_t kHitDuration = 250;

  explicit DskKillCardBlock(std::string name = "unnamed");
  ~DskKillCardBlock() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // In the preview the receivers' whole HP shows as incoming damage.
  bool Prepare(DskCardContext context, uint32_t prepareFlags) override;
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  void CollectResources(DskResourceList& list) override;

  // Queues a lethal hit on the monster; the hit's context no longer names it as a target.
  void KillMonster(DskMonsterObj* monster, DskCardContext context);
  Vyr::StdVectorDynGroup<DskActionFXBase>& Effects(Vyr::VyrGroup group) { return effects_[group]; }

  uint8_t receivers = RECEIVERS_TARGETS;
  bool defaultSwist = false;
  // Not saved: a loaded block has 0.
  int32_t swistLook = 0;

 private:
  Vyr::StdVectorDynGroup<DskActionFXBase> effects_[2];
};

class DskMonsterObj;

class DskApplyMonsterEffectCardBlock : public DskCardBlockBase {
  VYR_DECLARE_CLASS(DskApplyMonsterEffectCardBlock)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Groups : Vyr::VyrGroup { EFFECTS_ON_SOURCE = 0, EFFECTS_ON_TARGET = 1 };
  enum Action : uint8_t { ACTION_APPLY = 0, ACTION_REMOVE = 1 };
  enum Type : uint8_t { TYPE_STUN = 0, TYPE_FREEZE = 1 };

  explicit DskApplyMonsterEffectCardBlock(std::string name = "unnamed");
  ~DskApplyMonsterEffectCardBlock() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // Acts on the context's targets; source effects play when any of them was eligible.
  void Execute(DskCardContext context, EffectOrigin effectOrigin) override;
  void CollectResources(DskResourceList& list) override;

  // Whether the action applies to the monster: removal needs the state, applying needs its absence
  // and no immunity. False for an unknown type.
  bool IsEligible(DskDungeon* arena, DskMonsterObj* monster) const;
  // Changes the monster's state when it is still eligible.
  void ApplyToMonster(DskDungeon* arena, DskMonsterObj* monster) const;
  Vyr::StdVectorDynGroup<DskActionFXBase>& Effects(Vyr::VyrGroup group) { return effects_[group]; }

  uint8_t action = ACTION_APPLY;
  uint8_t type = TYPE_STUN;
  // Handed to the created controller: it shows its standard effect.
  bool defaultFX = true;

 private:
  Vyr::StdVectorDynGroup<DskActionFXBase> effects_[2];
};
