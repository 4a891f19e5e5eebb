#pragma once
// Action effect that places a shockwave ring on the floor.
#include <cstdint>
#include <string>
#include <utility>

#include "game/rules/content/action_fx_base.h"

class DskActionFXShockwave : public DskActionFXBase {
  VYR_DECLARE_CLASS(DskActionFXShockwave)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  explicit DskActionFXShockwave(std::string name = "unnamed") : DskActionFXBase(std::move(name)) {}

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void CollectResources(DskResourceList&) override {}
  bool IsTargetted() override { return false; }
  void SpawnDungObj(EmwDungeonBase* dungeon, float x, float y, float offsetX, float offsetY) override;
  void SpawnDungObj(EmwDungeonBase* dungeon, EmwDungObj* target, float offsetX, float offsetY) override;

  uint8_t element = 0;
  int32_t size = 4;
  float sizeModifier = 0.0f;
  float speedModifier = 0.0f;
  // The wave is placed only where the board's placement test lets it.
  bool collisionsTest = false;

 private:
  void SpawnAt(EmwDungeonBase* dungeon, float x, float y);
};
