/*
 * Gives the town's houses their shared drawing and click test. A house calls BeginHouse first,
 * then draws its lit and additive polygons, with SwayAbout around the parts that move in the wind.
 * Light strengths, wind and click permission come from the town, and without a town the light and
 * wind are 0 and no click counts.
 */
#include "dungeon/town/house_billboards.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "dungeon/town/town.h"
#include "engine/audio/audio.h"
#include "engine/audio/sound_manager.h"
#include "engine/core/property.h"
#include "engine/fx/perlin_noise.h"
#include "engine/render/render_state.h"
#include "engine/render/transform.h"
#include "engine/storage/root.h"
#include "launcher/app/app.h"

namespace EmwHouseBillboardsShared {

// Noise of -1 gives 55, 0 gives 155 and 1 gives 255.
float Flicker(float x, float y, float z) { return (Vyr::PerlinNoise3D(x, y, z) + 1.0f) * 100.0f + 55.0f; }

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

}  // namespace EmwHouseBillboardsShared

// ---- shared

void EmwTownHouseBillboard::AfterLoad() {
  // The base links the billboard before the derived class makes it the one the town finds.
  EmwTownCharacterBillboard::AfterLoad();
  ClaimHouse();
}

float EmwTownHouseBillboard::ChannelLight(int channel) const {
  if (!town_) return 0.0f;
  // The weights add up to 255. A pulse of 0.5 and a fade of 1 give 42.5 + 170, cut to 212; a fog
  // of 0.25 then leaves 159.
  const int sum = static_cast<int>(85.0f * town_->GetGlowPulse(channel) + 170.0f * town_->GetOpenFade(channel));
  return (1.0f - std::clamp(fogPower_, 0.0f, 1.0f)) * static_cast<float>(sum & 255);
}

bool EmwTownHouseBillboard::Halloween() {
  OrvApp* app = OrvApp::Instance();
  return app && app->IsHalloween();
}

void EmwTownHouseBillboard::PlayClickSound(const char* file) {
  // Volume and pitch are drawn before the audio check, so the draws happen with or without sound.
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
    // The corners scale with the picture and sit at the billboard's depth, so the click area
    // follows it on screen.
    return town_->ProjectToScreen({position_.x + c.x * k, position_.y + c.y * k, position_.z});
  };
  const Vyr::Point2D<float> a = screen(first), b = screen(second);
  const float x = float(input.cursorX), y = float(input.cursorY);
  // The first corner must project to the smaller x and y, or nothing can match. The edges count as
  // inside.
  return a.x <= x && x <= b.x && a.y <= y && y <= b.y;
}

void EmwTownHouseBillboard::BeginHouse() {
  DX8::SetBlendMode(1);
  BeginDraw();
  if (town_ && town_->clipping) SetClipPlanes();
}

d3d9::D3DXMATRIX EmwTownHouseBillboard::SwayAbout(Vyr::Point2D<float> pivot, float k, float angle) {
  // Taken before the first change, so restoring it undoes the whole sway.
  const d3d9::D3DXMATRIX saved = DX8::GetTransform();
  const float s = GetDrawScale() * k;
  // The pivot scales with the picture, so it stays on the same spot of it at every draw scale.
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
  // The clamp keeps the value within one byte before it is shifted into the top: 128 gives
  // 0x80FFFFFF.
  const auto a = static_cast<uint32_t>(std::clamp(alpha, 0.0f, 255.0f));
  DrawPolygonAt(index, position_.x + offset.x, position_.y + offset.y, k, a << 24 | 0xFFFFFFu);
  // Back to the blend mode of BeginHouse and the colour operation of the town's Render, which the
  // next lit polygon relies on.
  DX8::SetBlendMode(1);
  DX8::SetColorOperation(2);
}

float EmwTownHouseBillboard::WindStrength() const { return town_ ? town_->HurricaneFactor() : 0.0f; }
