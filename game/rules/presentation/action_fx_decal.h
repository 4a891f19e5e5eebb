#pragma once
// Action effect that puts a decal on the board at a point: at its target, at the arena centre without
// one, or at the given point, plus the spawn offset.
#include <cstdint>
#include <string>
#include <utility>

#include "game/rules/content/action_fx_base.h"
#include "game/rules/presentation/action_fx_scene_requests.h"

class DskActionFXDecal : public DskActionFXAtPoint {
  VYR_DECLARE_CLASS(DskActionFXDecal)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  explicit DskActionFXDecal(std::string name = "unnamed") : DskActionFXAtPoint(std::move(name)) {}
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void CollectResources(DskResourceList&) override {}

  // The board's decal preset; the board refuses ones it does not know.
  int32_t preset = 0;
  float effectTime = 10.0f;
  bool floorTest = true;
  bool quickDisappear = false;

 protected:
  void SpawnAt(EmwDungeonBase* dungeon, float x, float y) override;
};
