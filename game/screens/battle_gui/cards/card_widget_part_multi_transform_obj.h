#pragma once
// A transform of chosen parts (ids 2-9); every part is off until set.
#include <array>
#include <cstdint>

#include "game/screens/battle_gui/cards/card_part_transform_obj.h"

class CardWidgetPartMultiTransformObj : public CardPartTransformObj, public CardPartTransform {
  VYR_DECLARE_CLASS(CardWidgetPartMultiTransformObj)
 public:
  static constexpr int32_t kFirstPart = 2, kLastPart = 9;
  using CardPartTransformObj::CardPartTransformObj;
  CardPartTransform& AsPartTransform() override { return *this; }
  void Apply(float x, float y, int32_t part, int32_t index, CardPartPlacement& placement) final;

  // Parts outside 2-9 are ignored.
  void SetPartAffected(int32_t part, bool affected);
  bool IsPartAffected(int32_t part) const;

 protected:
  // Changes the placement of a part that is on.
  virtual void ApplyToPart(float x, float y, CardPartPlacement& placement) = 0;

 private:
  std::array<bool, kLastPart - kFirstPart + 1> parts_{};
};
