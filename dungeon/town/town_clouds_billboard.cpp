/*
 * Draws the night sky of the town in layers: a haze grid, a fog tint, the moon, drifting clouds, a
 * second haze grid and the moon's glow. AttachToFrames loads the textures, lays out both grids and
 * fills the sky with clouds. Update scrolls the haze and moves the clouds, replacing those that
 * leave on the right, while Render colours the grids afresh and draws. Drawing the clouds also
 * records which points of the moon they cover, and GetMoonVisibility reads that record, so its
 * answer dates from the latest drawing.
 */
#include "dungeon/town/town_clouds_billboard.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "dungeon/town/town.h"
#include "dungeon/town/town_volumetric.h"
#include "engine/core/property.h"
#include "engine/fx/perlin_noise.h"
#include "engine/render/polygon_texture.h"
#include "engine/render/primitives.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/render/transform.h"
#include "engine/storage/basic_serializator.h"
#include "engine/storage/serializator.h"

void EmwTownCloudsBillboard::RegisterProperties(Vyr::CppClass* cls) {
  using T = EmwTownCloudsBillboard;
  EmwTownBillboard::RegisterFrames(cls);
  cls->AddValueProperty(new Vyr::GetSetMemberProp<T, float>("Moon visibility", Vyr::ValueProperty::FLAG_READ_ONLY,
                                                             [](T& t) { return t.GetMoonVisibility(); }));
  Vyr::AddMemberField(cls, "Curve offset", &T::curveOffset);
  Vyr::AddMemberField(cls, "RenderClouds", &T::renderClouds);
  Vyr::AddMemberField(cls, "RenderHaze 1", &T::renderHaze1);
  Vyr::AddMemberField(cls, "RenderHaze 2", &T::renderHaze2);
  Vyr::AddMemberField(cls, "RenderMoon", &T::renderMoon);
  Vyr::AddMemberField(cls, "Moon Halo size", &T::moonHaloSize);
  Vyr::AddMemberField(cls, "Moon Falloff size", &T::moonFalloffSize);
  Vyr::AddMemberField(cls, "Moon Position", &T::moonPosition);
  Vyr::AddMemberField(cls, "Cloud Speed Normal", &T::cloudSpeedNormal);
  Vyr::AddMemberField(cls, "Cloud Speed Hurricane", &T::cloudSpeedHurricane);
  Vyr::AddMemberField(cls, "Cloud Speed Variation", &T::cloudSpeedVariation);
  for (int i = 0; i < 4; ++i) {
    const std::string corner = std::to_string(i + 1);
    // The lambdas take i by value because they are called long after this loop has ended.
    cls->AddValueProperty(new Vyr::GetSetMemberProp<T, Vyr::Color>(
        "Haze 1\\Color 1 " + corner, 0, [i](T& t) { return Vyr::Color(t.haze1Colours[i]); },
        [i](T& t, const Vyr::Color& c) { t.haze1Colours[i] = c.argb; }));
  }
  for (int i = 0; i < 4; ++i) {
    const std::string corner = std::to_string(i + 1);
    cls->AddValueProperty(new Vyr::GetSetMemberProp<T, Vyr::Color>(
        "Haze 2\\Color 2 " + corner, 0, [i](T& t) { return Vyr::Color(t.haze2Colours[i]); },
        [i](T& t, const Vyr::Color& c) { t.haze2Colours[i] = c.argb; }));
  }
}

namespace {

// Channel by channel from a to b by t, each channel truncated to a byte.
uint32_t BlendTruncated(uint32_t a, uint32_t b, float t) {
  uint32_t out = 0;
  // Shifting binds tighter than masking, so each pass isolates one byte. Halfway from 0 to 255
  // gives 127, as the fraction is dropped, and the clamp holds the result in a byte even when t
  // lies outside 0 to 1.
  for (int shift = 0; shift < 32; shift += 8) {
    const float ca = float(a >> shift & 255u), cb = float(b >> shift & 255u);
    out |= (uint32_t(std::clamp(ca + (cb - ca) * t, 0.0f, 255.0f)) & 255u) << shift;
  }
  return out;
}

}  // namespace

