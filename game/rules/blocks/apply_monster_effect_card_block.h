#pragma once
// Card block that freezes or stuns the target monsters, or ends those states, with effects on the
// source and on each target.
#include <cstdint>
#include <string>

#include "engine/core/dyn_group.h"
#include "game/rules/content/action_fx_base.h"
#include "game/rules/content/card_block_base.h"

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
