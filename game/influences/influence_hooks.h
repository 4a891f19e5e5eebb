#pragma once
// Hook interfaces an influence mixes in beside its base; the battle asks every influence whether it
// implements one (a cast through the registry) and calls it at fixed points.
#include <cstdint>

#include "engine/core/class_registry.h"

class EmwDungeonBase;
class EmwDungObj;

// Asked by a hero figure after a hit has been applied to it.
class IOnCharacterDamageInfluence {
  VYR_DECLARE_INTERFACE(IOnCharacterDamageInfluence)
 public:
  // The arena, the hit hero figure, the object that dealt the hit, the HP lost and the part of the
  // hit that the hero's block absorbed.
  virtual void OnCharacterDamaged(EmwDungeonBase* arena, EmwDungObj* hero, EmwDungObj* source, int32_t hpLost,
                                  int32_t absorbedByBlock) = 0;
};
