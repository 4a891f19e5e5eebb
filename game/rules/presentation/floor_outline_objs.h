#pragma once
// What the shapes outlined on the battle floor share: their fade and life, and the outline's flags
// and radius. They grow in with an overshoot as they fade in and shrink as they fade out.
#include <cstdint>

#include "dungeon/scene/dung_obj.h"
#include "dungeon/scene/dungeon_base.h"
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

namespace DskFloorOutlineObjsShared {

// Floor pass, no floor test on insertion, not scaled by the game speed, and the flags the scene
// keeps for objects that only decorate the floor.
constexpr uint32_t kOutlineFlags = 0x7A040u;
constexpr float kOutlineRadius = 20.0f;

}  // namespace DskFloorOutlineObjsShared
