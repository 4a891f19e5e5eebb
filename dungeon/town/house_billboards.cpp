#include "dungeon/town/house_billboards.h"

#include <algorithm>
#include <cmath>

#include "dungeon/town/town.h"
#include "engine/anim/anim_obj_instance.h"
#include "engine/anim/anim_obj_manager.h"
#include "engine/audio/audio.h"
#include "engine/audio/sound_manager.h"
#include "engine/core/property.h"
#include "engine/fx/perlin_noise.h"
#include "engine/render/render_state.h"
#include "engine/render/transform.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/root.h"
#include "launcher/app/app.h"

namespace {

// 3D noise mapped to an alpha between 55 and 255.
float Flicker(float x, float y, float z) { return (Vyr::PerlinNoise3D(x, y, z) + 1.0f) * 100.0f + 55.0f; }

template <class T>
void RegisterFrames(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Frames", EmwTownBillboard::FRAMES, EmwTownBillboardFrame::StaticClass()));
}

}  // namespace

void EmwTownBarmaidBillboard::RegisterProperties(Vyr::CppClass* cls) { RegisterFrames<EmwTownBarmaidBillboard>(cls); }

void EmwTownGypsyBillboard::RegisterProperties(Vyr::CppClass* cls) {
  using T = EmwTownGypsyBillboard;
  RegisterFrames<T>(cls);
  Vyr::AddMemberField(cls, "ClickTopLeftPointDoor", &T::doorTopLeft);
  Vyr::AddMemberField(cls, "ClickBottomRightPointDoor", &T::doorBottomRight);
}

void EmwTownHealerBillboard::RegisterProperties(Vyr::CppClass* cls) {
  using T = EmwTownHealerBillboard;
  RegisterFrames<T>(cls);
  Vyr::AddMemberField(cls, "Anchor Point", &T::anchorPoint);
  Vyr::AddMemberField(cls, "ClickTopLeftPointDoor", &T::doorTopLeft);
  Vyr::AddMemberField(cls, "ClickBottomRightPointDoor", &T::doorBottomRight);
  Vyr::AddMemberField(cls, "Red Vial Pos", &T::redVialPos);
  Vyr::AddMemberField(cls, "Blue Vial Pos", &T::blueVialPos);
}

namespace {

// The values every house gives its person; the first blink is drawn when it is attached.
void SetUpPerson(EmwTownCharacterBillboard& b, Vyr::Point3D<float> pos, float scale, Vyr::Point2D<float> topLeft,
                 Vyr::Point2D<float> bottomRight, Vyr::Point3D<float> notification) {
  b.characterPos = pos;
  b.scale = scale;
  b.closedTime = {0.2f, 0.4f};
  b.openTime = {0.5f, 4.0f};
  b.firstBlink = {0.5f, 4.0f};
  b.clickTopLeft = topLeft;
  b.clickBottomRight = bottomRight;
  b.notificationPoint = notification;
}

}  // namespace

VYR_CLASS(EmwTownBarmaidBillboard, EmwTownCharacterBillboard)
VYR_CLASS(EmwTownGypsyBillboard, EmwTownCharacterBillboard)
VYR_CLASS(EmwTownHealerBillboard, EmwTownCharacterBillboard)
VYR_BUILDABLE_FROM_STREAMS(EmwTownBarmaidBillboard)
VYR_BUILDABLE_FROM_STREAMS(EmwTownGypsyBillboard)
VYR_BUILDABLE_FROM_STREAMS(EmwTownHealerBillboard)

// ---- shared

void EmwTownHouseBillboard::AfterLoad() {
  EmwTownCharacterBillboard::AfterLoad();
  ClaimHouse();
}

float EmwTownHouseBillboard::ChannelLight(int channel) const {
  if (!town_) return 0.0f;
  const int sum = static_cast<int>(85.0f * town_->GetGlowPulse(channel) + 170.0f * town_->GetOpenFade(channel));
  return (1.0f - std::clamp(fogPower_, 0.0f, 1.0f)) * static_cast<float>(sum & 255);
}