VYR_CLASS(EmwTownCloudsBillboard, EmwTownBillboard)
VYR_BUILDABLE_FROM_STREAMS(EmwTownCloudsBillboard)

EmwTownCloudsBillboard::EmwTownCloudsBillboard(std::string name) : EmwTownBillboard(std::move(name)) {}

EmwTownCloudsBillboard::~EmwTownCloudsBillboard() = default;

bool EmwTownCloudsBillboard::Serialize(Vyr::ObjectSerializator* s) {
  if (!EmwTownBillboard::Serialize(s)) return false;
  // A version byte of its own follows the base class data, and any other value fails the load. The
  // order of colours and speeds below is the stream layout, so changing it calls for a new
  // version.
  uint8_t version = kVersion;
  if (!s->SerializeBytes(&version, 1) || version != kVersion) return false;
  return s->Serialize32(haze1Colours, 4) && s->Serialize32(haze2Colours, 4) &&
         Vyr::SerializeFloats(s, {&cloudSpeedNormal, &cloudSpeedHurricane, &cloudSpeedVariation});
}

void EmwTownCloudsBillboard::AfterLoad() {
  EmwTownBillboard::AfterLoad();
  ClaimInstance(this);
}

float EmwTownCloudsBillboard::Uniform() {
  return static_cast<float>(static_cast<double>(random_.Next()) * 0x1p-32);
}

// The order matters: SpawnClouds reads polygon sizes from the texture, positions from the base
// class and numbers from random_, so loading, attaching and seeding come first.
void EmwTownCloudsBillboard::AttachToFrames() {
  EmwTownBillboard::AttachToFrames();
  if (!hazeTexture_) {
    Vyr::Texture* haze = Vyr::TextureManager::Get()->GetTexture(kHazeTexture, true);
    hazeTexture_ = haze;
    if (haze) haze->Release();
  }
  LoadPolygonTexture(kPolygonFile);
  if (Vyr::PolygonTexture* texture = polygonTexture_.Get(); texture && kMoonPolygon < texture->GetPolygonCount()) {
    const Vyr::PolygonTextureRecord& moon = texture->GetPolygon(kMoonPolygon);
    // The bounds are inclusive and the halving is in integers: top 0 and bottom 100 give 101 / 2 =
    // 50.
    moonHalfHeight = float((moon.bottom - moon.top + 1) / 2);
  }
  // The clouds' own generator starts from the town's: the town draws nothing from the game's.
  random_.seed(town_ ? town_->NextDraw() % 10000 : 5489u);
  BuildGrids();
  // Attaching again starts a new sky instead of adding to the old one.
  clouds_.clear();
  SpawnClouds(kCloudCount, true);
}

// Vertices are stored column by column, at i * kRows + j, and ColourGrids and DrawHaze index them
// the same way. Row 0 is the top edge. Building again also resets the scroll that Update has added
// to u.
void EmwTownCloudsBillboard::BuildGrids() {
  const float bx = position_.x, by = position_.y, w = width, h = height;
  for (int i = 0; i < kColumns; ++i)
    for (int j = 0; j < kRows; ++j) {
      const float f = float(i) * 0.11111111f, l = float(j) * 0.25f;
      const float x = (bx - w / 2) + w * f;
      const float a = by + h / 2 - (h / 4) * float(j);
      // Bends the rows into an arc that is flat at both sides and grows downwards: nothing on the
      // top row, and on the row at l = 1 nearly half of curveOffset near the middle.
      const float y = a + 2 * f * (1 - f) * l * curveOffset;
      // The first grid uses the upper half of the texture's v range and the second grid the lower
      // half.
      haze1_[i * kRows + j] = {x, y, 0, 0xFFFFFFFFu, f, 0.5f * l};
      haze2_[i * kRows + j] = {x, y, 0, 0xFFFFFFFFu, f, 0.5f + 0.5f * l};
    }
}

