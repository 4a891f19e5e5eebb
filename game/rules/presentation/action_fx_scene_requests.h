#pragma once
// Action effects that hand one request to the board: a sound file at a point, one of the board's
// numbered sound types, a decal, a shake of the whole board. Each stands at its target, at the arena
// centre without one, or at the given point, plus the spawn offset.
#include <cstdint>
#include <string>

#include "game/rules/content/action_fx_base.h"

// Both spawns of these kinds meet in one call at a board point.
class DskActionFXAtPoint : public DskActionFXBase {
 public:
  using DskActionFXBase::DskActionFXBase;
  bool IsTargetted() override { return false; }
  void SpawnDungObj(EmwDungeonBase* dungeon, float x, float y, float offsetX, float offsetY) override;
  void SpawnDungObj(EmwDungeonBase* dungeon, EmwDungObj* target, float offsetX, float offsetY) override;

 protected:
  virtual void SpawnAt(EmwDungeonBase* dungeon, float x, float y) = 0;
};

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

class DskActionFXEmwSound : public DskActionFXAtPoint {
  VYR_DECLARE_CLASS(DskActionFXEmwSound)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  explicit DskActionFXEmwSound(std::string name = "unnamed") : DskActionFXAtPoint(std::move(name)) {}
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void CollectResources(DskResourceList&) override {}

  uint32_t type = 0;
  float volume = 1.0f;
  float pitch = 1.0f;

 protected:
  void SpawnAt(EmwDungeonBase* dungeon, float x, float y) override;
};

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
