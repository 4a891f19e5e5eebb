#pragma once
// Starts a boulder of its kind, which may leave the scene darkened for a while after it explodes.
#include <string>
#include <utility>

#include "game/rules/content/action_fx_base.h"
#include "game/rules/presentation/action_fx_heavy_drop.h"

class DskActionFXAvalanche : public DskActionFXHeavyDrop {
  VYR_DECLARE_CLASS(DskActionFXAvalanche)
 public:
  explicit DskActionFXAvalanche(std::string name = "unnamed") : DskActionFXHeavyDrop(std::move(name), 1) {}
  bool Serialize(Vyr::ObjectSerializator* serializator) override;

  bool darkenScene = true;
  float darkenFadeIn = 1.0f;
  float darkenFadeOut = 1.0f;
  float darkenStrength = 1.0f;

 protected:
  void SpawnAt(EmwDungeonBase* dungeon, float x, float y) override;
};