void EmwTownCloudsBillboard::SpawnClouds(int n, bool spread) {
  Vyr::PolygonTexture* texture = polygonTexture_.Get();
  const float spacing = width / float(n);
  for (int k = 0; k < n; ++k) {
    auto cloud = std::make_unique<Cloud>();
    const float d = Uniform();
    // The draw d sets the scale from 10 at d = 0 down to 5 at d = 1, and is used again below, so
    // smaller clouds stray further from their base height.
    cloud->scale = (1 - d) * 5 + 5;
    uint32_t r = random_.Next();
    while (r % 11 == 0) r = random_.Next();
    // Multiples of 11 were drawn again above, so the remainder is 1 to 10 and the polygon 6 to 15.
    cloud->polygon = static_cast<uint8_t>(5 + r % 11);
    cloud->baseHeight = position_.y + Uniform() * height / 2;
    float pw = 0, ph = 0, pivotX = 0;
    if (texture && cloud->polygon < texture->GetPolygonCount()) {
      const Vyr::PolygonTextureRecord& p = texture->GetPolygon(cloud->polygon);
      pw = float(p.right - p.left + 1), ph = float(p.bottom - p.top + 1), pivotX = float(p.halfWidth);
    }
    cloud->extent = pw * cloud->scale - pivotX;
    // A cloud starts a full scaled width left of the left edge. With spread, cloud k is moved on
    // by k spacings: four clouds over a width of 2000 stand 500 apart.
    cloud->position.x = position_.x - width / 2 - pw * cloud->scale + (spread ? float(k) * spacing : 0.0f);
    cloud->phase = Uniform() * 2 * std::numbers::pi_v<float>;
    cloud->position.y = cloud->baseHeight + std::sin(cloud->phase) * curveOffset * d;
    cloud->size = ph * cloud->scale;
    cloud->previous = {cloud->position.x, cloud->position.y, cloud->size};
    clouds_.push_back(std::move(cloud));
  }
  // DrawClouds goes through the list in order, so larger clouds are painted over smaller ones.
  std::stable_sort(clouds_.begin(), clouds_.end(),
                   [](const std::unique_ptr<Cloud>& a, const std::unique_ptr<Cloud>& b) { return a->size < b->size; });
}

float EmwTownCloudsBillboard::CloudSpeed(const Cloud& cloud) const {
  const float wind = town_ ? town_->HurricaneFactor() : 0.0f;
  // Bigger clouds drift faster, up to the full variation at size 3000. With speeds 10 and 50, a
  // hurricane factor of 0.5, a variation of 20 and size 1500, the result is 10 + 20 + 10 = 40.
  const float extra = std::clamp(cloud.size / 3000.0f * cloudSpeedVariation, 0.0f, cloudSpeedVariation);
  return cloudSpeedNormal + wind * (cloudSpeedHurricane - cloudSpeedNormal) + extra;
}

float EmwTownCloudsBillboard::GetMoonVisibility() const {
  // Each covered point, the centre included, takes off 0.2: the centre and two edges leave 0.4.
  // The final max absorbs a rounding error below zero.
  float visibility = moonCovered_[MOON_CENTRE] ? 0.8f : 1.0f;
  for (int i = MOON_LEFT; i < MOON_POINTS; ++i)
    if (moonCovered_[i]) visibility -= 0.2f;
  return std::max(visibility, 0.0f);
}

int EmwTownCloudsBillboard::Update(float dt, float factor) {
  const int result = EmwTownBillboard::Update(dt, factor);
  if (!town_) return 1;
  windPhase += dt;
  const float scroll = dt * town_->windSpeed;
  // The second grid scrolls twice as fast as the first.
  for (DX8::Vertex& v : haze1_) v.u -= scroll / 400.0f;
  for (DX8::Vertex& v : haze2_) v.u -= scroll / 200.0f;
  // The clouds of the update's start; one spawned on the way moves from the next update on.
  std::vector<Cloud*> moving;
  moving.reserve(clouds_.size());
  // These plain pointers stay valid while SpawnClouds grows and sorts clouds_, since the list
  // moves the owning pointers and not the clouds themselves.
  for (const std::unique_ptr<Cloud>& cloud : clouds_) moving.push_back(cloud.get());
  const float rightEdge = position_.x + width / 2;
  for (Cloud* cloud : moving) {
    cloud->age += dt;
    cloud->position.x += CloudSpeed(*cloud) * dt;
    if (cloud->position.x + moonDisplacement.x - cloud->extent > rightEdge) {
      // This destroys the cloud, so the loop must go on without touching it again. The replacement
      // enters from the left.
      std::erase_if(clouds_, [cloud](const std::unique_ptr<Cloud>& c) { return c.get() == cloud; });
      SpawnClouds(1, false);
      continue;
    }
    cloud->previous = {cloud->position.x, cloud->position.y, cloud->size};
    // Half a turn together with the negated y scale in DrawClouds comes out as a left-to-right
    // mirror image.
    cloud->rotation = -std::numbers::pi_v<float>;
  }
  return result;
}

