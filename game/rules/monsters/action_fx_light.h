#pragma once
// A coloured light put on the board for a while by an action effect: the board object that carries
// the light record, fades it in, holds it, fades it out and leaves, optionally following a figure.
#include <cstdint>

#include "dungeon/scene/dung_obj.h"
#include "engine/core/ref_obj.h"
#include "game/rules/content/action_fx_base.h"

class DskLightObj : public EmwDungObj {
  VYR_DECLARE_CLASS(DskLightObj)
 public:
  bool UpdateObj(float dt, EmwDungeonBase* dungeon) override;
  // Stores the position shifted by the attach offset.
  void SetPos(float px, float py) override;
  EmwDungObj* GetFollowedObj() override { return followed.GetAs<EmwDungObj>(); }
  // The light's strength at the current time, 0 to 1.
  float Strength() const;

  float size = 100.0f;
  float fadeIn = 1.0f;
  float duration = 0.0f;  // negative: held until it dies with what it follows
  float fadeOut = 1.0f;
  float attachX = 0.0f, attachY = 0.0f;
  Vyr::Color colour{0xFFFFFFFFu};
  Vyr::WeakRef followed;
  // Fades out as soon as the followed object is gone.
  bool dieWithFollowed = false;
  float elapsed = 0.0f;
};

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
