/*
 * Asks the board for one decal at a point, adding the preset, time and placement options to the
 * base class, which handles the point.
 */
#pragma once
#include <cstdint>
#include <string>

#include "game/content/action_fx_base.h"
#include "game/presentation/action_fx_scene_requests/action_fx_at_point.h"

class DskActionFXDecal : public DskActionFXAtPoint {
  VYR_DECLARE_CLASS(DskActionFXDecal)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  explicit DskActionFXDecal(std::string name = "unnamed") : DskActionFXAtPoint(std::move(name)) {}
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // Adds nothing to the list, since the effect holds a preset number and no resource name.
  void CollectResources(DskResourceList&) override {}

  // The board's decal preset; the board refuses ones it does not know.
  int32_t preset = 0;
  float effectTime = 10.0f;
  bool floorTest = true;
  bool quickDisappear = false;

 protected:
  void SpawnAt(EmwDungeonBase* dungeon, float x, float y) override;
};
