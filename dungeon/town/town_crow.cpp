/*
 * Runs one crow through a frame in three calls: Update moves its timers and springs, DrawBack
 * draws the notes, body and eyes, and DrawFront lays the last polygon over the owner's picture.
 * Setup must come first and Link second; until Link has given it a town, the crow is not drawn and
 * its timers stand still. Clicks are found inside DrawBack, under the transform the body is drawn
 * with, and go through Caw to the town's melody check.
 */
#include "dungeon/town/town_crow.h"

#include <cmath>

#include "dungeon/town/town.h"
#include "dungeon/town/town_billboard.h"
#include "engine/fx/effect_instance_base.h"
#include "engine/fx/effect_manager.h"
#include "engine/fx/particle_effect.h"
#include "engine/render/polygon_texture.h"
#include "engine/render/polygon_texture_manager.h"
#include "engine/render/render_state.h"
#include "engine/render/transform.h"
#include "engine/storage/root.h"

EmwTownCrow::EmwTownCrow() = default;

EmwTownCrow::~EmwTownCrow() = default;

void EmwTownCrow::Setup(EmwTownBillboard* billboard, Vyr::Point3D<float> at, int32_t polygon, int8_t crowNumber,
                        const std::string& texturePath) {
  owner = billboard;
  // Without an owner nothing else is stored, so the texture path stays empty and Link loads no
  // polygons.
  if (!owner) return;
  point = at;
  polygonIndex = polygon;
  number = crowNumber;
  texturePath_ = texturePath;
}

void EmwTownCrow::Link(EmwTown* linkedTown) {
  town = linkedTown;
  if (!polygonTexture_ && !texturePath_.empty()) {
    auto* texture = Vyr::Cast<Vyr::PolygonTexture>(
        Vyr::PolygonTextureManager::Instance()->GetResource(texturePath_, true));
    polygonTexture_ = texture;
    // polygonTexture_ holds its own reference by now, so the one from the lookup goes back.
    if (texture) texture->Release();
  }
  // Linking again keeps the effect at hand, so the feathers of a burst crow are not swapped back
  // for notes.
  if (!noteEffect_) BindEffect(kNoteEffect, true);
}

void EmwTownCrow::BindEffect(const char* file, bool stopped) {
  noteEffect_ = std::make_unique<Vyr::EffectInstanceBase>();
  noteEffect_->SetEffect(Vyr::EffectManager::Get()->GetEffect(file, false));
  if (stopped) noteEffect_->Stop();
}

int EmwTownCrow::Update(float dt) {
  // The effect runs before the check on shown, because the feathers must go on flying after the
  // burst has hidden the crow.
  if (noteEffect_ && noteEffect_->GetEffect())
    noteEffect_->Update(dt, 0.0f, {point.x, point.y + kNoteLift, point.z}, 1.0f);
  if (!shown || !town) return 1;
  lookTimer -= dt;
  if (lookTimer < 0) {
    lookTimer = 4.0f + 5.0f * town->NextUniform();
    // A new pose always turns the head visibly; the range is twice as wide as the gap it avoids.
    do {
      headTarget = 0.2f * town->NextUniform() - 0.1f;
    } while (std::fabs(headTarget - headAngle) < 0.05f);
    scaleYTarget = 0.95f + (1.05f - 0.95f) * town->NextUniform();
  }
  if (beakTimer > 0) beakTimer -= dt;
  blinkTimer -= dt;
  if (blinkTimer < 0) {
    // The length is chosen before the flag flips, so it belongs to the state about to start: a
    // draw of 0.5 gives 4 s with the overlay on, or 0.25 s with it off, which is the blink.
    blinkTimer = eyeOverlay ? 0.2f + 0.1f * town->NextUniform() : 2.0f + 4.0f * town->NextUniform();
    eyeOverlay = !eyeOverlay;
  }
  EmwTown::Glide(headAngle, headVelocity, headTarget, kSpringOmega, dt);
  EmwTown::Glide(scaleY, scaleYVelocity, scaleYTarget, kSpringOmega, dt);
  if (clickWindow > 0) {
    clickWindow -= dt;
    if (clickWindow < 0) clickCount = 0;
  }
  return 1;
}

// Needs an owner, which both drawing passes check for first. As the fog thickens the vertex colour
// goes from white to black, while the constant colour brings in the fog's part.
void EmwTownCrow::FogColours(uint32_t& draw, uint32_t& constant) const {
  const float f = owner->GetFogPower();
  draw = Vyr::Color::Lerp(Vyr::Color(0xFFFFFFFFu), Vyr::Color(0xFF000000u), f).argb;
  constant = owner->FogConstant(f);
}

