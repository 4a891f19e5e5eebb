/*
 * Draws a ring on the battle floor, with its strength and width driven by the shared fade object.
 * UpdateObj advances that fade and RenderFloor reads it.
 */
#include "game/rules/presentation/circle_renderer_obj.h"

#include "dungeon/scene/dungeon_base.h"
#include "game/rules/board/dungeon.h"

using namespace DskFloorOutlineObjsShared;

namespace {
Vyr::RefObj* CreateCircle() { return new DskCircleRendererObj; }
// The circle's ring reaches this far on either side of its radius.
constexpr float kCircleBand = 7.0f;
}  // namespace

VYR_IMPLEMENT_CLASS(DskCircleRendererObj, "DskCircleRendererObj", nullptr, &CreateCircle, nullptr, nullptr,
                    VYR_BASE(DskCircleRendererObj, EmwDungObj))

DskCircleRendererObj::DskCircleRendererObj() {
  radius = kOutlineRadius;
  flags = kOutlineFlags;
}

// The centre is stored apart from the object's position, so calling SetPos alone leaves the ring
// where it was.
void DskCircleRendererObj::SetCentre(float px, float py) {
  SetPos(px, py);
  centreX = px;
  centreY = py;
}

bool DskCircleRendererObj::UpdateObj(float dt, EmwDungeonBase* scene) {
  fade.Update(dt, this, scene);
  return true;
}

void DskCircleRendererObj::RenderFloor(float, EmwDungeonBase* scene) {
  auto* arena = Vyr::Cast<DskDungeon>(scene);
  // Only a DskDungeon can draw the ring; in another scene nothing appears.
  if (!arena) return;
  // With a radius of 100 and both fade factors at 1, the ring runs from 93 to 107.
  arena->DrawRing((circleRadius - kCircleBand) * fade.Stepped(), (circleRadius + kCircleBand) * fade.Eased(),
                  fade.Faded(color), centreX, centreY);
}
