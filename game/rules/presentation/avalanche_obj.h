#pragma once
// A boulder dropping onto the board. Some kinds announce it with a growing glow; on landing it
// either crumbles into small decals or explodes: shrapnel, a shake of the board, an optional
// shockwave, a short fire, a crater and an optional darkening of the scene.
#include <cstdint>

#include "dungeon/scene/dung_obj.h"
#include "engine/core/allocator.h"

class EmwPartFXObj;

class DskAvalancheObj : public EmwDungObj, public Vyr::Allocator<DskAvalancheObj, 32, 4, DskAvalancheObj> {
  VYR_DECLARE_CLASS(DskAvalancheObj)
 public:
  enum State : int32_t { STATE_STARTED = 1, STATE_LANDED = 2 };
  // Kinds 1 and 4 glow on the way down, 2 crumbles on landing, every other kind explodes; 1 leaves
  // no smoke.
  enum Kind : int32_t { KIND_GLOWING = 1, KIND_CRUMBLING = 2, KIND_GLOWING_EXPLODING = 4 };
  static constexpr uint32_t kBoulderSprite = 400;
  static constexpr uint32_t kCraterSprite = 165;
  static constexpr uint32_t kFirstRubbleSprite = 259;
  static constexpr int kRubbleAttempts = 5;
  static constexpr const char* kSmokeEffect = "effects\\meteoric_smoke.vyr";
  static constexpr const char* kCrumbleEffect = "effects\\avalange_crumble_fx.vyr";
  static constexpr const char* kShrapnelSmokeEffect = "effects\\shrapnel_smoke.vyr";

  DskAvalancheObj();

  // Started: the falling sound and the boulder's sprite. Landed: the smoke trail, for every kind
  // but 1.
  void SetState(EmwDungeonBase* scene, int32_t newState);
  // Counts the time up to the landing at 0, then crumbles or explodes and leaves the board.
  bool UpdateObj(float dt, EmwDungeonBase* scene) override;
  void Render(float dt, EmwDungeonBase* scene) override;
  EmwPartFXObj* GetSmoke() const;

  uint32_t sprite = kBoulderSprite;  // of the scene's sprite texture
  float time = 0;                    // seconds; starts negative and lands at 0
  int32_t state = 0;
  int32_t kind = KIND_CRUMBLING;
  bool shockwaveOnImpact = true;
  int32_t shockwaveSize = 4;
  uint8_t shockwaveElement = 1;
  float shockwaveSizeModifier = 0;
  float shockwaveSpeedModifier = 0;
  bool darkenScene = true;
  float darkenFadeIn = 0, darkenFadeOut = 0, darkenStrength = 0;

 private:
  void Crumble(EmwDungeonBase* scene);
  void Explode(EmwDungeonBase* scene);

  Vyr::WeakRef smoke_;
};
