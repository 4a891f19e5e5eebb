#pragma once
// The action effect that places a particle effect on the board: following its target, at its
// target's place, at a board position, or turned toward a point.
#include <cstdint>
#include <string>

#include "game/rules/content/action_fx_base.h"

class EmwPartFXObj;

class DskActionFXParticle : public DskActionFXBase {
  VYR_DECLARE_CLASS(DskActionFXParticle)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 3;

  explicit DskActionFXParticle(std::string name = "unnamed") : DskActionFXBase(std::move(name)) {}

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void CollectResources(DskResourceList& list) override;
  bool IsTargetted() override { return true; }
  void SpawnDungObj(EmwDungeonBase* dungeon, float x, float y, float offsetX, float offsetY) override;
  void SpawnDungObj(EmwDungeonBase* dungeon, EmwDungObj* target, float offsetX, float offsetY) override;
  void SpawnDungObjInTargetDirection(EmwDungeonBase* dungeon, float x, float y, float offsetX, float offsetY,
                                     float dirX, float dirY) override;
  void SpawnDungObjInTargetDirection(EmwDungeonBase* dungeon, EmwDungObj* target, float offsetX, float offsetY,
                                     float dirX, float dirY) override;

  std::string path;
  bool follow = true;
  // A following effect is drawn in front of its target.
  bool front = true;
  bool onFloor = false;
  bool forceCenter = false;
  float yOffset = 0.0f;

 private:
  // Where a spawn at (x, y) stands: the arena centre when forced there, else the point with the
  // offsets.
  Vyr::Point2D<float> PlaceAt(EmwDungeonBase* dungeon, float x, float y, float offsetX, float offsetY) const;
};
