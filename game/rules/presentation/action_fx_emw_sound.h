#pragma once
// Action effect that plays one of the board's numbered sound types at a board point: at its target,
// at the arena centre without one, or at the given point, plus the spawn offset.
#include <cstdint>
#include <string>
#include <utility>

#include "game/rules/content/action_fx_base.h"
#include "game/rules/presentation/action_fx_scene_requests.h"

class DskActionFXEmwSound : public DskActionFXAtPoint {
  VYR_DECLARE_CLASS(DskActionFXEmwSound)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  explicit DskActionFXEmwSound(std::string name = "unnamed") : DskActionFXAtPoint(std::move(name)) {}
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void CollectResources(DskResourceList&) override {}

  uint32_t type = 0;
  float volume = 1.0f;
  float pitch = 1.0f;

 protected:
  void SpawnAt(EmwDungeonBase* dungeon, float x, float y) override;
};
