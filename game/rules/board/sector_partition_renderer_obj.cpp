/*
 * Draws the floor's division into sectors, each with an inner disc piece (part 0) and an outer
 * band (part 1). UpdateObj advances how far each sector has appeared and fades the flashes; Render
 * turns those values into offset, opacity and the share of vertices drawn. Fills, outlines and
 * flashes all share the index 2 * sector + part. BuildGeometry bakes the sector colours into the
 * vertices and rebuilds only when the sector count changes, so SetSectorColor has to come before
 * the build.
 */
#include "game/rules/board/sector_partition_renderer_obj.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/device_texture.h"
#include "engine/render/graphics.h"
#include "engine/render/primitives.h"
#include "engine/render/render_state.h"
#include "engine/render/transform.h"
#include "game/rules/board/dungeon.h"

namespace {
Vyr::RefObj* MakeRenderer() { return new DskSectorPartitionRendererObj(); }

constexpr float kPi = std::numbers::pi_v<float>;
// The parts are built from arcs of 20 degrees.
constexpr float kArcStep = 0.34906587f;
// Sectors of a partition stand this far apart.
constexpr float kSectorGap = 5.0f;
constexpr int32_t kBlendNormal = 1, kBlendAdd = 2;
constexpr int32_t kColorModulate = 1, kColorModulateConstant = 3;

struct PartShape {
  float inner, outer;
};
// A sector's inner piece is the disc up to the ring boundary, its outer piece the band beyond it, 10 units apart.
constexpr PartShape kParts[2] = {{0.0f, 365.0f}, {375.0f, 750.0f}};

// Replaces the alpha byte, capping it at 255 so that a larger value cannot spill out of the byte.
uint32_t WithAlpha(uint32_t color, uint32_t alpha) { return (color & 0x00FFFFFFu) | std::min(alpha, 255u) << 24; }
}  // namespace

VYR_IMPLEMENT_CLASS(DskSectorPartitionRendererObj, "DskSectorPartitionRendererObj", nullptr, &MakeRenderer, nullptr,
                    nullptr, VYR_BASE(DskSectorPartitionRendererObj, EmwDungObj))

DskSectorPartitionRendererObj::DskSectorPartitionRendererObj() {
  radius = 20.0f;
  flags = 0x6A040;
}

void DskSectorPartitionRendererObj::SetSectorColor(uint32_t sector, uint32_t color) {
  const Vyr::Color c(color);
  uint32_t display;
  // The given colour only selects one of three display colours by its strongest channel:
  // 0xFFA43E3E becomes 0xFFAC6E66. A tie for the strongest channel falls through to the last one.
  if (c.g() < c.r() && c.b() < c.r())
    display = 0xFFAC6E66;
  else if (c.r() < c.g() && c.b() < c.g())
    display = 0xFF6EAC66;
  else
    display = 0xFF6692AC;
  if (sectorColors.size() <= sector) sectorColors.resize(sector + 1, kDefaultColor);
  sectorColors[sector] = display;
}

DskSectorPartitionRendererObj::SectorState& DskSectorPartitionRendererObj::GetSectorState(uint32_t sector) {
  // Asking for a sector creates its state. Growing the list can move it, so a reference from an
  // earlier call must not be kept across a call for a higher sector.
  if (sectorStates.size() <= sector) sectorStates.resize(sector + 1);
  return sectorStates[sector];
}

void DskSectorPartitionRendererObj::SetFlash(uint32_t sector, uint32_t part, float value) {
  if (sector >= kMaxSectors || part > 1) return;
  flashes[2 * sector + part] = value;
}

bool DskSectorPartitionRendererObj::UpdateObj(float dt, EmwDungeonBase*) {
  time += dt;
  for (size_t k = 0; k < sectorStates.size(); ++k) {
    SectorState& s = sectorStates[k];
    const float old = s.appear;
    // Speed is the share per second in both directions: at speed 2 a sector appears or vanishes in
    // half a second.
    s.appear = std::clamp(s.shown ? old + s.speed * dt : old - s.speed * dt, 0.0f, 1.0f);
    // Fires once, on the update that crosses the half while rising. At a decay of 3 per second the
    // value 1.5 lasts half a second, and the loop below already takes the first step off it.
    if (old < 0.5f && s.appear >= 0.5f) SetFlash(static_cast<uint32_t>(k), 0, 1.5f);
  }
  for (float& flash : flashes) flash = std::max(flash - 3.0f * dt, 0.0f);
  return true;
}

uint32_t DskSectorPartitionRendererObj::SectorColor(uint32_t sector) const {
  return sector < sectorColors.size() ? sectorColors[sector] : kDefaultColor;
}

float DskSectorPartitionRendererObj::MiddleAngle(uint32_t sector, uint32_t count) {
  const float span = 2.0f * kPi / static_cast<float>(count);
  // Sector 0 begins at 90 degrees. With four sectors its middle is at 135 degrees. The count must
  // be at least 1.
  return kPi / 2.0f + (static_cast<float>(sector) + 0.5f) * span;
}

