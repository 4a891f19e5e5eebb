/*
 * Couples the editable settings of a particle effect prop to the overrides that store, build and
 * mirror it. While effectName is empty, as it is by default, Build adds nothing.
 */
#pragma once
// The prop element that builds a particle effect object at its position, with an optional light.
#include <cstdint>
#include <string>
#include <utility>

#include "dungeon/tileset/prop_elements.h"
#include "engine/core/geometry.h"

class EmwDungeonBuilder;

class EmwPartFxElement : public EmwPropElementBase {
  VYR_DECLARE_CLASS(EmwPartFxElement)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  explicit EmwPartFxElement(std::string name = std::string()) : EmwPropElementBase(std::move(name)) {}
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void Build(EmwDungeonBuilder& builder) override;
  // An x of 30 becomes -30 and y stays, so a second call restores the first position.
  void Mirror() override { position.x = -position.x; }

  std::string effectName;
  Vyr::Point2D<float> emitterOffset{0, 0};
  uint32_t objectFlags = 0;
  float radius = 20.0f;
  Vyr::Color lightColor{0xFFFFFFFFu};
  float lightSize = 0.0f;
  uint8_t lightFlicker = 0;
  uint8_t startUpdates = 0;
};
