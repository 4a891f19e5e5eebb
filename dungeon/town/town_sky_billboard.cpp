/*
 * Draws the sky as one sprite with a slowly changing tint. Update advances windPhase, SkyColour
 * turns that clock into a colour, and Render draws the texture that AttachToFrames loaded.
 */
#include "dungeon/town/town_sky_billboard.h"

#include <cmath>
#include <utility>

#include "dungeon/town/town.h"
#include "engine/core/property.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/render/transform.h"

VYR_IMPLEMENT_CLASS(EmwTownSkyBillboard, "EmwTownSkyBillboard", &Vyr::NamedFactoryOf<EmwTownSkyBillboard>,
                    &Vyr::DefaultFactoryOf<EmwTownSkyBillboard>, nullptr, &EmwTownBillboard::RegisterFrames,
                    VYR_BASE(EmwTownSkyBillboard, EmwTownBillboard))
VYR_BUILDABLE_FROM_STREAMS(EmwTownSkyBillboard)

EmwTownSkyBillboard::EmwTownSkyBillboard(std::string name) : EmwTownBillboard(std::move(name)) {}

EmwTownSkyBillboard::~EmwTownSkyBillboard() { skyTexture_.Reset(); }

void EmwTownSkyBillboard::AttachToFrames() {
  EmwTownBillboard::AttachToFrames();
  // Linking again keeps the texture already held.
  if (skyTexture_) return;
  skyTexture_ = Vyr::AdoptRef(Vyr::TextureManager::Get()->GetTexture(kSkyTexture, true));
}

int EmwTownSkyBillboard::Update(float dt, float factor) {
  // The clock runs before the base update and without testing updateOn, so the tint goes on
  // changing while updates are off.
  windPhase += dt;
  return EmwTownBillboard::Update(dt, factor);
}

uint32_t EmwTownSkyBillboard::SkyColour() const {
  // At clock 0 the value is 230 (0xE6), giving 0xFFFFE6E6. Dividing by 10 makes one full swing
  // last about 63 units of the clock.
  const auto c = static_cast<uint32_t>(static_cast<int64_t>(std::sin(windPhase / 10.0f) * 25.0f + 230.0f) & 255);
  return 0xFFFF0000u | c << 8 | c;
}

int EmwTownSkyBillboard::Render(float) {
  if (!renderOn) return 1;
  DX8::ResetTransform();
  const float s = GetDrawScale();
  // The depth goes in through the transform, while x and y are passed to the sprite.
  DX8::Translate3D(0, 0, position_.z);
  EmwTown::BatchQuads(true);
  DX8::SetBlendMode(1);
  DX8::SetColorOperation(1);
  if (skyTexture_ && skyTexture_->GetDeviceTexture() && town_) {
    if (town_->clipping) SetClipPlanes();
    skyTexture_->DrawEx(1, position_.x, position_.y, 0.0f, s, -s, 0.0f, SkyColour());
  }
  // The batch is closed before the colour operation changes, so the sky keeps its own.
  EmwTown::BatchQuads(false);
  // The billboards drawn after the sky take their fog from the town's multiply-add stage.
  DX8::SetColorOperation(2);
  return 1;
}
