#pragma once
// Objects of a card widget's "Element Transformations" group: each changes the placement of the card
// parts it is set to affect, a fixed offset, scale, turn and tint, or an animated burst outwards.
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/geometry.h"
#include "game/screens/battle_gui/cards/card_widget.h"

// A transform of chosen parts (ids 2-9); every part is off until set.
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

// Throws the parts outwards from the card's centre while growing them, and back when reversed.
class CardWidgetPartExplodeObj : public CardWidgetPartMultiTransformObj {
  VYR_DECLARE_CLASS(CardWidgetPartExplodeObj)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  explicit CardWidgetPartExplodeObj(std::string name = "unnamed") : CardWidgetPartMultiTransformObj(std::move(name)) {}
  int Update(Vyr::VyrTime elapsed) override;

  float distance = 100.0f;
  float speed = 7.0f;  // progress per second
  bool reversed = false;
  bool repeat = false;  // restart when finished, running the other way
  float progress = 0;

 protected:
  void ApplyToPart(float x, float y, CardPartPlacement& placement) override;
};
