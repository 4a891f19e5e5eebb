#pragma once
// Hears every move of the linked hero's cards while the hero is played on this machine.
#include <cstdint>

#include "game/rules/influences/influence_instance_base.h"

class DskOnMoveCardInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskOnMoveCardInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  virtual void OnCardMoved(DskDungeon* arena, uint8_t from, uint8_t to) = 0;
};
