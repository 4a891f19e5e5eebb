#pragma once
// The group element that builds one of its children, chosen at random by weight.
#include "dungeon/tileset/group_element.h"

class EmwDungeonBuilder;

class EmwElementRandomizer : public EmwGroupElement {
  VYR_DECLARE_CLASS(EmwElementRandomizer)
 public:
  using EmwGroupElement::EmwGroupElement;
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // One child in the window, chosen by weight with one draw.
  void Build(EmwDungeonBuilder& builder) override;
  float GetPathLength() override;
};
