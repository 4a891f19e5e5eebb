#include "dungeon/town/backdrop_billboards.h"

#include <cmath>

#include "dungeon/town/town.h"
#include "dungeon/town/town_clouds_billboard.h"
#include "engine/core/property.h"
#include "engine/fx/effect_instance.h"
#include "engine/fx/effect_manager.h"
#include "engine/fx/effect_element.h"
#include "engine/fx/particle_effect.h"
#include "engine/fx/perlin_noise.h"
#include "engine/render/polygon_texture.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/render/transform.h"

namespace {

void RegisterFrames(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Frames", EmwTownBillboard::FRAMES, EmwTownBillboardFrame::StaticClass()));
}

}  // namespace

void EmwTownPortalBillboard::RegisterProperties(Vyr::CppClass* cls) {
  RegisterFrames(cls);
  Vyr::AddMemberField(cls, "Top Left Click Rect", &EmwTownPortalBillboard::clickTopLeft);
  Vyr::AddMemberField(cls, "Bottom Right Click Rect", &EmwTownPortalBillboard::clickBottomRight);
}

namespace {

Vyr::Texture* TakeTexture(const char* name) {
  Vyr::Texture* texture = Vyr::TextureManager::Get()->GetTexture(name, true);
  return texture;
}

}  // namespace

VYR_IMPLEMENT_CLASS(EmwTownSkyBillboard, "EmwTownSkyBillboard", &Vyr::NamedFactoryOf<EmwTownSkyBillboard>,
                    &Vyr::DefaultFactoryOf<EmwTownSkyBillboard>, nullptr, &RegisterFrames,
                    VYR_BASE(EmwTownSkyBillboard, EmwTownBillboard))
VYR_BUILDABLE_FROM_STREAMS(EmwTownSkyBillboard)
VYR_IMPLEMENT_CLASS(EmwTownMoonBillboard, "EmwTownMoonBillboard", &Vyr::NamedFactoryOf<EmwTownMoonBillboard>,
                    &Vyr::DefaultFactoryOf<EmwTownMoonBillboard>, nullptr, &RegisterFrames,
                    VYR_BASE(EmwTownMoonBillboard, EmwTownBillboard))
VYR_BUILDABLE_FROM_STREAMS(EmwTownMoonBillboard)
VYR_IMPLEMENT_CLASS(EmwTownMountainsBillboard, "EmwTownMountainsBillboard",
                    &Vyr::NamedFactoryOf<EmwTownMountainsBillboard>, &Vyr::DefaultFactoryOf<EmwTownMountainsBillboard>,
                    nullptr, &RegisterFrames, VYR_BASE(EmwTownMountainsBillboard, EmwTownBillboard))
VYR_BUILDABLE_FROM_STREAMS(EmwTownMountainsBillboard)
VYR_IMPLEMENT_CLASS(EmwTownHeroBillboard, "EmwTownHeroBillboard", &Vyr::NamedFactoryOf<EmwTownHeroBillboard>,
                    &Vyr::DefaultFactoryOf<EmwTownHeroBillboard>, nullptr, &RegisterFrames,
                    VYR_BASE(EmwTownHeroBillboard, EmwTownBillboard))
VYR_BUILDABLE_FROM_STREAMS(EmwTownHeroBillboard)
VYR_IMPLEMENT_CLASS(EmwTownSageBillboard, "EmwTownSageBillboard", &Vyr::NamedFactoryOf<EmwTownSageBillboard>,
                    &Vyr::DefaultFactoryOf<EmwTownSageBillboard>, nullptr, &RegisterFrames,
                    VYR_BASE(EmwTownSageBillboard, EmwTownCharacterBillboard))
VYR_BUILDABLE_FROM_STREAMS(EmwTownSageBillboard)
VYR_CLASS(EmwTownPortalBillboard, EmwTownBillboard)
VYR_BUILDABLE_FROM_STREAMS(EmwTownPortalBillboard)