bool EmwTownHouseBillboard::Halloween() {
  OrvApp* app = OrvApp::Instance();
  return app && app->IsHalloween();
}

void EmwTownHouseBillboard::PlayClickSound(const char* file) {
  const float volume = Uniform(0.8f, 1.2f);
  const float pitch = Uniform(0.8f, 1.2f);
  if (Vyr::Audio::IsReady())
    Vyr::SoundManager::Instance()->PlaySound(file, volume, 0.0f, pitch, 0, 0.0f, false, Vyr::SP_MEDIUM);
}

bool EmwTownHouseBillboard::IsClicked(const Vyr::Point3D<float>& first, const Vyr::Point3D<float>& second) {
  if (!town_ || !town_->IsAtTownMid() || !town_->seasonal) return false;
  const Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  if (input.blocked || !town_->IsClickAllowed()) return false;
  const float k = GetDrawScale();
  auto screen = [&](const Vyr::Point3D<float>& c) {
    return town_->ProjectToScreen({position_.x + c.x * k, position_.y + c.y * k, position_.z});
  };
  const Vyr::Point2D<float> a = screen(first), b = screen(second);
  const float x = float(input.cursorX), y = float(input.cursorY);
  return a.x <= x && x <= b.x && a.y <= y && y <= b.y;
}

void EmwTownHouseBillboard::BeginHouse() {
  DX8::SetBlendMode(1);
  BeginDraw();
  if (town_ && town_->clipping) SetClipPlanes();
}

d3d9::D3DXMATRIX EmwTownHouseBillboard::SwayAbout(Vyr::Point2D<float> pivot, float k, float angle) {
  const d3d9::D3DXMATRIX saved = DX8::GetTransform();
  const float s = GetDrawScale() * k;
  const float px = position_.x + pivot.x * s, py = position_.y + pivot.y * s;
  DX8::Translate(px, py);
  DX8::Skew(angle);
  DX8::Scale3D(1, std::cos(angle), 1);
  DX8::Translate(-px, -py);
  return saved;
}

void EmwTownHouseBillboard::DrawLit(int32_t index, float k, Vyr::Point2D<float> offset) {
  const float fog = std::clamp(fogPower_, 0.0f, 1.0f);
  DX8::SetConstantColor(FogConstant(fog));
  DrawPolygonAt(index, position_.x + offset.x, position_.y + offset.y, k, LitColour());
}

void EmwTownHouseBillboard::DrawAdditive(int32_t index, float k, float alpha, Vyr::Point2D<float> offset) {
  DX8::SetBlendMode(2);
  DX8::SetColorOperation(1);
  const auto a = static_cast<uint32_t>(std::clamp(alpha, 0.0f, 255.0f));
  DrawPolygonAt(index, position_.x + offset.x, position_.y + offset.y, k, a << 24 | 0xFFFFFFu);
  DX8::SetBlendMode(1);
  DX8::SetColorOperation(2);
}

// ---- Barmaid

EmwTownBarmaidBillboard::EmwTownBarmaidBillboard(std::string name) : EmwTownHouseBillboard(std::move(name)) {
  type_ = BARMAID;
  lightVariants = 2;
  SetUpPerson(*this, {-154, -57, 0}, 0.3f, {1242, -254}, {1416, -605}, {-148, 55, 0});
}

void EmwTownBarmaidBillboard::SetupPieces() { LoadPolygonTexture("town4.ptx"); }

float EmwTownHouseBillboard::WindStrength() const { return town_ ? town_->HurricaneFactor() : 0.0f; }

float EmwTownBarmaidBillboard::SignAngle() const {
  const float w = WindStrength();
  return (0.07f * w + 0.07f) * std::cos(swingPhase) * (1.0f + 0.25f * signKick) + 0.03f * w;
}