void EmwTownCrow::DrawPolygon(int32_t index, float rotation, float s, float sy, uint32_t colour) {
  if (index < 0 || static_cast<uint32_t>(index) >= polygonTexture_->GetPolygonCount()) return;
  polygonTexture_->DrawPolyEx(point.x, point.y, static_cast<uint32_t>(index), 0.0f, rotation, s, sy, colour);
}

bool EmwTownCrow::ScreenRect(float s, Vyr::Point2D<float>& a, Vyr::Point2D<float>& b) const {
  if (!polygonTexture_ || polygonIndex < 0 || static_cast<uint32_t>(polygonIndex) >= polygonTexture_->GetPolygonCount())
    return false;
  const Vyr::PolygonTextureRecord& body = polygonTexture_->GetPolygon(static_cast<uint32_t>(polygonIndex));
  const float left = point.x - float(body.halfWidth) * s, top = point.y - float(body.halfHeight) * s;
  // The polygon's edges are inclusive, hence the + 1: a body from 10 to 59 is 50 wide and covers
  // 25 units at s = 0.5.
  const float right = left + float(body.right - body.left + 1) * s;
  const float bottom = top + float(body.bottom - body.top + 1) * s;
  const d3d9::D3DXMATRIX world = DX8::GetTransform();
  a = EmwTown::ProjectToScreen({left, top, 0}, world);
  b = EmwTown::ProjectToScreen({right, bottom, 0}, world);
  return true;
}

int EmwTownCrow::DrawBack(float s) {
  if (noteEffect_) {
    EmwTown::BatchQuads(true);
    if (Vyr::ParticleEffect* effect = noteEffect_->GetEffect()) {
      DX8::SetConstantColor(0xFF000000u);
      noteEffect_->UpdateElements(noteEffect_->pendingStep, effect->rotationOffset,
                                  {point.x, point.y + kNoteLift, point.z}, 1.0f, true);
      noteEffect_->pendingStep = 0;
    }
    EmwTown::BatchQuads(false);
  }
  if (!shown || !town) return 1;
  const d3d9::D3DXMATRIX saved = DX8::GetTransform();
  // An open beak shuts out clicks, so the cursor test cannot set off a caw in every frame; the
  // next click counts once beakTimer has run out.
  if (!(beakTimer > 0)) {
    const EmwTownCameraFrame* source = town->GetSourceFrame();
    // StartWinterSequence clears seasonal, so this way of clicking is closed until the sequence
    // ends. The Hero view takes clicks on unnumbered crows too.
    const bool melodyCrow = number >= 0 && number <= 5 && town->IsAtTownMid() && town->seasonal;
    const bool heroView = source && source->GetName() == "Hero";
    Vyr::Point2D<float> a, b;
    if ((melodyCrow || heroView) && town->IsClickAllowed() && ScreenRect(s, a, b)) {
      const Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
      const float x = float(input.cursorX), y = float(input.cursorY);
      // Point a comes from the top edge but is expected to have the larger screen y, so the
      // vertical test runs from b.y to a.y.
      if (a.x <= x && x <= b.x && b.y <= y && y <= a.y) Caw();
    }
  }
  if (polygonTexture_ && owner) {
    uint32_t draw, constant;
    FogColours(draw, constant);
    DX8::SetConstantColor(constant);
    // With a polygonIndex of 10, polygon 10 is the body with the beak shut and 11 its eyes, 12 and
    // 13 are the same with the beak open, and 14 is the front part.
    const int32_t body = beakTimer > 0 ? polygonIndex + 2 : polygonIndex;
    DrawPolygon(body, headAngle, s, -scaleY * s, draw);
    if (eyeOverlay) DrawPolygon(body + 1, headAngle, s, -scaleY * s, draw);
  }
  DX8::SetTransform(saved);
  return 1;
}

int EmwTownCrow::DrawFront(float s) {
  if (!shown || !town || !polygonTexture_ || !owner) return 1;
  uint32_t draw, constant;
  FogColours(draw, constant);
  DX8::SetConstantColor(constant);
  DrawPolygon(polygonIndex + 4, 0.0f, s, -s, draw);
  return 1;
}

void EmwTownCrow::OpenBeak() { beakTimer = 0.3f + 0.2f * town->NextUniform(); }

void EmwTownCrow::Sing() {
  if (!town) return;
  OpenBeak();
  if (noteEffect_) noteEffect_->Reset(true);
}

void EmwTownCrow::Caw() {
  if (!town) return;
  OpenBeak();
  if (clickWindow > 0) ++clickCount;
  if (number < 0 && clickCount == kBurstCount) {
    town->PlayCawSound(EmwTown::kWrongNote, false);
    BindEffect(kFeathersEffect, false);
    shown = false;
    return;
  }
  clickWindow = 1.0f;
  // The answer is also false for the note that completes the melody, so that click puffs no notes.
  const bool right = town->PlayCrowNote(number);
  if (number >= 0 && right && noteEffect_) noteEffect_->Reset(true);
}
