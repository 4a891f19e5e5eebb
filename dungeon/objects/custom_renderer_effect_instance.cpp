/*
 * Hands out the outline bound to the dust effect.
 */
#include "dungeon/objects/custom_renderer_effect_instance.h"

VYR_IMPLEMENT_CLASS(CustomRendererEffectInstance, "CustomRendererEffectInstance", nullptr, nullptr, nullptr, nullptr,
                    VYR_BASE(CustomRendererEffectInstance, Vyr::EffectInstanceBase),
                    VYR_BASE(CustomRendererEffectInstance, Vyr::IPolyProvider))

const std::vector<Vyr::Point2D<float>>& CustomRendererEffectInstance::GetPolygon() {
  // A static empty vector gives the returned reference something that outlives the call.
  static const std::vector<Vyr::Point2D<float>> none;
  return points ? *points : none;
}
