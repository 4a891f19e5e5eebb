#pragma once
#include <cstdint>
#include <string>

#include "game/content/action_fx_base.h"
#include "game/presentation/action_fx_scene_requests/action_fx_at_point.h"

// Shakes the board for a while (the target and place do not matter); shakes add up.
class DskActionFXGroundShake : public DskActionFXAtPoint {
  VYR_DECLARE_CLASS(DskActionFXGroundShake)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  explicit DskActionFXGroundShake(std::string name = "unnamed") : DskActionFXAtPoint(std::move(name)) {}
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void CollectResources(DskResourceList&) override {}

  float shakeTime = 1.0f;

 protected:
  void SpawnAt(EmwDungeonBase* dungeon, float x, float y) override;
};
