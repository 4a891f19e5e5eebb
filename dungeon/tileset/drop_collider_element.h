#pragma once
// The prop element that builds a drop catcher: a rectangle dropped items do not land in.
#include <cstdint>
#include <string>
#include <utility>

#include "dungeon/tileset/prop_elements.h"
#include "engine/core/geometry.h"

class EmwDungeonBuilder;

class EmwDropColliderElement : public EmwPropElementBase {
  VYR_DECLARE_CLASS(EmwDropColliderElement)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  explicit EmwDropColliderElement(std::string name = std::string()) : EmwPropElementBase(std::move(name)) {}
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void Build(EmwDungeonBuilder& builder) override;

  Vyr::Point2D<float> size{100.0f, 100.0f};
};
