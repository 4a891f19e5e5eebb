#pragma once
// The icicle prop of the battle board, drawn from its hierarchy: it brightens while it may be
// highlighted, breaks away after a countdown and passes a full highlight on to the objects linked to it.
#include <cstdint>
#include <vector>

#include "dungeon/objects/visual_base_obj.h"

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