// ---- sky

EmwTownSkyBillboard::EmwTownSkyBillboard(std::string name) : EmwTownBillboard(std::move(name)) {}

EmwTownSkyBillboard::~EmwTownSkyBillboard() { skyTexture_.Reset(); }

void EmwTownSkyBillboard::AttachToFrames() {
  EmwTownBillboard::AttachToFrames();
  if (skyTexture_) return;
  Vyr::Texture* texture = TakeTexture(kSkyTexture);
  skyTexture_ = texture;
  if (texture) texture->Release();
}

int EmwTownSkyBillboard::Update(float dt, float factor) {
  windPhase += dt;
  return EmwTownBillboard::Update(dt, factor);
}

uint32_t EmwTownSkyBillboard::SkyColour() const {
  const auto c = static_cast<uint32_t>(static_cast<int64_t>(std::sin(windPhase / 10.0f) * 25.0f + 230.0f) & 255);
  return 0xFFFF0000u | c << 8 | c;
}

int EmwTownSkyBillboard::Render(float) {
  if (!renderOn) return 1;
  DX8::ResetTransform();
  const float s = GetDrawScale();
  DX8::Translate3D(0, 0, position_.z);
  EmwTown::BatchQuads(true);
  DX8::SetBlendMode(1);
  DX8::SetColorOperation(1);
  if (skyTexture_ && skyTexture_->GetDeviceTexture() && town_) {
    if (town_->clipping) SetClipPlanes();
    skyTexture_->DrawEx(1, position_.x, position_.y, 0.0f, s, -s, 0.0f, SkyColour());
  }
  EmwTown::BatchQuads(false);
  // The billboards drawn after the sky take their fog from the town's multiply-add stage.
  DX8::SetColorOperation(2);
  return 1;
}

// ---- moon and mountains

EmwTownMoonBillboard::EmwTownMoonBillboard(std::string name) : EmwTownBillboard(std::move(name)) { renderOn = false; }

int EmwTownMoonBillboard::Update(float dt, float factor) {
  if (!updateOn) return 1;
  const int result = EmwTownBillboard::Update(dt, factor);
  EmwTown::Glide(position_, glideVelocity, glideTarget, kGlideOmega, dt);
  return result;
}

void EmwTownMoonBillboard::AttachToFrames() {
  EmwTownBillboard::AttachToFrames();
  glideTarget = restingPosition = position_;
}

void EmwTownMoonBillboard::ApplyFrames(float t, bool snap) {
  if (FrameTarget(t, glideTarget) && snap) position_ = glideTarget;
}

int EmwTownMoonBillboard::Render(float dt) {
  const int result = EmwTownBillboard::Render(dt);
  if (EmwTownCloudsBillboard* clouds = EmwTownCloudsBillboard::Instance()) {
    clouds->moonPosition = {position_.x, position_.y};
    clouds->moonWidth = GetDrawScale();
    clouds->moonDisplacement = position_ - restingPosition;
    clouds->moonFog = GetFogPower();
  }
  return result;
}

EmwTownMountainsBillboard::EmwTownMountainsBillboard(std::string name) : EmwTownBillboard(std::move(name)) {}

int EmwTownMountainsBillboard::Update(float dt, float factor) {
  const int result = EmwTownBillboard::Update(dt, factor);
  EmwTown::Glide(position_, glideVelocity, glideTarget, EmwTownMoonBillboard::kGlideOmega, dt);
  return result;
}

void EmwTownMountainsBillboard::AttachToFrames() {
  EmwTownBillboard::AttachToFrames();
  glideTarget = position_;
}

void EmwTownMountainsBillboard::ApplyFrames(float t, bool snap) {
  if (FrameTarget(t, glideTarget) && snap) position_ = glideTarget;
}

// ---- hero

EmwTownHeroBillboard::EmwTownHeroBillboard(std::string name) : EmwTownBillboard(std::move(name)) {}

