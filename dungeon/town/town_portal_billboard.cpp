/*
 * Keeps the portal's pieces, texture, effect and click rectangle. SetupPieces adds the pieces and
 * loads the texture and effect; Update then moves the effect's clock on after the base update.
 */
#include "dungeon/town/town_portal_billboard.h"

#include <cstdint>
#include <utility>

#include "engine/core/property.h"
#include "engine/fx/effect_instance_base.h"
#include "engine/fx/effect_manager.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"

VYR_CLASS(EmwTownPortalBillboard, EmwTownBillboard)
VYR_BUILDABLE_FROM_STREAMS(EmwTownPortalBillboard)

void EmwTownPortalBillboard::RegisterProperties(Vyr::CppClass* cls) {
  EmwTownBillboard::RegisterFrames(cls);
  Vyr::AddMemberField(cls, "Top Left Click Rect", &EmwTownPortalBillboard::clickTopLeft);
  Vyr::AddMemberField(cls, "Bottom Right Click Rect", &EmwTownPortalBillboard::clickBottomRight);
}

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
  // Pieces are added in table order, which alternates lit and unlit ones up to the last two; the
  // lit ones carry the larger scales.
  for (const Piece& piece : kPieces) AddPolygonPiece("town2.ptx", piece.index, piece.light, 0, 0, piece.scale);
  // The tests for texture and effect keep those already held when the pieces are set up again.
  if (!texture_) {
    texture_ = Vyr::AdoptRef(Vyr::TextureManager::Get()->GetTexture(kPortalTexture, true));
  }
  if (!effect_) {
    effect_ = std::make_unique<Vyr::EffectInstanceBase>();
    effect_->SetEffect(Vyr::EffectManager::Get()->GetEffect(kPortalEffect, false));
  }
}

int EmwTownPortalBillboard::Update(float dt, float factor) {
  const int result = EmwTownBillboard::Update(dt, factor);
  // The instance exists even if the manager returned no effect, so both are tested. A multiplier
  // of 2 turns a step of 0.1 s into 0.2 s.
  if (effect_ && effect_->GetEffect()) effect_->AdvanceClock(dt * effect_->GetEffect()->speedMultiplier);
  return result;
}
