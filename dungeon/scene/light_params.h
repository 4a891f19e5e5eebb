#pragma once
// The light a board object carries: a small pooled record that the scene's lighting pass draws at
// the object's position. Records are carved 32 at a time and return to the pool, never to the heap.
#include <cstddef>
#include <cstdint>

#include "engine/core/geometry.h"
#include "dungeon/scene/block_pool.h"

struct EmwLightParams {
  static constexpr uint32_t kFirstSprite = 5;
  static constexpr uint32_t kSecondSprite = 6;

  float offsetX;         // while pooled, this word links the free list
  float offsetY;
  float size;            // not drawn unless positive
  uint32_t lightSprite;  // 5 or 6
  float time;            // flicker clock
  float fade;            // 0..1 fading in or lit; negative: fading out
  Vyr::Color color;
  uint8_t flickerStyle;
  uint8_t lightFlags;

  // A record from the pool with its fields as the last owner left them, or null when the pool
  // can get no memory.
  static EmwLightParams* Allocate();
  // Gives a record back to the pool.
  static void Free(EmwLightParams* record);
  // Fills a record for a new light: offsets 0, flicker clock random in [-20000, -19000) from the
  // shared generator.
  static EmwLightParams* Init(EmwLightParams* record, float size, Vyr::Color color, uint8_t flickerStyle,
                              bool fadeIn, bool firstSprite, uint8_t lightFlags);
  // The same with the flicker clock at `clockFraction` (in [0, 1)) of that range, for code that
  // draws from its own generator.
  static EmwLightParams* Init(EmwLightParams* record, float size, Vyr::Color color, uint8_t flickerStyle,
                              bool fadeIn, bool firstSprite, uint8_t lightFlags, double clockFraction);
  // A lit light starts fading out; a fade of 0 becomes -0.001 (gone after the next frame); a light
  // already fading out is left alone.
  void StartFadeOut();

  // The record pool, for the memory checks of tests.
  static EmwPool::BlockPool& Pool();
};

static_assert(offsetof(EmwLightParams, offsetX) == 0, "the free-list link is the first word");
