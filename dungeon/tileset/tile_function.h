#pragma once
// A group of a tile template's elements that serve one function of the tile.
#include <cstdint>

#include "dungeon/tileset/group_element.h"

class EmwTileFunction : public EmwGroupElement {
  VYR_DECLARE_CLASS(EmwTileFunction)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kFunctionVersion = 1;
  using EmwGroupElement::EmwGroupElement;
  bool Serialize(Vyr::ObjectSerializator* serializator) override;

  uint8_t function = 0;
};