void DskSectorPartitionRendererObj::BuildGeometry(DskDungeon* arena) {
  const uint32_t n = std::min<uint32_t>(arena->GetSpace().GetSectorCount(), kMaxSectors);
  uint32_t built = 0;
  for (int d = 0; d < kMaxSectors; ++d)
    if (!fill_[2 * d].empty()) ++built;
  // A filled disc list marks a sector as built. A changed centre, scale or colour does not cause a
  // rebuild.
  if (built == n) return;
  for (auto& list : fill_) list.clear();
  for (auto& list : outline_) list.clear();
  ++geometryBuilds_;
  const float s = arena->verticalScale;
  const float span = 2.0f * kPi / static_cast<float>(std::max<uint32_t>(n, 1));
  for (uint32_t d = 0; d < n; ++d) {
    const float start = kPi / 2.0f + static_cast<float>(d) * span, end = start + span;
    float cx = arena->GetSpace().GetCentreX(), cy = arena->GetSpace().GetCentreY();
    // Each sector's centre moves outward along its middle angle; a single sector stays centred.
    if (n >= 2) {
      const float middle = MiddleAngle(d, n);
      cx += kSectorGap * std::cos(middle);
      cy += kSectorGap * std::sin(middle);
    }
    std::vector<float> angles;
    // The tolerance keeps rounding from adding a sliver before the end angle. Four sectors span 90
    // degrees each, giving 0, 20, 40, 60, 80 and the end: six angles, five quads.
    for (int k = 0; static_cast<float>(k) * kArcStep < span - 1e-4f; ++k)
      angles.push_back(start + static_cast<float>(k) * kArcStep);
    angles.push_back(end);
    const uint32_t colour = SectorColor(d);
    const uint32_t alpha = colour >> 24;
    for (uint32_t k = 0; k < 2; ++k) {
      // The disc grows from half alpha at the centre to full at its rim, and the band fades from
      // full to nothing at its outer edge.
      const uint32_t innerColour = k == 0 ? WithAlpha(colour, alpha / 2) : colour;
      const uint32_t outerColour = k == 0 ? colour : WithAlpha(colour, 0);
      auto at = [&](float r, float a, uint32_t c) {
        return DX8::Vertex{cx + r * std::cos(a), (cy + r * std::sin(a)) / s, 0.0f, c, 0.0f, 0.0f};
      };
      std::vector<DX8::Vertex>& fill = fill_[2 * d + k];
      for (size_t i = 0; i + 1 < angles.size(); ++i) {
        // Four vertices in this order make one quad, which the drawing code relies on when it
        // casts the list. In the disc the two inner vertices coincide, leaving a triangle.
        fill.push_back(at(kParts[k].inner, angles[i], innerColour));
        fill.push_back(at(kParts[k].outer, angles[i], outerColour));
        fill.push_back(at(kParts[k].outer, angles[i + 1], outerColour));
        fill.push_back(at(kParts[k].inner, angles[i + 1], innerColour));
      }
      // The outline runs along the outer arc of the disc and the inner arc of the band; between
      // sectors it also closes their radial edges.
      std::vector<DX8::Vertex>& line = outline_[2 * d + k];
      const auto inner = [&](size_t i) { return at(kParts[k].inner, angles[i], innerColour); };
      const auto outer = [&](size_t i) { return at(kParts[k].outer, angles[i], outerColour); };
      const size_t last = angles.size() - 1;
      if (k == 0) {
        if (n > 1) line.push_back(inner(0));
        for (size_t i = 0; i <= last; ++i) line.push_back(outer(i));
        if (n > 1) line.push_back(inner(last));
      } else {
        // The band is walked from the last angle to the first, so while a sector appears its two
        // outlines grow from opposite ends.
        if (n > 1) line.push_back(outer(last));
        for (size_t i = last + 1; i-- > 0;) line.push_back(inner(i));
        if (n > 1) line.push_back(outer(0));
      }
    }
  }
}

// Answers true only when no sector is still appearing or flashing, since those change the picture
// with time. The build count in the key tells rebuilt geometry from the old.
bool DskSectorPartitionRendererObj::KeySteadyPicture(DskDungeon* arena, EmwHeldPicture::Key& key) {
  BuildGeometry(arena);
  const uint32_t n = std::min<uint32_t>(arena->GetSpace().GetSectorCount(), kMaxSectors);
  for (uint32_t i = 0; i < n; ++i) {
    if (GetSectorState(i).appear < 1.0f) return false;
    if (flashes[2 * i] > 0.0f || flashes[2 * i + 1] > 0.0f) return false;
  }
  key.Add(this);
  key.Add(uint64_t(n));
  key.Add(white_ ? static_cast<const void*>(white_->GetDeviceTexture()) : nullptr);
  key.Add(uint64_t(geometryBuilds_));
  return true;
}

