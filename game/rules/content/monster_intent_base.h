#pragma once
// The root of actions: their weight and skip chance.
#include "game/rules/content/monster_block_base.h"

class DskMonsterIntentBase : public DskMonsterBlockBase {
  VYR_DECLARE_CLASS(DskMonsterIntentBase)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  using DskMonsterBlockBase::DskMonsterBlockBase;

  // Relative weight when a random composite draws among its children.
  float weight = 1.0f;
  // Chance that an otherwise acceptable leaf refuses.
  float skipChance = 0.0f;
};