int EmwTownBarmaidBillboard::Update(float dt, float factor) {
  const int result = EmwTownCharacterBillboard::Update(dt, factor);
  if (!town_) return result;
  if (signKick < 0.1f && IsClicked(signCorners[0], signCorners[1])) {
    signKick = 2.0f;
    PlayClickSound(kSignSound);
  }
  if (signKick > 0)
    signKick -= dt;
  else
    signKick = 0;
  swingPhase += dt * (1.0f + 2.0f * WindStrength() + 4.0f * signKick);
  return result;
}

int EmwTownBarmaidBillboard::Render(float dt) {
  if (!renderOn || !town_) return 1;
  BeginHouse();
  constexpr float k = 2.0f;
  DrawCrowsBack(GetDrawScale());
  if (polygonTexture_) {
    const bool halloween = Halloween();
    for (int32_t index : {8, 9, 10, 3}) DrawLit(index, k);
    if (houseOpened)
      for (int32_t index : {4, 5, 6, 7}) DrawLit(index, k);
    const int32_t sign = halloween ? (houseOpened ? 37 : 36) : (houseOpened ? 16 : 14);
    const d3d9::D3DXMATRIX saved = SwayAbout(signPivot, k, SignAngle());
    DrawLit(sign, k);
    DX8::SetTransform(saved);
    DrawAdditive(11, k, ChannelLight(EmwTown::CHANNEL_BARMAID));
    const int raw = static_cast<int>(85.0f * town_->GetGlowPulse(EmwTown::CHANNEL_GYPSY) +
                                     170.0f * town_->GetOpenFade(EmwTown::CHANNEL_GYPSY));
    DrawAdditive(12, 4.0f * k, static_cast<float>(raw & 255));
    if (halloween) {
      for (int32_t index : {34, 35, 39}) DrawLit(index, k);
      const float t = town_->GetSceneTime();
      DrawAdditive(40, k, Flicker(0.14f, 0.13f, t / 1.8f));
      DrawAdditive(41, k, Flicker(0.15f, 0.15f, t / 1.8f));
      DrawAdditive(42, k, Flicker(0.09f, 0.06f, t / 1.4f));
    }
  }
  DrawCrowsFront(GetDrawScale());
  EmwTownCharacterBillboard::Render(dt);
  return 1;
}

// ---- Gypsy

EmwTownGypsyBillboard::EmwTownGypsyBillboard(std::string name) : EmwTownHouseBillboard(std::move(name)) {
  type_ = GYPSY;
  lightVariants = 3;
  SetUpPerson(*this, {660, -157, 0}, 0.35f, {2390, -377}, {2648, -796}, {661, -11, 0});
}

int EmwTownGypsyBillboard::Update(float dt, float factor) {
  if (!town_) return 1;
  return EmwTownCharacterBillboard::Update(dt, factor);
}

int EmwTownGypsyBillboard::Render(float dt) {
  if (!renderOn || !town_) return 1;
  DX8::SetBlendMode(1);
  BeginDraw();
  if (polygonTexture_) {
    if (town_->clipping) SetClipPlanes();
    DrawLit(1, 1.0f);
    if (houseOpened) DrawAdditive(2, 1.0f, ChannelLight(EmwTown::CHANNEL_GYPSY));
    if (Halloween()) DrawLit(20, 1.0f);
  }
  if (IsShown()) {
    DX8::SetColorOperation(1);
    const auto alpha = static_cast<uint32_t>(std::clamp(128.0f * GetAppear(), 0.0f, 255.0f));
    DrawPolygon(18, 2.0f, alpha << 24 | 0xFFFFFFu);
    DX8::SetColorOperation(2);
  }
  EmwTownCharacterBillboard::Render(dt);
  return 1;
}

// ---- Healer

