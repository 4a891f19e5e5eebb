#pragma once
// The targeting of a card played by dropping it anywhere off the screen's bottom bar; the card
// follows the cursor.
#include <optional>

#include "engine/core/ref_obj.h"
#include "game/screens/battle_gui/battle/card_targetting.h"

class DskHoverCardTargetting : public DskCardTargetting {
  VYR_DECLARE_CLASS(DskHoverCardTargetting)
 public:
  using DskCardTargetting::DskCardTargetting;
  int Update(Vyr::VyrTime dt) override;
  bool HasValidTarget() override { return true; }
  std::optional<Vyr::Point3D<float>> GetCardPosition() override { return std::nullopt; }
  void OnUse() override;
  void OnCancel() override;
  // It aims at nothing: any drop off the bottom bar plays it.
  void AimAtPointer() override {}
};
