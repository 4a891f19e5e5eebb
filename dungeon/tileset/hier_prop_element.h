#pragma once
// The prop element that builds an animated prop: a hierarchy instance facing a set or random
// direction, with an optional light.
#include <cstdint>
#include <string>
#include <utility>

#include "dungeon/tileset/prop_elements.h"
#include "engine/core/geometry.h"

namespace Vyr {
class HierHierarchy;
}

class EmwDungeonBuilder;

class EmwHierPropElement : public EmwPropElementBase {
  VYR_DECLARE_CLASS(EmwHierPropElement)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  explicit EmwHierPropElement(std::string name = std::string()) : EmwPropElementBase(std::move(name)) {}
  ~EmwHierPropElement() override;
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  void Build(EmwDungeonBuilder& builder) override;
  void Mirror() override;

  Vyr::HierHierarchy* GetHierarchy() const { return hierarchy_; }
  // Takes a reference on the new hierarchy and releases the old one.
  void SetHierarchy(Vyr::HierHierarchy* hierarchy);

  uint32_t objectFlags = 0;
  float radius = 20.0f;
  Vyr::Color lightColor{0xFFFFFFFFu};
  float lightSize = 0.0f;
  uint8_t lightFlicker = 0;
  int8_t direction = -1;

 private:
  Vyr::HierHierarchy* hierarchy_ = nullptr;  // one reference
};
