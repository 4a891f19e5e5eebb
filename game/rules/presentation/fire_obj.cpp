#include "game/rules/presentation/fire_obj.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/scene_view.h"
#include "dungeon/scene/shared_random.h"
#include "engine/anim/easing.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/render/transform.h"

namespace {

Vyr::RefObj* CreateFire() { return new DskFireObj; }

constexpr float kPi = std::numbers::pi_v<float>;
// The light's colour at no intensity and at full intensity.
constexpr uint32_t kDarkLight = 0xFF000000u, kFullLight = 0xFFFFA540u;
// The ring's inner edge, as a share of its outer radius.
constexpr float kInnerEdge = 0.9f;

// 1 at the start of a flare, 0 at its middle and back to 1 at its end.
float FlarePulse(float flare) { return (std::cos(2.0f * kPi * flare - kPi) + 1.0f) * 0.5f; }

Vyr::Color WithAlpha(float alpha, uint32_t rgb) {
  return Vyr::Color(static_cast<uint32_t>(std::clamp(alpha, 0.0f, 255.0f)) << 24 | rgb);
}

}  // namespace

VYR_IMPLEMENT_CLASS(DskFireObj, "DskFireObj", nullptr, &CreateFire, nullptr, nullptr,
                    VYR_BASE(DskFireObj, EmwDungObj))

bool DskFireObj::Covers(float px, float py) const {
  const float dx = px - x, dy = py - y;
  return dx * dx + dy * dy < radius * radius;
}

float DskFireObj::VisibleSize() const {
  float size = radius;
  if (flare > 0)
    size = (radius - flareStartSize) * Vyr::EaseInOutQuad(1.0f - flare) + flareStartSize + FlarePulse(flare) * 15.0f;
  return Vyr::EaseInOutQuad(intensity) * size;
}

bool DskFireObj::UpdateObj(float dt, EmwDungeonBase* scene) {
  age += dt;
  clock += dt;
  if (lifetime >= 0 && age >= lifetime) {
    if (scene && IsInScene()) scene->RemoveDungObj(this, 0.0f);
    return true;
  }
  if (lifetime < 0 || age < lifetime - 1.0f)
    intensity = std::min(intensity + dt, 1.0f);
  else
    intensity = std::max(intensity - dt, 0.0f);
  if (flare > 0) flare -= 1.5f * dt;
  if (light) light->color = Vyr::Color::Lerp(Vyr::Color(kDarkLight), Vyr::Color(kFullLight), intensity);
  SpawnFlames(dt, scene);
  return true;
}

void DskFireObj::SpawnFlames(float dt, EmwDungeonBase* scene) {
  // No new flames in the last two seconds of a timed fire.
  const float size = (lifetime > 0 && lifetime - age < 2.0f) ? 0.0f : VisibleSize();
  spawnCountdown -= dt;
  while (spawnCountdown <= 0 && size > 0) {
    const float dx = size * static_cast<float>(2.0 * EmwRandom::VisualUniform() - 1.0);
    const float dy = size * static_cast<float>(2.0 * EmwRandom::VisualUniform() - 1.0);
    if (dx * dx + dy * dy < size * size && scene && scene->IsPointOnFloor(x + dx, y + dy)) {
      const char* effect = kSmallFlameEffect;
      if (flameCounter <= 0) {
        effect = kFlameEffect;
        flameCounter = 2;
      } else {
        if (flameCounter == 3) effect = kIgnitionEffect;
        --flameCounter;
      }
      scene->AddFxOnPos(effect, x + dx, y + dy);
    }
    spawnCountdown += spawnInterval;
    // Without a positive interval the countdown never climbs back: one attempt per update.
    if (!(spawnInterval > 0)) break;
  }
}

void DskFireObj::RenderBack(float dt, EmwDungeonBase* scene) {
  if (!scene) return;
  const float size = VisibleSize();
  Vyr::Color colour = WithAlpha(intensity * 205.0f, 0xFF8040u);
  if (flare > 0) colour = Vyr::Color::Lerp(colour, WithAlpha(intensity * 255.0f, 0xFFFF80u), FlarePulse(flare));

  // Where the ring stands over floor it comes in quickly; where it does not it fades out faster.
  float outerX[kRingPoints], outerY[kRingPoints];
  for (int i = 0; i < kRingPoints; ++i) {
    const float a = static_cast<float>(i) * kPi / 6.0f;
    outerX[i] = -size * std::sin(a);
    outerY[i] = -size * std::cos(a);
    if (scene->IsPointOnFloor(x + outerX[i], y + outerY[i]))
      visibility[i] = std::min(visibility[i] + 5.0f * dt, 1.0f);
    else
      visibility[i] = std::max(visibility[i] - 10.0f * dt, 0.0f);
  }

  Vyr::Texture* texture = scene->GetSceneTexture();
  if (!texture || kRingSprite >= texture->GetSpriteCount()) return;
  const Vyr::SpriteRecord& sprite = texture->GetSprite(kRingSprite);
  const float v = EmwView::VerticalScale(scene);
  const d3d9::D3DXMATRIX saved = DX8::GetTransform();
  DX8::Translate(x, y / v);
  DX8::Scale(1.0f, 1.0f / v);
  DX8::SetTexture(texture->GetDeviceTexture());
  // Across the band the sprite runs from its left (inner edge) to its right (outer edge); along the
  // ring it alternates between its top and bottom from point to point.
  auto vertices = [&](int i, DX8::Vertex& inner, DX8::Vertex& outer) {
    const uint32_t c = Vyr::Color::ScaleAlpha(colour, visibility[i]).argb;
    const float along = i % 2 == 0 ? sprite.top : sprite.bottom;
    inner = DX8::Vertex{kInnerEdge * outerX[i], kInnerEdge * outerY[i], 0.0f, c, sprite.left, along};
    outer = DX8::Vertex{outerX[i], outerY[i], 0.0f, c, sprite.right, along};
  };
  for (int i = 0; i < kRingPoints; ++i) {
    DX8::Quad quad;
    vertices(i, quad.v[0], quad.v[1]);
    vertices((i + 1) % kRingPoints, quad.v[3], quad.v[2]);
    DX8::AddQuad(quad);
  }
  DX8::SetTransform(saved);
}

bool DskFireObj::IsPointInFire(EmwDungeonBase* scene, Vyr::Point2D<float> point) {
  if (!scene || !scene->HasGrid()) return false;
  // Only the sectors under the square of half-size 500 around the point are searched.
  constexpr float kReach = 500.0f;
  const int x0 = EmwView::ClampSector((point.x - kReach) / EmwDungeonBase::kSectorSize, scene->GetGridWidth());
  const int x1 = EmwView::ClampSector((point.x + kReach) / EmwDungeonBase::kSectorSize, scene->GetGridWidth());
  const int y0 = EmwView::ClampSector((point.y - kReach) / EmwDungeonBase::kSectorSize, scene->GetGridHeight());
  const int y1 = EmwView::ClampSector((point.y + kReach) / EmwDungeonBase::kSectorSize, scene->GetGridHeight());
  for (int cx = x0; cx <= x1; ++cx)
    for (int cy = y0; cy <= y1; ++cy)
      for (EmwDungObj* object = scene->GetCell(cx, cy)->objects; object; object = object->nextInCell) {
        auto* fire = Vyr::Cast<DskFireObj>(object);
        if (!fire) continue;
        const float dx = fire->x - point.x, dy = fire->y - point.y;
        if (dx * dx + dy * dy <= kReach * kReach && fire->Covers(point.x, point.y)) return true;
      }
  return false;
}