void EmwTownCloudsBillboard::ColourGrids() {
  for (int i = 0; i < kColumns; ++i)
    for (int j = 0; j < kRows; ++j) {
      const float f = float(i) / 9.0f, l = float(j) / 4.0f;
      // The arrays decay to pointers inside the pairs, so the writes reach the member grids and
      // not copies. Colours 0 and 1 are the top left and right corners, 2 and 3 the bottom ones.
      for (auto [grid, colours] : {std::pair{haze1_, haze1Colours}, std::pair{haze2_, haze2Colours}}) {
        const uint32_t top = BlendTruncated(colours[0], colours[1], f);
        const uint32_t bottom = BlendTruncated(colours[2], colours[3], f);
        grid[i * kRows + j].color = BlendTruncated(top, bottom, l);
      }
    }
  const float halo = moonHaloSize * width, falloff = moonFalloffSize * width;
  // Cuts a hole around the moon in the first haze, clear within the halo and fading in up to the
  // falloff: with halo 100, falloff 300 and distance 200, half the alpha stays. The colours were
  // just written anew, so the cut does not build up over frames. If falloff is not above halo, the
  // ramp and its division are not reached.
  for (DX8::Vertex& v : haze1_) {
    const float d = std::hypot(v.x - moonPosition.x, v.y - moonPosition.y);
    uint32_t alpha = v.color >> 24;
    if (d < halo)
      alpha = 0;
    else if (d < falloff)
      alpha = uint32_t(float(alpha) * (d - halo) / (falloff - halo));
    v.color = (v.color & 0x00FFFFFFu) | (alpha & 255u) << 24;
  }
}

// The caller must have checked hazeTexture_ and its device texture.
void EmwTownCloudsBillboard::DrawHaze(const DX8::Vertex (&grid)[kColumns * kRows]) {
  EmwTown::BatchQuads(true);
  DX8::SetTexture(hazeTexture_->GetDeviceTexture());
  for (int column = 1; column < kColumns; ++column)
    for (int row = 0; row + 1 < kRows; ++row) {
      const DX8::Quad quad{{grid[(column - 1) * kRows + row], grid[column * kRows + row],
                            grid[column * kRows + row + 1], grid[(column - 1) * kRows + row + 1]}};
      DX8::AddQuad(quad);
    }
}

void EmwTownCloudsBillboard::DrawClouds() {
  Vyr::PolygonTexture* texture = polygonTexture_.Get();
  const uint32_t lit = Vyr::Color::Lerp(Vyr::Color(0xFFFFFFFFu), Vyr::Color(0xFF000000u), GetFogPower()).argb;
  // The moon's centre and four points on its rim, in the order of the moonCovered_ flags.
  const Vyr::Point2D<float> moonPoints[MOON_POINTS] = {
      moonPosition,
      {moonPosition.x - moonWidth * moonHalfHeight, moonPosition.y},
      {moonPosition.x + moonWidth * moonHalfHeight, moonPosition.y},
      {moonPosition.x, moonPosition.y + moonWidth * moonHalfHeight},
      {moonPosition.x, moonPosition.y - moonWidth * moonHalfHeight},
  };
  EmwTown::BatchQuads(false);
  for (const std::unique_ptr<Cloud>& cloud : clouds_) {
    DX8::SetConstantColor(FogConstant(moonFog));
    const float x = cloud->position.x + moonDisplacement.x, y = cloud->position.y + moonDisplacement.y;
    texture->DrawPolyEx(x, y, cloud->polygon, 0.0f, cloud->rotation, cloud->scale, -cloud->scale, lit);
    // Tests with the same place, rotation and scale as the drawing above. Flags are raised and not
    // lowered here, so the cover of several clouds adds up.
    for (int i = 0; i < MOON_POINTS; ++i)
      if (texture->HitTest(cloud->polygon, int32_t(moonPoints[i].x), int32_t(moonPoints[i].y), x, y, cloud->rotation,
                           cloud->scale, -cloud->scale))
        moonCovered_[i] = true;
  }
}

