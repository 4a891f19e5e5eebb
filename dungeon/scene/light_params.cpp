/*
 * Hands out light records from one static pool, fills them for a new light and starts their
 * fade-out. Allocate does not clear a record, so Init has to run before the fields are read; a
 * null from an exhausted pool passes through both Init forms as null.
 */
#include "dungeon/scene/light_params.h"

#include "dungeon/scene/shared_random.h"

Vyr::SlotPool& EmwLightParams::Pool() {
  static Vyr::SlotPool pool(sizeof(EmwLightParams), alignof(EmwLightParams), 32, false);
  return pool;
}

EmwLightParams* EmwLightParams::Allocate() { return static_cast<EmwLightParams*>(Pool().TryTake()); }

void EmwLightParams::Free(EmwLightParams* record) { Pool().Give(record); }

EmwLightParams* EmwLightParams::Init(EmwLightParams* record, float size, Vyr::Color color, uint8_t flickerStyle,
                                     bool fadeIn, bool firstSprite, uint8_t lightFlags) {
  if (!record) return nullptr;
  return Init(record, size, color, flickerStyle, fadeIn, firstSprite, lightFlags, EmwRandom::VisualUniform());
}

EmwLightParams* EmwLightParams::Init(EmwLightParams* record, float size, Vyr::Color color, uint8_t flickerStyle,
                                     bool fadeIn, bool firstSprite, uint8_t lightFlags, double clockFraction) {
  if (!record) return nullptr;
  record->offsetX = 0;
  record->offsetY = 0;
  record->size = size;
  record->lightSprite = firstSprite ? kFirstSprite : kSecondSprite;
  // A fraction of 0.25 gives 250 - 20000 = -19750.
  record->time = static_cast<float>(clockFraction * 1000.0 - 20000.0);
  record->fade = fadeIn ? 0.0f : 1.0f;
  record->color = color;
  record->flickerStyle = flickerStyle;
  record->lightFlags = lightFlags;
  return record;
}

void EmwLightParams::StartFadeOut() {
  // Flipping the sign keeps the level, so a light caught at 0.4 goes on from -0.4.
  if (fade > 0)
    fade = -fade;
  else if (fade == 0)
    fade = -0.001f;
}
