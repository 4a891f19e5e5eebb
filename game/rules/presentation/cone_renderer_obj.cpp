/*
 * Draws a fading cone or ring sector on the dungeon floor. The fade object holds the progress: the
 * update advances it, and the floor pass reads it for radii, opening angle and colour.
 * CreateForSubsector fills in the geometry from the arena space and leaves inserting the object to
 * its caller.
 */
#include "game/rules/presentation/cone_renderer_obj.h"

#include <cmath>
#include <numbers>

#include "dungeon/scene/dungeon_base.h"
#include "engine/render/render_state.h"
#include "game/rules/board/dungeon.h"

using namespace DskFloorOutlineObjsShared;

namespace {
Vyr::RefObj* CreateCone() { return new DskConeRendererObj; }
constexpr int32_t kBlendNormal = 1, kBlendAdd = 2;
}  // namespace

VYR_IMPLEMENT_CLASS(DskConeRendererObj, "DskConeRendererObj", nullptr, &CreateCone, nullptr, nullptr,
                    VYR_BASE(DskConeRendererObj, EmwDungObj))

DskConeRendererObj::DskConeRendererObj() {
  radius = kOutlineRadius;
  flags = kOutlineFlags;
}

void DskConeRendererObj::SetApex(float px, float py) {
  SetPos(px, py);
  apexX = px;
  apexY = py;
}

bool DskConeRendererObj::UpdateObj(float dt, EmwDungeonBase* scene) {
  fade.Update(dt, this, scene);
  return true;
}

void DskConeRendererObj::RenderFloor(float, EmwDungeonBase* scene) {
  auto* arena = Vyr::Cast<DskDungeon>(scene);
  if (!arena) return;
  DX8::SetBlendMode(additive ? kBlendAdd : kBlendNormal);
  // The two fade curves act apart: the eased one scales the radii, the stepped one the opening
  // angle, so the shape can grow outwards and open at different rates.
  const float eased = fade.Eased(), angle = width * fade.Stepped();
  const uint32_t faded = fade.Faded(color);
  const Vyr::Point2D<float> apex(apexX, apexY), direction(directionX, directionY);
  if (innerRadius <= 0.0f)
    arena->DrawCone(faded, apex, direction, outerRadius * eased, angle);
  else
    arena->DrawRingSector(faded, apex, direction, innerRadius * eased, outerRadius * eased, angle);
  // Blend mode is shared render state, so an additive cone must put the normal mode back for later
  // drawing.
  DX8::SetBlendMode(kBlendNormal);
}

Vyr::StrongRef<DskConeRendererObj> DskConeRendererObj::CreateForSubsector(DskDungeon* dungeon, int32_t sector,
                                                                          int ring) {
  // The ring indexes kRingRadii, so it is checked before any lookup.
  if (!dungeon || sector < 0 || ring < 0 || ring > 1) return {};
  const DskDungeonSpace& space = dungeon->GetSpace();
  const uint32_t count = space.GetSectorCount();
  if (count == 0) return {};
  constexpr float kPi = std::numbers::pi_v<float>;
  const float angle = 2.0f * kPi / static_cast<float>(count);
  // Sectors count from a quarter turn onwards, and half a sector more gives the middle. With 12
  // sectors, sector 0 covers 90 to 120 degrees and points along 105.
  const float middle = static_cast<float>(sector) * angle + kPi / 2.0f + angle / 2.0f;
  Vyr::StrongRef<DskConeRendererObj> cone(new DskConeRendererObj);
  cone->SetApex(space.GetCentreX(), space.GetCentreY());
  cone->width = angle;
  cone->innerRadius = DskDungeonSpace::kRingRadii[ring][0];
  cone->outerRadius = DskDungeonSpace::kRingRadii[ring][1];
  cone->directionX = std::cos(middle);
  cone->directionY = std::sin(middle);
  cone->color = Vyr::Color(kAreaColor);
  return cone;
}