EmwTownHealerBillboard::EmwTownHealerBillboard(std::string name) : EmwTownHouseBillboard(std::move(name)) {
  type_ = HEALER;
  lightVariants = 1;
  SetUpPerson(*this, {-539, -136, 0}, 0.38f, {650, -343}, {821, -738}, {-529, 6, 0});
}

void EmwTownHealerBillboard::SetupPieces() { LoadPolygonTexture("town3.ptx"); }

Vyr::Point2D<float> EmwTownHealerBillboard::BarrelOffset(float shake) {
  if (shake <= 0) return {0, 0};
  return {2.0f * std::sin(50.0f * shake), shake};
}

int EmwTownHealerBillboard::Update(float dt, float factor) {
  if (!town_) return 1;
  Vyr::Point3D<float>* barrels[2] = {barrelA, barrelB};
  for (int i = 0; i < 2; ++i) {
    if (!IsClicked(barrels[i][0], barrels[i][1])) continue;
    barrelShake[i] = Uniform(0.1f, 0.3f);
    PlayClickSound(kBarrelSound);
  }
  for (float& shake : barrelShake) shake = shake > 0 ? shake - dt : 0.0f;
  herbPhase += dt * town_->currentWind;
  return EmwTownCharacterBillboard::Update(dt, factor);
}

void EmwTownHealerBillboard::DrawAt(int32_t index, Vyr::Point2D<float> offset, bool additive, float alpha) {
  const float s = GetDrawScale() * 2.0f;
  if (additive)
    DrawAdditive(index, 2.0f, alpha, {offset.x * s, offset.y * s});
  else
    DrawLit(index, 2.0f, {offset.x * s, offset.y * s});
}

int EmwTownHealerBillboard::Render(float dt) {
  if (!renderOn || !town_) return 1;
  BeginHouse();
  constexpr float k = 2.0f;
  if (polygonTexture_) {
    const bool halloween = Halloween();
    const float light = ChannelLight(EmwTown::CHANNEL_HEALER);
    for (int32_t index : {14, 1}) DrawLit(index, k);
    if (houseOpened) {
      for (int32_t index : {13, 3}) DrawLit(index, k);
      for (int32_t index : {12, 2}) DrawAdditive(index, k, light);
    }
    const Vyr::Point2D<float> b = BarrelOffset(barrelShake[1]), a = BarrelOffset(barrelShake[0]);
    DrawAt(18, b, false, 0);
    DrawAt(19, b, true, light);
    if (halloween) DrawAt(24, b, false, 0);
    DrawAt(16, a, false, 0);
    DrawAt(17, a, true, light);
    // The herbs sway about their anchor with the wind.
    const float v = town_->windNoiseScale * herbPhase;
    const float n = Vyr::PerlinNoise3D(v + (position_.x + anchorPoint.x) / 500.0f, 0.3f, v + position_.z / 500.0f);
    const float angle =
        (n * (town_->treeSkewMax - town_->treeSkewMin) + town_->treeSkewMin) * 1.5f + 0.03f * WindStrength();
    const d3d9::D3DXMATRIX saved = SwayAbout(anchorPoint, k, angle);
    DrawLit(4, k);
    DrawAdditive(8, k, light);
    DX8::SetTransform(saved);
    for (auto [lit, glow] : {std::pair{5, 9}, std::pair{6, 10}, std::pair{7, 11}}) {
      DrawLit(lit, k);
      DrawAdditive(glow, k, light);
    }
    if (halloween) {
      for (int32_t index : {22, 23, 29}) DrawLit(index, k);
      for (int32_t index : {25, 26, 27}) DrawAdditive(index, k, light);
      const float t = town_->GetSceneTime();
      DrawAdditive(28, k, Flicker(0.1f, 0.2f, 0.5f * t));
      DrawAdditive(30, k, Flicker(0.1f, 0.11f, t / 3.0f));
    }
  }
  EmwTownCharacterBillboard::Render(dt);
  return 1;
}
