#pragma once
// The action effect that puts a coloured light on the board (a DskLightObj) at a point or on a
// target, optionally following it.
#include <cstdint>
#include <string>
#include <utility>

#include "dungeon/scene/dung_obj.h"
#include "engine/core/ref_obj.h"
#include "game/rules/content/action_fx_base.h"

class DskLightObj;

class DskActionFXLight : public DskActionFXBase {
  VYR_DECLARE_CLASS(DskActionFXLight)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;

  explicit DskActionFXLight(std::string name = "unnamed") : DskActionFXBase(std::move(name)) {}

  bool IsTargetted() override { return false; }
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void CollectResources(DskResourceList&) override {}
  void SpawnDungObj(EmwDungeonBase* dungeon, float x, float y, float offsetX, float offsetY) override;
  // Follows the target when asked to, at a visual monster's mid-height.
  void SpawnDungObj(EmwDungeonBase* dungeon, EmwDungObj* target, float offsetX, float offsetY) override;
  // Puts a light object standing at (x + attachX, y + attachY) into the dungeon.
  DskLightObj* CreateLight(EmwDungeonBase* dungeon, float x, float y, float attachX, float attachY);

  float size = 1.0f;
  float fadeInDuration = 0.2f;
  float duration = 0.2f;
  float fadeOutDuration = 0.1f;
  Vyr::Color colour{0xFFFFFFFFu};
  bool mode = false;
  bool follow = true;
  bool dieWithFollowed = false;
};
