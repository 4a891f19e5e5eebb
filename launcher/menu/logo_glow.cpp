/*
 * Sweeps a slanted band of light across a sprite by redrawing parts of it with varying alpha.
 * Setup fixes the rectangle, the strip table and the travel, Update moves the band with time and
 * detaches the glint at the end, and Render clips the strips to the rectangle. Without a texture
 * from Setup nothing is drawn.
 */
#include "launcher/menu/logo_glow.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/geometry.h"
#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/render/graphics_state.h"
#include "engine/render/primitives.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/render/transform.h"
#include "engine/render/video_player.h"
#include "engine/storage/file.h"
#include "engine/storage/random_engine.h"
#include "engine/storage/root.h"
#include "engine/storage/serializator.h"
#include "launcher/core/launcher_utils.h"
#include "launcher/menu/game_intro_player.h"
#include "launcher/menu/launcher_logo.h"

using namespace OrvLauncherLogoShared;

VYR_IMPLEMENT_CLASS(OrvLogoGlow, "OrvLogoGlow", &Named<OrvLogoGlow>, &Unnamed<OrvLogoGlow>, nullptr, nullptr,
                    VYR_BASE(OrvLogoGlow, Vyr::AppObject))

OrvLogoGlow::OrvLogoGlow(std::string name) : Vyr::AppObject(std::move(name)) {}

OrvLogoGlow::~OrvLogoGlow() {
  if (texture_) texture_->Release();
}

void OrvLogoGlow::Setup(Vyr::Texture* texture, int32_t sprite, float scaleX, float scaleY, float seconds,
                        int32_t passCount, float cx, float cy) {
  if (!texture || sprite < 0 || static_cast<uint32_t>(sprite) >= texture->GetSpriteCount()) return;
  texture->AddRef();
  if (texture_) texture_->Release();
  texture_ = texture;
  const Vyr::SpriteRecord& s = texture->GetSprite(static_cast<uint32_t>(sprite));
  left = cx - s.width * scaleX / 2;
  right = cx + s.width * scaleX / 2;
  top = cy - s.height * scaleY / 2;
  bottom = cy + s.height * scaleY / 2;
  for (int i = 0; i < kStrips; ++i) {
    // Offsets run -40, -20, 0, 20, 40 and alphas 0, 0.71, 1, 0.71, 0, so the band is strongest in
    // the middle and fades out at both edges.
    stripOffset[i] = static_cast<float>(i - 2) * 20.0f;
    stripAlpha[i] = std::sin(static_cast<float>(i) / 4.0f * kPi);
  }
  // The sweep starts and ends out of sight: at left - 50 the foremost edge is still at left - 10,
  // and at right + 80 the rearmost lower corner is at right + 10.
  startX = left - 50.0f;
  endX = right + 80.0f;
  currentX = startX;
  // Update divides by this, hence the floor above zero.
  duration = std::max(0.01f, seconds);
  passes = passCount;
  u_[0] = s.left;
  u_[1] = s.right;
  v_[0] = s.top;
  v_[1] = s.bottom;
}

int OrvLogoGlow::Update(Vyr::VyrTime dt) {
  time = std::clamp(time + dt, 0.0f, duration);
  currentX = startX + (endX - startX) * time / duration;
  // Detaching may drop the last reference, so no member is used after it.
  if (time >= duration) DetachFromParents();
  return 1;
}

int OrvLogoGlow::Render(Vyr::VyrTime) {
  if (!texture_ || time >= duration) return 1;
  // Texture coordinates follow the clamped x, so the picture stays fixed while the band moves over
  // it.
  auto u = [&](float x) { return u_[0] + (std::clamp(x, left, right) - left) / (right - left) * (u_[1] - u_[0]); };
  DX8::SetBlendMode(2);
  DX8::SetTexture(texture_->GetDeviceTexture());
  for (int pass = 0; pass < passes; ++pass)
    for (int i = 0; i + 1 < kStrips; ++i) {
      // Each strip's lower end stands 30 units left of its upper end.
      const float x0 = currentX + stripOffset[i], x1 = currentX + stripOffset[i + 1];
      const uint32_t c0 = White(stripAlpha[i]), c1 = White(stripAlpha[i + 1]);
      DX8::AddQuad(DX8::Quad{{{std::clamp(x0, left, right), top, 0, c0, u(x0), v_[0]},
                              {std::clamp(x1, left, right), top, 0, c1, u(x1), v_[0]},
                              {std::clamp(x1 - 30, left, right), bottom, 0, c1, u(x1 - 30), v_[1]},
                              {std::clamp(x0 - 30, left, right), bottom, 0, c0, u(x0 - 30), v_[1]}}});
    }
  DX8::SetBlendMode(1);
  return 1;
}
