/*
 * Wraps the particle drawing in the states it needs: alpha test off, quads batched, the transform
 * reset and a black constant colour. Blend mode 1 and the alpha test are set again for whatever is
 * drawn next.
 */
#include "dungeon/town/town_effect_obj.h"

#include "dungeon/town/town.h"
#include "engine/render/render_state.h"
#include "engine/render/transform.h"

VYR_CLASS(EmwTownEffectObj, Vyr::EffectInstObj)

EmwTownEffectObj::EmwTownEffectObj(std::string name) : Vyr::EffectInstObj(std::move(name), {100, 100, 0}) {}

int EmwTownEffectObj::Render(Vyr::VyrTime dt) {
  if (!(power > 0)) return 1;
  DX8::SetAlphaTest(false, 5);
  EmwTown::BatchQuads(true);
  DX8::ResetTransform();
  // The town's stage adds its constant colour: none for particles.
  DX8::SetConstantColor(0xFF000000u);
  Vyr::EffectInstObj::Render(dt);
  EmwTown::BatchQuads(false);
  DX8::SetBlendMode(1);
  DX8::SetAlphaTest(true, 5);
  return 1;
}
