#pragma once
// Action effect that plays a sound file at a board point: at its target, at the arena centre without
// one, or at the given point, plus the spawn offset.
#include <cstdint>
#include <string>
#include <utility>

#include "game/rules/content/action_fx_base.h"
#include "game/rules/presentation/action_fx_scene_requests.h"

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
