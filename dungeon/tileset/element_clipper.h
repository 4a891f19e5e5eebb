/*
 * Declares a group whose rectangle limits the sprites its children add, and which mirrors and
 * moves together with them.
 */
#pragma once
// The group element that builds its children clipped to a rectangle.
#include <cstdint>

#include "dungeon/tileset/group_element.h"
#include "engine/core/geometry.h"

class EmwDungeonBuilder;

class EmwElementClipper : public EmwGroupElement {
  VYR_DECLARE_CLASS(EmwElementClipper)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  using EmwGroupElement::EmwGroupElement;
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void GetEditorColor(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) override;
  void Build(EmwDungeonBuilder& builder) override;
  void Mirror() override;
  void Translate(int32_t dx, int32_t dy) override;

  // Both corners are in tile coordinates; the rectangle takes effect while right is not below left
  // and bottom not below top.
  Vyr::Point2D<int32_t> leftTop{-10, -10};
  Vyr::Point2D<int32_t> rightBottom{10, 10};
};
