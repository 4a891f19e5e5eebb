#pragma once
// Starts a falling object of its kind (1 a meteor, any other a plain rock).
#include <string>
#include <utility>

#include "game/rules/content/action_fx_base.h"
#include "game/rules/presentation/action_fx_heavy_drop.h"

class DskActionFXMeteor : public DskActionFXHeavyDrop {
  VYR_DECLARE_CLASS(DskActionFXMeteor)
 public:
  explicit DskActionFXMeteor(std::string name = "unnamed") : DskActionFXHeavyDrop(std::move(name), 2) {}

 protected:
  void SpawnAt(EmwDungeonBase* dungeon, float x, float y) override;
};
