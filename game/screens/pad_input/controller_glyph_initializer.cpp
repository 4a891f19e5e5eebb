/*
 * Builds the glyph texture in one pass on the first render, or skips the work when the stored
 * texture has enough sprites. Render decides and sets the done flag; the next Update sees the flag
 * and takes the object out of the tree. The pass packs pictures from left to right and top to
 * bottom, and adds a sprite for each in the order of the origins, so an origin's number serves as
 * its sprite index.
 */
#include "game/screens/pad_input/controller_glyph_initializer.h"

#include <algorithm>
#include <utility>

#include "engine/core/log_fail.h"
#include "engine/render/device_texture.h"
#include "engine/render/render_state.h"
#include "engine/render/render_target.h"
#include "engine/render/render_target_scope.h"
#include "engine/render/rgba_image.h"
#include "engine/render/texture.h"
#include "platform/xinput/steam_input.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr float kGlyphSide = 32.0f;

}  // namespace

VYR_CLASS(DskControllerGlyphInitializer, Vyr::AppObject)

DskControllerGlyphInitializer::DskControllerGlyphInitializer(std::string name, Vyr::Texture* target,
                                                             Vyr::Texture* stored)
    : Vyr::AppObject(std::move(name)),
      target_(target),
      stored_(stored),
      renderTarget_(std::make_unique<DX8::RenderTarget>(kTextureSide, kTextureSide, false, true, 1)) {}

DskControllerGlyphInitializer::~DskControllerGlyphInitializer() = default;

Vyr::Texture* DskControllerGlyphInitializer::GetTarget() const { return target_.GetAs<Vyr::Texture>(); }

Vyr::Texture* DskControllerGlyphInitializer::GetStored() const { return stored_.GetAs<Vyr::Texture>(); }

int DskControllerGlyphInitializer::Update(Vyr::VyrTime) {
  if (!done_) return 1;
  // Detaching may drop the last reference held by a parent; this one keeps the object alive until
  // the function returns.
  Vyr::StrongRef<DskControllerGlyphInitializer> self(this);
  DetachFromParents();
  return 0;
}

int DskControllerGlyphInitializer::Render(Vyr::VyrTime) {
  if (done_) return 1;
  auto* stored = stored_.GetAs<Vyr::Texture>();
  if (!stored) {
    SetupGlyphTexture();
  } else if (stored->GetSpriteCount() < kOriginCount) {
    Vyr::Log(Vyr::LOG_WARNING,
             "DskControllerGlyphInitializer: stored glyph texture insufficient -> %u vs %u supported action "
             "origins",
             stored->GetSpriteCount(), kOriginCount);
    SetupGlyphTexture();
  }
  // Set whichever branch ran, even when the setup failed, so the work is tried only once.
  done_ = true;
  return 1;
}

void DskControllerGlyphInitializer::SetupGlyphTexture() {
  auto* target = target_.GetAs<Vyr::Texture>();
  if (!target) {
    return Vyr::Fail<void>("DskControllerGlyphInitializer::SetupGlyphTexture -> texture not set");
  }
  // A target made before the device has no surface until the device starts or is reset.
  if (!renderTarget_ || !renderTarget_->surface) {
    return Vyr::Fail<void>("DskControllerGlyphInitializer::SetupGlyphTexture -> failed to create render target");
  }
  if (!target->GetDeviceTexture() && !target->CreateEmpty(kTextureSide, kTextureSide)) {
    return Vyr::Fail<void>("DskControllerGlyphInitializer::SetupGlyphTexture -> failed to create texture");
  }
  // Sprite 0 covers the whole texture, which makes the first origin, 1, land on sprite 1. Clearing
  // first keeps that numbering if the texture already had sprites.
  target->Sprites().clear();
  target->AddSprite(0, 0, static_cast<int>(target->GetWidth()), static_cast<int>(target->GetHeight()));

  // Sprites still batched belong to the previous target, so they are drawn before the switch.
  DX8::FlushBatch(false);
  DX8::RenderTargetScope scope(renderTarget_.get());
  DX8::Clear(false, 0, 0);
  // The pictures' own alpha goes into the texture as it is.
  const bool blending = DX8::GraphicsState.alphaBlendEnable != 0;
  DX8::SetAlphaBlending(false);
  Steam::ISteamInput* input = Steam::SteamInput();
  int x = 2, y = 2;
  for (uint32_t origin = 1; origin <= kOriginCount; ++origin) {
    const char* path =
        input ? input->GetGlyphPNGForActionOrigin(static_cast<int32_t>(origin), Steam::k_ESteamInputGlyphSize_Small, 0)
              : nullptr;
    Vyr::StrongRef<Vyr::Texture> picture;
    // The loader hands over a reference of its own. The strong reference takes a second one, so
    // the loader's is released here. A missing interface or path becomes an empty string, which
    // loads nothing.
    if (Vyr::Texture* loaded = LoadGlyphPNG(path ? path : "")) {
      picture = loaded;
      loaded->Release();
    }
    if (!picture) {
      // Sprite ids stay equal to origin ids.
      target->AddSprite(0, 0, 1, 1);
      continue;
    }
    const Vyr::SpriteRecord& whole = picture->GetSprite(0);
    float w = static_cast<float>(whole.width), h = static_cast<float>(whole.height);
    float side = std::max(w, h);
    // Only shrinks, by the longer side: 64 by 48 gets scale 0.5 and becomes 32 by 24, while 20 by
    // 16 stays as it is.
    float scale = side > kGlyphSide ? kGlyphSide / side : 1.0f;
    int sw = static_cast<int>(w * scale), sh = static_cast<int>(h * scale);
    // A row holds 30 cells: the last starts at 988 and ends at 1022, and the next would end at
    // 1056. The 406 origins therefore need at most 14 rows.
    if (x + kCell > kTextureSide) {
      x = 2;
      y += kCell;
    }
    if (y + kCell > kTextureSide) {
      Vyr::Log(Vyr::LOG_ERROR, "DskControllerGlyphInitializer::SetupGlyphTexture -> Target texture is too small");
      break;
    }
    picture->DrawEx(0, static_cast<float>(x), static_cast<float>(y), 0, scale, scale, 0, kWhite);
    target->AddSprite(x, y, x + sw, y + sh);
    x += kCell;
  }
  // The pictures must be drawn while their target is bound and blending is off, and before the
  // pixels are read back.
  DX8::FlushBatch(false);
  DX8::SetAlphaBlending(blending);
  Vyr::RgbaImage image(kTextureSide, kTextureSide);
  if (DX8::CopyImageFromRenderTarget(image, kTextureSide, kTextureSide))
    DX8::DrawImageOnTexture(target->GetDeviceTexture(), image, 0, 0);
  scope.End();
}
