#pragma once
// A card part transform with fixed values: it offsets, scales, turns and tints the parts it is set
// to affect.
#include <cstdint>
#include <string>
#include <utility>

#include "game/screens/battle_gui/cards/card_widget_part_multi_transform_obj.h"

class CardWidgetPartManualTransformObj : public CardWidgetPartMultiTransformObj {
  VYR_DECLARE_CLASS(CardWidgetPartManualTransformObj)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  explicit CardWidgetPartManualTransformObj(std::string name = "unnamed")
      : CardWidgetPartMultiTransformObj(std::move(name)) {}

  Vyr::Point2D<float> offset{0, 0};
  Vyr::Point2D<float> scale{1, 1};
  float rotation = 0;
  uint32_t multiplyColour = 0xFFFFFFFFu;
  uint32_t addColour = 0x00000000u;

 protected:
  void ApplyToPart(float x, float y, CardPartPlacement& placement) override;
};
