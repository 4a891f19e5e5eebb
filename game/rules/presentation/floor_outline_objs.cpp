#include "game/rules/presentation/floor_outline_objs.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "dungeon/scene/dungeon_scene.h"
#include "engine/anim/easing.h"
#include "engine/render/render_state.h"
#include "game/rules/board/dungeon.h"

namespace {
Vyr::RefObj* CreateCircle() { return new DskCircleRendererObj; }
Vyr::RefObj* CreateCone() { return new DskConeRendererObj; }

// Floor pass, no floor test on insertion, not scaled by the game speed, and the flags the scene
// keeps for objects that only decorate the floor.
constexpr uint32_t kOutlineFlags = 0x7A040u;
constexpr float kOutlineRadius = 20.0f;
// The circle's ring reaches this far on either side of its radius.
constexpr float kCircleBand = 7.0f;
constexpr int32_t kBlendNormal = 1, kBlendAdd = 2;
}  // namespace

VYR_IMPLEMENT_CLASS(DskCircleRendererObj, "DskCircleRendererObj", nullptr, &CreateCircle, nullptr, nullptr,
                    VYR_BASE(DskCircleRendererObj, EmwDungObj))
VYR_IMPLEMENT_CLASS(DskConeRendererObj, "DskConeRendererObj", nullptr, &CreateCone, nullptr, nullptr,
                    VYR_BASE(DskConeRendererObj, EmwDungObj))

void DskFloorOutlineLife::Update(float dt, EmwDungObj* outline, EmwDungeonBase* scene) {
  if (life >= 0.0f) {
    life -= dt;
    dying = life <= 0.0f;
  }
  if (dying) {
    progress = std::max(0.0f, progress - kFadeRate * dt);
    gone = progress <= 0.0f;
    if (gone && scene && outline->IsInScene()) scene->RemoveDungObj(outline, 0.0f);
    return;
  }
  progress = std::min(1.0f, progress + kFadeRate * dt);
  if (!owner.Get()) life = 0.0f;
}

float DskFloorOutlineLife::Eased() const { return Vyr::EaseBack(progress); }

float DskFloorOutlineLife::Stepped() const { return std::min(1.0f, std::floor(11.0f * progress) / 8.0f); }

uint32_t DskFloorOutlineLife::Faded(Vyr::Color color) const {
  return Vyr::Color::ScaleAlpha(color, std::min(1.0f, 2.0f * progress)).argb;
}

DskCircleRendererObj::DskCircleRendererObj() {
  radius = kOutlineRadius;
  flags = kOutlineFlags;
}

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
  if (!arena) return;
  arena->DrawRing((circleRadius - kCircleBand) * fade.Stepped(), (circleRadius + kCircleBand) * fade.Eased(),
                  fade.Faded(color), centreX, centreY);
}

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
  const float eased = fade.Eased(), angle = width * fade.Stepped();
  const uint32_t faded = fade.Faded(color);
  const Vyr::Point2D<float> apex(apexX, apexY), direction(directionX, directionY);
  if (innerRadius <= 0.0f)
    arena->DrawCone(faded, apex, direction, outerRadius * eased, angle);
  else
    arena->DrawRingSector(faded, apex, direction, innerRadius * eased, outerRadius * eased, angle);
  DX8::SetBlendMode(kBlendNormal);
}

Vyr::StrongRef<DskConeRendererObj> DskConeRendererObj::CreateForSubsector(DskDungeon* dungeon, int32_t sector,
                                                                          int ring) {
  if (!dungeon || sector < 0 || ring < 0 || ring > 1) return {};
  const DskDungeonSpace& space = dungeon->GetSpace();
  const uint32_t count = space.GetSectorCount();
  if (count == 0) return {};
  constexpr float kPi = std::numbers::pi_v<float>;
  const float angle = 2.0f * kPi / static_cast<float>(count);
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
