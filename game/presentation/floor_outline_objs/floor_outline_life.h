#pragma once
#include <cstdint>

#include "dungeon/scene/dung_obj.h"
#include "engine/core/geometry.h"

// The fade and life shared by the floor outlines.
struct DskFloorOutlineLife {
  // Fade in and out take a third of a second.
  static constexpr float kFadeRate = 3.0f;

  // One update of `outline`: counts the life down, fades, and removes the outline from the scene once
  // faded out; an outline whose owner is gone starts dying at its next update.
  void Update(float dt, EmwDungObj* outline, EmwDungeonBase* scene);

  // The reach of the shape: an ease-out with overshoot of the progress.
  float Eased() const;
  // The part of the arc drawn: in eight steps, complete at 8/11 of the fade.
  float Stepped() const;
  // The colour with its alpha scaled by the fade (full from half way).
  uint32_t Faded(Vyr::Color color) const;

  // Whoever the outline shows something for; the outline never keeps it alive.
  Vyr::WeakRef owner;
  // Seconds left; negative: as long as the owner lives. Set to 0 to end the outline.
  float life = -1.0f;
  // 0 hidden to 1 fully shown.
  float progress = 0.0f;
  bool dying = false;
  bool gone = false;
};
