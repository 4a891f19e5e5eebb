#pragma once
// GLSL of the device's fixed-function pipeline and the frame around effect functions.
#include <string>

#include "platform/d3d9/effect.h"

namespace d3d9 {

// The fixed-function vertex stage: world, view and projection, user clip planes in world space.
extern const char* const kFixedVertexShader;
// The fixed-function texture stages 0 and 1 and the alpha test.
extern const char* const kFixedFragmentShader;

// Vertex and fragment source of an effect technique; a "fixed" stage gives the fixed source.
std::string EffectVertexSource(const EffectDescription& effect, const EffectDescription::Technique& technique);
std::string EffectFragmentSource(const EffectDescription& effect, const EffectDescription::Technique& technique);

}  // namespace d3d9
