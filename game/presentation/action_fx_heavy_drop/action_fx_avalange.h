#pragma once
#include <string>

#include "game/content/action_fx_base.h"
#include "game/presentation/action_fx_heavy_drop/action_fx_heavy_drop.h"

// Starts a boulder of its kind, which may leave the scene darkened for a while after it explodes.
class DskActionFXAvalange : public DskActionFXHeavyDrop {
  VYR_DECLARE_CLASS(DskActionFXAvalange)
 public:
  explicit DskActionFXAvalange(std::string name = "unnamed") : DskActionFXHeavyDrop(std::move(name), 1) {}
  bool Serialize(Vyr::ObjectSerializator* serializator) override;

  bool darkenScene = true;
  float darkenFadeIn = 1.0f;
  float darkenFadeOut = 1.0f;
  float darkenStrength = 1.0f;

 protected:
  void SpawnAt(EmwDungeonBase* dungeon, float x, float y) override;
};