void EmwTownCloudsBillboard::DrawMoonGlow() {
  const EmwTownVolumetric* volumetric = EmwTownVolumetric::Instance();
  Vyr::PolygonTexture* texture = polygonTexture_.Get();
  if (!texture || !renderMoon || !volumetric) return;
  // Strengths not yet set (negative) light nothing.
  const float v = std::max({volumetric->GetPower(0), volumetric->GetPower(1), volumetric->GetPower(2), 0.0f});
  // Time passes slowly through the noise, making the glow waver. At full strength a noise of 0
  // gives alpha 64 and a noise of 0.5 gives 96.
  const float n = Vyr::PerlinNoise3D(0.9f, 0.9f, windPhase / 5.0f);
  const auto alpha = static_cast<uint32_t>(std::clamp((n * 64.0f + 64.0f) * v, 0.0f, 255.0f));
  texture->DrawPolyEx(moonPosition.x, moonPosition.y, kMoonGlowPolygon, 0.0f, 0.0f, 4 * moonWidth, -4 * moonWidth,
                      alpha << 24 | 0xFFFFFFu);
}

int EmwTownCloudsBillboard::Render(float) {
  if (!renderOn || !town_) return 1;
  DX8::ResetTransform();
  DX8::Translate3D(0, 0, position_.z);
  // Done on each drawing, so changes to the colours, the moon's position or the halo show at once.
  ColourGrids();
  if (town_->clipping) SetClipPlanes();
  DX8::SetBlendMode(1);
  DX8::SetConstantColor(0xFF000000u);
  Vyr::PolygonTexture* texture = polygonTexture_.Get();
  if (hazeTexture_ && hazeTexture_->GetDeviceTexture()) {
    if (renderHaze1) DrawHaze(haze1_);
    DX8::SetTexture(nullptr);
    const DX8::Vertex& first = haze1_[0];
    const DX8::Vertex& last = haze1_[kColumns * kRows - 1];
    const auto fog = static_cast<uint32_t>(std::clamp(GetFogPower() * 255.0f, 0.0f, 255.0f));
    EmwTown::BatchQuads(true);
    // The tint spans the grid's first and last vertices and goes over the first haze, but before
    // the moon and clouds, so it does not cover them. Fog 0.5 gives alpha 127.
    Vyr::DrawRect(first.x, first.y, last.x, last.y, 0.0f, (town_->fogColor & 0x00FFFFFFu) | fog << 24);
    EmwTown::BatchQuads(false);
    if (texture && renderMoon)
      texture->DrawPolyEx(moonPosition.x, moonPosition.y, kMoonPolygon, 0.0f, 0.0f, moonWidth, -moonWidth,
                          0xFFFFFFFFu);
    // Cleared even when clouds are switched off, so the moon then counts as fully visible.
    std::fill(std::begin(moonCovered_), std::end(moonCovered_), false);
    if (renderClouds && texture) DrawClouds();
    if (renderHaze2) DrawHaze(haze2_);
    EmwTown::BatchQuads(false);
  }
  DX8::SetBlendMode(2);
  DrawMoonGlow();
  DX8::SetBlendMode(1);
  // Uses the transform set at the top of this method, which already holds position_.z; hence the z
  // of 0 here.
  moonScreenPosition = EmwTown::ProjectToScreen({moonPosition.x, moonPosition.y, 0}, DX8::GetTransform());
  return 1;
}
