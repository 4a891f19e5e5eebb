#pragma once
// What the prop elements share: the base that exposes the object flags bit by bit and places the
// prop relative to the builder's tile, and the light a built prop carries.
#include <cstdint>

#include "dungeon/tileset/tileset_element.h"
#include "engine/core/geometry.h"
#include "engine/core/property.h"

class EmwDungObj;

// The common part of the prop elements: the object flags exposed bit by bit.
class EmwPropElementBase : public EmwTilesetElement {
 public:
  using EmwTilesetElement::EmwTilesetElement;
  void GetEditorColor(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) override;
  bool UsesPrefab(EmwPrefab*) override { return false; }
  void Translate(int32_t dx, int32_t dy) override {
    position.x += dx;
    position.y += dy;
  }
  // World position of the prop in this build: x as is, y stretched by the stride ratio.
  Vyr::Point2D<float> WorldPosition(const EmwDungeonBuilder& builder) const;

  Vyr::Point2D<int32_t> position{0, 0};
};

// A light for a built prop: its flicker phase is drawn from the build's generator when the prop is
// built, so that one seed gives one board, and the record is attached when the object is made. No
// light (and no draw) for a size that is not positive.
struct EmwBuiltLight {
  static EmwBuiltLight Draw(EmwDungeonBuilder& builder, float size, Vyr::Color colour, uint8_t flickerStyle,
                            uint8_t lightFlags);
  // A record from the pool, when there is a light and the pool has one.
  void AttachTo(EmwDungObj* object) const;

  float size = 0;
  double clock = 0;  // the flicker clock's fraction of its range
  Vyr::Color colour;
  uint8_t flickerStyle = 0;
  uint8_t lightFlags = 0;
};

namespace EmwPropElementsShared {

// The object-flag bits the elements expose as switches.
template <class C>
void AddFlagProp(Vyr::CppClass* cls, const char* key, uint32_t bit) {
  cls->AddValueProperty(new Vyr::GetSetMemberProp<C, bool>(
      key, 0, [bit](C& e) { return (e.objectFlags & bit) != 0; },
      [bit](C& e, const bool& on) { e.objectFlags = on ? (e.objectFlags | bit) : (e.objectFlags & ~bit); }));
}

// A held resource for the object reference of a built board object.
template <class T>
void HoldRef(T*& slot, T* value) {
  if (value) value->AddRef();
  if (slot) slot->Release();
  slot = value;
}

}  // namespace EmwPropElementsShared
