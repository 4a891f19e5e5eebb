#pragma once
// The group element that builds the child a version channel of the tileset selects.
#include <cstdint>

#include "dungeon/tileset/group_element.h"

class EmwDungeonBuilder;

class EmwVersionsElement : public EmwGroupElement {
  VYR_DECLARE_CLASS(EmwVersionsElement)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  using EmwGroupElement::EmwGroupElement;
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void GetEditorColor(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) override;
  // The child the tileset's selector of the channel names, counted from the last; a channel above 9
  // builds nothing.
  void Build(EmwDungeonBuilder& builder) override;

  uint8_t channel = 0;
};
