#pragma once
// Action effects that each place one board object: a shockwave ring on the floor, a slash trail over
// its target, a volumetric light.
#include <cstdint>
#include <string>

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

// Its fields come only from its record.
class DskActionFXSwist : public DskActionFXBase {
  VYR_DECLARE_CLASS(DskActionFXSwist)
 public:
  static constexpr uint8_t kVersion = 1;
  explicit DskActionFXSwist(std::string name = "unnamed") : DskActionFXBase(std::move(name)) {}

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void CollectResources(DskResourceList& list) override;
  bool IsTargetted() override { return false; }
  void SpawnDungObj(EmwDungeonBase* dungeon, float x, float y, float offsetX, float offsetY) override;
  void SpawnDungObj(EmwDungeonBase* dungeon, EmwDungObj* target, float offsetX, float offsetY) override;

  int32_t look = 0;
  uint32_t ribbonSprite = 18;
  uint32_t ribbonColour = 0xFFFFFFFFu;
  int32_t blendMode = 1;
  uint32_t tintColour = 0;
  int32_t colourOperation = 1;
  float headWidth = 1.0f;
  float tailWidth = 0.8f;
  int32_t element = 3;
  bool impact = false;
  std::string effectPath;

 private:
  void SpawnAt(EmwDungeonBase* dungeon, float x, float y, EmwDungObj* target);
};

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