int EmwTownHeroBillboard::Update(float dt, float factor) {
  const int result = EmwTownBillboard::Update(dt, factor);
  windPhase += dt;
  return result;
}

uint8_t EmwTownHeroBillboard::GlowAlpha(float k) const {
  const float n = Vyr::PerlinNoise3D(windPhase / 3.0f + k, 0.4f, 0.6f);
  return static_cast<uint8_t>(static_cast<int>(n * 64.0f) + 64);
}

int EmwTownHeroBillboard::Render(float dt) {
  const int result = EmwTownBillboard::Render(dt);
  Vyr::PolygonTexture* texture = polygonTexture_.Get();
  if (!renderOn || !texture) return result;
  const float s = GetDrawScale();
  for (auto [polygon, k] : {std::pair{7u, 2.0f}, std::pair{8u, 4.0f}, std::pair{9u, 6.0f}}) {
    const uint32_t a = GlowAlpha(k);
    const uint32_t colour =
        Vyr::Color::Lerp(Vyr::Color(a << 24 | 0xFFFFFFu), Vyr::Color(a << 24), GetFogPower()).argb;
    if (polygon < texture->GetPolygonCount())
      texture->DrawPolyEx(position_.x, position_.y, polygon, 0.0f, 0.0f, s, -s, colour);
  }
  return result;
}

// ---- Sage

EmwTownSageBillboard::EmwTownSageBillboard(std::string name) : EmwTownCharacterBillboard(std::move(name)) {
  type_ = SAGE;
  lightVariants = 1;
  characterPos = {135, -159, 0};
  scale = 0.4f;
  closedTime = {0.2f, 0.4f};
  openTime = {0.5f, 4.0f};
  clickTopLeft = {1559, -358};
  clickBottomRight = {1894, -878};
  notificationPoint = {143, -7, 0};
  // The first blink is drawn over the open range when the billboard links, from the town's generator.
  firstBlink = openTime;
}

void EmwTownSageBillboard::AfterLoad() {
  EmwTownCharacterBillboard::AfterLoad();
  ClaimInstance(this);
}

int EmwTownSageBillboard::Render(float dt) {
  EmwTownBillboard::Render(dt);
  return EmwTownCharacterBillboard::Render(dt);
}

// ---- portal

EmwTownPortalBillboard::EmwTownPortalBillboard(std::string name) : EmwTownBillboard(std::move(name)) {}

EmwTownPortalBillboard::~EmwTownPortalBillboard() {
  effect_.reset();
  texture_.Reset();
}

void EmwTownPortalBillboard::SetupPieces() {
  struct Piece {
    int32_t index;
    uint8_t light;
    float scale;
  };
  static constexpr Piece kPieces[] = {{17, 1, 6.0f}, {7, 0, 1.0f},  {12, 1, 4.0f}, {6, 0, 1.0f},
                                      {11, 1, 4.0f}, {5, 0, 1.0f},  {10, 1, 4.0f}, {4, 0, 1.0f},
                                      {9, 1, 4.0f},  {3, 0, 1.0f},  {8, 1, 4.0f},  {13, 1, 4.0f}};
  for (const Piece& piece : kPieces) AddPolygonPiece("town2.ptx", piece.index, piece.light, 0, 0, piece.scale);
  if (!texture_) {
    Vyr::Texture* texture = TakeTexture(kPortalTexture);
    texture_ = texture;
    if (texture) texture->Release();
  }
  if (!effect_) {
    effect_ = std::make_unique<Vyr::EffectInstanceBase>();
    effect_->SetEffect(Vyr::EffectManager::Get()->GetEffect(kPortalEffect, false));
  }
}

int EmwTownPortalBillboard::Update(float dt, float factor) {
  const int result = EmwTownBillboard::Update(dt, factor);
  if (effect_ && effect_->GetEffect()) effect_->AdvanceClock(dt * effect_->GetEffect()->speedMultiplier);
  return result;
}
