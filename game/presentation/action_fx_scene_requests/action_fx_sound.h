/*
 * Declares an action effect described by a sound path, volume, pitch and priority. It builds on
 * the at-point effect and overrides the spawn step, which receives a board and a point, along with
 * serialization and resource collection.
 */
#pragma once
#include <cstdint>
#include <string>

#include "game/content/action_fx_base.h"
#include "game/presentation/action_fx_scene_requests/action_fx_at_point.h"

class DskActionFXSound : public DskActionFXAtPoint {
  VYR_DECLARE_CLASS(DskActionFXSound)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  explicit DskActionFXSound(std::string name = "unnamed") : DskActionFXAtPoint(std::move(name)) {}
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void CollectResources(DskResourceList& list) override;

  std::string path;
  float volume = 1.0f;
  float pitch = 1.0f;
  uint8_t priority = 1;

 protected:
  void SpawnAt(EmwDungeonBase* dungeon, float x, float y) override;
};
