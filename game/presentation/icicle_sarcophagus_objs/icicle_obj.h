#pragma once
#include <cstdint>
#include <vector>

#include "dungeon/objects/visual_objects.h"
#include "engine/anim/hier_mover.h"

// What an icicle asks of the objects linked to it: their own highlight and a flag that it raises
// when that highlight is full.
class DskIcicleLink {
 public:
  virtual ~DskIcicleLink() = default;
  virtual float GetLinkHighlight() = 0;
  virtual void SetLinkedHighlight(bool on) = 0;
};

class DskIcicleObj : public EmwVisualBaseObj {
  VYR_DECLARE_CLASS(DskIcicleObj)
 public:
  static constexpr int kHoverCursorSprite = 103;
  // Phases up to this one stand; any later one breaks the icicle away.
  static constexpr uint8_t kLastStandingPhase = 2;

  DskIcicleObj() = default;

  // Starts the breaking phase (3 or above); the icicle goes after `seconds`.
  void Break(uint8_t breakPhase, float seconds);
  // Links an object whose highlight this icicle passes on; only objects that answer DskIcicleLink
  // are linked.
  bool AddLink(EmwDungObj* object);

  bool UpdateObj(float dt, EmwDungeonBase* scene) override;
  void Render(float dt, EmwDungeonBase* scene) override;
  bool IsDead() override { return phase > kLastStandingPhase; }
  bool IsUsable() override { return phase <= kLastStandingPhase; }

  std::vector<Vyr::WeakRef> links;
  float highlight = 0.0f;
  float removalCountdown = 0.0f;
  uint8_t phase = 0;
};
