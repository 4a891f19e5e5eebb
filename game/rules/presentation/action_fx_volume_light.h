#pragma once
// Action effect that places a volumetric light.
#include <cstdint>
#include <string>
#include <utility>

#include "game/rules/content/action_fx_base.h"

class DskActionFXVolumeLight : public DskActionFXBase {
  VYR_DECLARE_CLASS(DskActionFXVolumeLight)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  explicit DskActionFXVolumeLight(std::string name = "unnamed") : DskActionFXBase(std::move(name)) {}

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void CollectResources(DskResourceList&) override {}
  bool IsTargetted() override { return false; }
  // At the point itself: the spawn offset is not used.
  void SpawnDungObj(EmwDungeonBase* dungeon, float x, float y, float offsetX, float offsetY) override;
  // Rides on the target; nothing without one.
  void SpawnDungObj(EmwDungeonBase* dungeon, EmwDungObj* target, float offsetX, float offsetY) override;

  float fadeInTime = 1.0f;
  float fadeOutTime = 1.0f;
  float keepTime = 1.0f;
  Vyr::Color colour{0xFFFFFFFFu};
  float scale = 1.0f;
  bool inverted = false;
  bool dieWithObject = true;
  bool testCollisions = false;
};
