#pragma once
#include <cstdint>

#include "game/influences/influence_instance.h"

// Hears every move of the linked hero's cards while the hero is played on this machine.
class DskOnMoveCardInfluence : public DskInfluenceInstanceBase {
  VYR_DECLARE_CLASS(DskOnMoveCardInfluence)
 public:
  using DskInfluenceInstanceBase::DskInfluenceInstanceBase;
  virtual void OnCardMoved(DskDungeon* arena, uint8_t from, uint8_t to) = 0;
};
