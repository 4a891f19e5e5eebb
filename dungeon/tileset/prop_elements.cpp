#include "dungeon/tileset/prop_elements.h"

#include <cstdint>

#include "dungeon/objects/hier_prop_obj.h"
#include "dungeon/scene/light_params.h"
#include "dungeon/scene/part_fx_obj.h"
#include "dungeon/tileset/dungeon_builder.h"
#include "dungeon/tileset/part_fx_element.h"
#include "engine/core/property.h"

void EmwPropElementBase::GetEditorColor(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) {
  r = g = b = 128;
  a = 255;
}

Vyr::Point2D<float> EmwPropElementBase::WorldPosition(const EmwDungeonBuilder& builder) const {
  return {static_cast<float>(builder.tileX) + static_cast<float>(position.x),
          builder.GetStrideRatio() * static_cast<float>(builder.tileY + position.y)};
}

EmwBuiltLight EmwBuiltLight::Draw(EmwDungeonBuilder& builder, float size, Vyr::Color colour, uint8_t flickerStyle,
                                  uint8_t lightFlags) {
  EmwBuiltLight light;
  if (!(size > 0)) return light;
  light.size = size;
  light.clock = builder.Uniform();
  light.colour = colour;
  light.flickerStyle = flickerStyle;
  light.lightFlags = lightFlags;
  return light;
}

void EmwBuiltLight::AttachTo(EmwDungObj* object) const {
  if (!(size > 0)) return;
  // The flicker phase comes from the builder's generator, not the main thread's.
  EmwLightParams* light = EmwLightParams::Allocate();
  if (!light) return;
  object->SetLight(EmwLightParams::Init(light, size, colour, flickerStyle, true, false, lightFlags, clock));
}

// The effect object takes its warm-up from the element that placed it. Defined beside the element so
// that the scene's folder needs nothing of the tileset's.
void EmwPartFXObj::OnPlaced(Vyr::Object* element, EmwDungeonBase*, int) {
  if (auto* placer = Vyr::Cast<EmwPartFxElement>(element)) warmUpSteps_ = placer->startUpdates;
}