void DskSectorPartitionRendererObj::Render(float, EmwDungeonBase* scene) {
  auto* arena = Vyr::Cast<DskDungeon>(scene);
  if (!arena) return;
  BuildGeometry(arena);
  if (!white_ && DX8::IsDeviceUsable()) {
    Vyr::StrongRef<Vyr::Texture> white(new Vyr::Texture("sector partition"));
    // Kept only when both creation and filling succeed; otherwise the next Render tries again.
    if (white->CreateEmpty(1, 1) && DX8::FillRectTexture(white->GetDeviceTexture(), 1, 1, 0xFFFFFFFFu)) white_ = white;
  }
  d3d9::IDirect3DBaseTexture9* const previousTexture = DX8::GraphicsState.currentTexture;
  DX8::SetTexture(white_ ? white_->GetDeviceTexture() : nullptr);
  const uint32_t n = std::min<uint32_t>(arena->GetSpace().GetSectorCount(), kMaxSectors);
  for (uint32_t i = 0; i < n; ++i) {
    DrawSectorPart(arena, i, 0);
    DrawSectorPart(arena, i, 1);
  }
  DX8::SetColorOperation(kColorModulate);
  DX8::SetConstantColor(0xFFFFFFFFu);
  DX8::SetTexture(previousTexture);
}

void DskSectorPartitionRendererObj::DrawSectorPart(DskDungeon* arena, uint32_t sector, uint32_t part) {
  const std::vector<DX8::Vertex>& fill = fill_[2 * sector + part];
  const std::vector<DX8::Vertex>& line = outline_[2 * sector + part];
  const float t = std::clamp(GetSectorState(sector).appear, 0.0f, 1.0f);
  // A cubic ease that starts fast and slows down: t = 0.5 gives e = 0.875. The disc is then 6.25
  // units out and the band 12.5.
  const float u = t - 1.0f, e = u * u * u + 1.0f;
  const uint32_t n = std::min<uint32_t>(arena->GetSpace().GetSectorCount(), kMaxSectors);
  const d3d9::D3DXMATRIX saved = DX8::GetTransform();
  if (t < 1.0f) {
    // The part slides in from further out, the band after the disc.
    const float f = static_cast<float>(part + 1) * 50.0f * (1.0f - e);
    const float s = arena->verticalScale;
    // A full circle has no side to slide in from, so it shrinks to size around its centre instead.
    // The centre's y is divided by the scale because the vertices' y is too.
    if (n == 1) {
      const float cx = arena->GetSpace().GetCentreX(), cy = arena->GetSpace().GetCentreY() / s;
      const float k = 1.0f + f / 370.0f;
      DX8::Translate(cx, cy);
      DX8::Scale(k, k);
      DX8::Translate(-cx, -cy);
    } else {
      const float middle = MiddleAngle(sector, n);
      DX8::Translate(f * std::cos(middle), f * std::sin(middle) / s);
    }
  }
  DX8::SetColorOperation(kColorModulateConstant);
  DX8::SetConstantColor(WithAlpha(0xFFFFFFFFu, static_cast<uint32_t>(std::floor(e * 255.0f * 0.3f))));
  // Only whole quads are drawn, so the fill sweeps along the arc: of five quads, t = 0.5 draws
  // two.
  const auto quads = static_cast<uint32_t>(std::floor(static_cast<float>(fill.size() / 4) * t));
  if (quads > 0) DX8::AddQuads(reinterpret_cast<const DX8::Quad*>(fill.data()), quads);
  const auto points = static_cast<int32_t>(std::floor(static_cast<float>(line.size()) * t));
  Vyr::DrawFadingPolyline(line.data(), points, 1.0f);

  // Flash values of 2 and above give full strength; 1.5 gives 0.75. The flash is drawn only once
  // the sector has fully appeared, though it decays before that as well.
  const float h = std::min(1.0f, flashes[2 * sector + part] * 0.5f);
  if (t >= 1.0f && h > 0.0f) {
    const uint32_t colour = SectorColor(sector);
    const float alpha = static_cast<float>(colour >> 24);
    DX8::SetBlendMode(kBlendAdd);
    DX8::SetConstantColor(WithAlpha(colour, static_cast<uint32_t>(std::floor(h * 0.5f * alpha))));
    DX8::AddQuads(reinterpret_cast<const DX8::Quad*>(fill.data()), static_cast<uint32_t>(fill.size() / 4));
    // Swings between 0.5 and 1.5 once per second. The product can pass 255, where WithAlpha caps
    // it.
    const float pulse = (std::sin(2.0f * kPi * time - kPi) + 1.0f) / 2.0f + 0.5f;
    DX8::SetConstantColor(WithAlpha(colour, static_cast<uint32_t>(pulse * h * alpha)));
    Vyr::DrawFadingPolyline(line.data(), static_cast<int32_t>(line.size()), 1.5f);
    Vyr::DrawFadingPolyline(line.data(), static_cast<int32_t>(line.size()), -1.5f);
    DX8::SetBlendMode(kBlendNormal);
  }
  // Undoes the slide or scaling, which would otherwise carry over into the next part drawn.
  DX8::SetTransform(saved);
}
