#pragma once
// Shakes the board for a while (the target and place do not matter); shakes add up.
#include <cstdint>
#include <string>
#include <utility>

#include "game/rules/content/action_fx_base.h"
#include "game/rules/presentation/action_fx_scene_requests.h"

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
