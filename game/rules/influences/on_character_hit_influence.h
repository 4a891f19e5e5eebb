#pragma once
// Base of the influences that watch the hits landing on their hero as they begin.
#include "game/rules/board/character_obj.h"
#include "game/rules/influences/influence_instance.h"
#include "game/rules/influences/influence_instance_base.h"

class DskOnCharacterHitInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskOnCharacterHitInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  int ProcessEvent(Vyr::VyrEvent* event) override;
  virtual void OnCharacterHit(DskCharacterObj* hero, EmwDungObj* attacker, const DskCharacterObj::HitRecord& hit,
                              DskDungeon* arena) = 0;
};
